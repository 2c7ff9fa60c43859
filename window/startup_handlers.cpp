#include "window/form1.h"

#include "settings/store.h"

#include <QLineEdit>

namespace {
constexpr int versionMajor = 2;
constexpr int versionMinor = 3;
constexpr int versionRevision = 32;
} // namespace

void Form1::Form_Initialize() {}

void Form1::Form_Load()
{
    lastValidValue = 1;
    abortMessage = QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.");
    RestoreCoefficients();

    const entry::Separators separators = entry::deriveSeparators(locale);
    decimalSeparator = separators.decimal;
    foreignSeparator = separators.foreign;
    pasteSeparatorMessage = entry::composePasteSeparatorMessage(decimalSeparator);

    setWindowTitle(QStringLiteral("Cuadrix v%1.%2.%3 by PeLuSoT")
                       .arg(versionMajor)
                       .arg(versionMinor)
                       .arg(versionRevision));
    loaded = true;
}

void Form1::RestoreCoefficients()
{
    Text1[0]->setText(store.read(QStringLiteral("val1"), QStringLiteral("1")));
    Text1[1]->setText(store.read(QStringLiteral("val2"), QStringLiteral("1")));
    Text1[2]->setText(store.read(QStringLiteral("val3"), QStringLiteral("0")));
    Text1[3]->setText(store.read(QStringLiteral("val4"), QStringLiteral("0")));
}

void Form1::Form_Activate()
{
    Activa1();
}

void Form1::Form_Resize() {}

void Form1::Form_QueryUnload() {}

void Form1::CenterWindow() {}

void Form1::CmdSal_Click() {}
void Form1::mnuSalir_Click() { CmdSal_Click(); }
void Form1::mnuSalir2_Click() { mnuSalir_Click(); }
void Form1::mnuCentrar_Click() { CenterWindow(); }
void Form1::mnuCentrar1_Click() { mnuCentrar_Click(); }
