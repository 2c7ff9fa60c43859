#include "window/coefficient_row.h"
#include "window/form1.h"

#include "common/platform.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "commands/calculator_link.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>

namespace {

const QString notationMessage =
    QStringLiteral("Por Favor, para usar esta función deshabilite la notación científica.");
const QString notStartedMessage = QStringLiteral("No se ha podido ejecutar la calculadora");

// The program of the default command line, as a file.
QFileInfo defaultCalculatorFile()
{
    return QFileInfo(QProcess::splitCommand(common::defaultCalculatorCommand()).value(0));
}

// The stored command line, or else the desktop's own calculator, found the first time it is
// needed; kept from then on.
const QString &calculatorCommand(QString &calcPath)
{
    if (calcPath.isNull())
        calcPath = common::defaultCalculatorCommand();
    return calcPath;
}

} // namespace

// Reached from mnuCalcu1 (F6), mnuCalcu in the pop-up menu and the toolbar button "Cal".
void Form1::mnuCalcu_Click()
{
    // There is no Windows directory here: the location prompt proposes the folder of the
    // desktop's own calculator, or nothing when none is installed.
    const QFileInfo calculator = defaultCalculatorFile();
    calcDir = calculator.isAbsolute() ? calculator.absolutePath() : QString();
    // Each new location the user gives is tried at once.
    while (
        HandleCalcError(common::attempt([this] { services.startProgram(calculatorCommand(calcPath)); }))) {
    }
}

void Form1::mnuCalcu1_Click() { mnuCalcu_Click(); }

void Form1::mnuEnviarCalc_Click()
{
    if (items.mnuNota->isChecked()) {
        ShowError(notationMessage);
        return;
    }
    HandleCalcError(common::attempt([this] {
        // The window's focused control, also while another program is active.
        QWidget *focused =
            QApplication::focusWidget() ? QApplication::focusWidget() : focusWidget();
        const auto *box = qobject_cast<const QLineEdit *>(focused);
        if (!box)
            throw common::Failure(common::NoSuchProperty);
        // Read once: the keys go to another program, so the box does not change meanwhile.
        const QString selected = box->selectedText();
        const QString whole = box->text();
        const tools::CalculatorKeys keys = tools::keysForValue(
            selected.isEmpty() ? whole : selected, selected, int(whole.size()), locale);

        qint64 calculator = 0;
        for (;;) {
            const std::optional<common::Failure> refused = common::attempt([&] {
                // No waiting for the start: bringing to front waits for the window itself.
                calculator = services.startProgram(calculatorCommand(calcPath));
                services.bringToFront(calculator);
            });
            if (!refused)
                break;
            if (!HandleCalcError(refused))
                return;
        }
        // Each key checks that the calculator still holds the focus; the first that finds
        // another window there stops the typing with the general message.
        for (const QString &key : keys.keys)
            services.sendKeys(calculator, key);
        if (keys.exponentStop) {
            // The calculator keeps the mantissa's keys it already received.
            ShowError(notationMessage);
            return;
        }
    }));
}

void Form1::updateEnviarCalcItem()
{
    if (items.mnuNota->isChecked()) {
        items.mnuEnviarCalc->setText(QStringLiteral("Deshabilite Notación Científica"));
        items.mnuEnviarCalc->setEnabled(false);
    } else if (valueBoxFocused) {
        QWidget *focused = QApplication::focusWidget();
        const bool coefficientBox = coefficientRow->isCoefficientBox(focused);
        QString caption = QStringLiteral("&Enviar a Calculadora");
        if (coefficientBox)
            caption += QStringLiteral(" (%1º)").arg(coefficientRow->editedIndex() + 1);
        items.mnuEnviarCalc->setText(caption);
        items.mnuEnviarCalc->setEnabled(true);
    } else {
        items.mnuEnviarCalc->setText(QStringLiteral("No se puede aplicar"));
        items.mnuEnviarCalc->setEnabled(false);
    }
}

bool Form1::HandleCalcError(const std::optional<common::Failure> &failure)
{
    if (!failure)
        return false;
    switch (failure->number()) {
    case common::NoFailure: return false;
    case common::FileNotFound:
    case common::PathNotFound: {
        // With no folder to propose, the bare name is found on PATH; a leading "/" would
        // point at the root of the file system instead.
        const QString fileName = defaultCalculatorFile().fileName();
        typedCalcPath =
            services.inputBox(this,
                              QStringLiteral("No se ha podido ejecutar la calculadora\n"
                                             "Escriba la dirección de la calculadora"),
                              QStringLiteral("Error"),
                              calcDir.isEmpty() ? fileName : calcDir + QLatin1Char('/') + fileName);
        quoteChar = QStringLiteral("\"");
        if (typedCalcPath.isEmpty()) {
            ShowError(notStartedMessage);
            return false;
        }
        // Within quotes as always, and with the quotes inside it escaped, so that a quote in
        // the typed location cannot end the program's name early and start an argument.
        calcPath = tools::commandLineFor(typedCalcPath);
        storeValues({{QString::fromLatin1(settings::Adreca.name), calcPath}});
        return true;
    }
    case common::TypeMismatch: ShowError(notStartedMessage); return false;
    default:
        services.message(
            this,
            QStringLiteral("Imposible continuar con la operación.\n") + failure->description(),
            QStringLiteral("Error"), common::MessageIcon::Critical, common::MessageButtons::Ok);
        return false;
    }
}
