/*
 * Carries out the program's desktop requests with modal Qt dialogs and with calls passed on to the
 * tools functions. The dialog methods block until the user answers and turn the outcome into a
 * plain value, an empty string standing for a cancelled name or input. Saving goes through
 * SaveDialog, which checks the typed name before Qt interprets it.
 */
#include "window/desktop_services.h"
#include "common/platform.h"

#include "commands/calculator_link.h"
#include "window/x11_keys.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace common {

namespace {

// Qt's own save dialog reads text in double quotes as a list of files: «ok/x"y.svg» would be
// saved as «y.svg» in the dialog's folder. A name with quotes is refused where it is typed,
// and the dialog stays open for another.
class SaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // This is the object name of the name box inside Qt's own dialog. Where that box is
        // missing or hidden, the check is skipped and QFileDialog decides alone.
        const QLineEdit *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name && name->isVisible() && name->text().contains(QLatin1Char('"'))) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("El nombre del archivo no puede llevar "
                                                "comillas (\"):\n%1")
                                     .arg(name->text()));
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

qint64 DesktopServices::startProgram(const QString &commandLine)
{
    return tools::startCommandLine(commandLine);
}

void DesktopServices::bringToFront(qint64 pid) { tools::bringToFront(pid); }

void DesktopServices::sendKeys(qint64 pid, const QString &keys) { tools::sendKeys(pid, keys); }

QString DesktopServices::saveFileName(QWidget *parent, const QString &title,
                                      const QString &suggestedName, const QString &filters)
{
    // The dialog adds the chosen kind's extension to a name typed without one before it
    // looks for a file of that name, so that replacing an existing "hoja.pdf" is asked
    // about also when the user typed "hoja".
    SaveDialog dialog(parent, title, suggestedName, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Gets the bare extension by running a dummy name through withChosenSuffix(): a result of
    // "x.pdf" yields "pdf".
    const auto followFilter = [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(QFileInfo(withChosenSuffix(QStringLiteral("x"), filter)).suffix());
    };
    // filterSelected reports later choices by the user, so the filter selected at the start has to
    // be applied by hand.
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // The returned name passes through the suffix rule itself, whatever the dialog made of its
    // default suffix.
    return withChosenSuffix(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter());
}

MessageAnswer DesktopServices::message(QWidget *parent, const QString &text, const QString &title,
                                       MessageIcon icon, MessageButtons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    }
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter answers Yes. Escape or closing the box counts as No, the one button Qt can take as
        // the way out.
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = box.exec();
    // With a single Ok button, closing the box also reports Ok, so such a message cannot be
    // refused.
    if (buttons == MessageButtons::YesNo)
        return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    return MessageAnswer::Ok;
}

QString DesktopServices::inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                  const QString &defaultText)
{
    const std::unique_ptr<QInputDialog> box = makeInputBox(parent, prompt, title, defaultText);
    const bool ok = box->exec() == QDialog::Accepted;
    // Cancelling and accepting an empty box both give an empty string; isEmpty() does not tell
    // them apart.
    return ok ? box->textValue() : QString();
}

// The caller owns the box through the pointer even though it has a Qt parent, so it should be
// released before that parent goes.
std::unique_ptr<QInputDialog> makeInputBox(QWidget *parent, const QString &prompt,
                                           const QString &title, const QString &defaultText)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    box->setTextEchoMode(QLineEdit::Normal);
    box->setTextValue(defaultText);
    box->setAccessibleDescription(prompt);
    // The line edit is made inside QInputDialog, so it is looked up after the text mode and value
    // are set.
    if (auto *answer = box->findChild<QLineEdit *>())
        answer->setAccessibleDescription(prompt);
    return box;
}

void DesktopServices::beep() { QApplication::beep(); }

bool DesktopServices::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace common
