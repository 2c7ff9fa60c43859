/*
 * Lets the user type an equation and previews its coefficients, or the place of the fault, at each
 * change. textChanged() keeps `parsed` in step with the text, and the OK button and accept() both
 * rely on it. Reopening does not parse again: the text is unchanged, so the last result still
 * holds. The outcome leaves through equationAccepted, as the dialog is opened without waiting.
 */
#include "window/equation_dialog.h"

#include "solver/solve_record.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A coefficient for reading, with a true minus.
QString shown(const QString &exact)
{
    QString text = exact;
    // Changes a leading sign in a copy for display; the boxes handed out by accept() keep their
    // plain minus.
    if (text.startsWith(u'-'))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

} // namespace

EquationDialog::EquationDialog(QWidget *parent, const QLocale &locale)
    : QDialog(parent), locale(locale)
{
    setObjectName(QStringLiteral("FormEcuacion"));
    setWindowTitle(QStringLiteral("Escribir ecuación"));
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("&Ecuación (por ejemplo, 2x² − 3x = 5 o "
                                             "(x + 1)(x − 2) = 0):"),
                              this);
    txtEcuacion = new QLineEdit(this);
    txtEcuacion->setObjectName(QStringLiteral("txtEcuacion"));
    txtEcuacion->setMinimumWidth(360);
    prompt->setBuddy(txtEcuacion);
    lblVistaPrevia = new QLabel(this);
    lblVistaPrevia->setObjectName(QStringLiteral("lblVistaPrevia"));
    lblVistaPrevia->setTextFormat(Qt::RichText);
    lblVistaPrevia->setWordWrap(true);
    // Room for two lines, so that the usual previews do not shift the layout as they change.
    lblVistaPrevia->setMinimumHeight(2 * fontMetrics().height());
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("CmdAceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CmdCancelar"));
    layout->addWidget(prompt);
    layout->addWidget(txtEcuacion);
    layout->addWidget(lblVistaPrevia);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &EquationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtEcuacion, &QLineEdit::textChanged, this, &EquationDialog::textChanged);
    // Sets the hint and disables OK for the empty box. It has to come last, since it uses the
    // label and the buttons.
    textChanged(QString());
}

void EquationDialog::openForEntry()
{
    // Selected so that typing replaces the last equation, while a key such as an arrow keeps it
    // for correction.
    txtEcuacion->selectAll();
    txtEcuacion->setFocus(Qt::OtherFocusReason);
    open();
}

void EquationDialog::textChanged(const QString &text)
{
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    if (text.trimmed().isEmpty()) {
        // Drops the earlier result, so that it does not outlive the text it came from.
        parsed = {};
        lblVistaPrevia->setText(QStringLiteral("Escriba la ecuación; sin «=», vale «= 0»."));
        lblVistaPrevia->setAccessibleDescription(lblVistaPrevia->text());
        ok->setEnabled(false);
        return;
    }
    parsed = equation::Parse(text, locale);
    // Two versions of one message: markup for the label, and plain text for screen readers.
    QString html;
    QString plain;
    if (parsed.ok) {
        plain = QStringLiteral("a = %1   b = %2   c = %3")
                    .arg(shown(parsed.exact[0]), shown(parsed.exact[1]), shown(parsed.exact[2]));
        // Escaped first, or the ampersands of the added spaces would be escaped too. HTML folds
        // runs of blanks, hence the hard spaces.
        html = plain.toHtmlEscaped().replace(QStringLiteral("   "),
                                             QStringLiteral(" &nbsp; &nbsp;"));
        if (!parsed.factor.isEmpty()) {
            const QString scaled = QStringLiteral("En las casillas, multiplicada por %1: %2, %3, %4")
                                       .arg(parsed.factor, shown(parsed.boxes[0]),
                                            shown(parsed.boxes[1]), shown(parsed.boxes[2]));
            plain += QStringLiteral(". ") + scaled;
            html += QStringLiteral("<br>") + scaled.toHtmlEscaped();
        }
    } else {
        // The place of the fault, marked in the text as typed.
        QString marked;
        if (parsed.position >= 0) {
            // A fault of length 0 is widened to one character, then cut at the end of the text.
            // With 4 characters and position 4, `end` is 4 and nothing is left to mark, so a blank
            // is highlighted after the text. A negative position means no known place, and the
            // error stands alone.
            const int end = std::min<int>(text.size(), parsed.position + std::max(parsed.length, 1));
            marked = text.left(parsed.position).toHtmlEscaped()
                     + QStringLiteral("<span style=\"background-color:#ffc0c0; color:#a00000;"
                                      " text-decoration:underline\">")
                     + (end > parsed.position ? text.mid(parsed.position, end - parsed.position)
                                                    .toHtmlEscaped()
                                              : QStringLiteral("&nbsp;"))
                     + QStringLiteral("</span>") + text.mid(end).toHtmlEscaped()
                     + QStringLiteral("<br>");
        }
        html = marked + QStringLiteral("<span style=\"color:#a00000\">")
               + parsed.error.toHtmlEscaped() + QStringLiteral("</span>");
        plain = parsed.error;
        // Positions count from 0, but the reader is told them from 1: position 4 is «carácter 5».
        if (parsed.position >= 0)
            plain += QStringLiteral(" (carácter %1)").arg(parsed.position + 1);
    }
    lblVistaPrevia->setText(html);
    lblVistaPrevia->setAccessibleDescription(plain);
    ok->setEnabled(parsed.ok);
}

void EquationDialog::accept()
{
    // Guards calls that do not come through the OK button, which is disabled for a faulty text.
    if (!parsed.ok)
        return;
    // Closes the dialog first, so that directly connected receivers run with it already hidden.
    QDialog::accept();
    emit equationAccepted(parsed.boxes);
}
