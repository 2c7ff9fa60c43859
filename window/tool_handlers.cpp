#include "window/coefficient_row.h"
#include "window/form1.h"

#include "window/control_helpers.h"

#include "settings/keys.h"
#include "commands/edit_commands.h"
#include "commands/value_transforms.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

// The new text is worked out in full before it is written, so a failed transform leaves the
// box as it was. Writing runs the box's change handling, as any other change does; a locked
// box takes the text too, since only the user's keys are kept out of it.
void transformBox(QLineEdit *box, const QLocale &locale, double (*transform)(double))
{
    const double value = entry::TextToNumber(box->text(), locale);
    box->setText(entry::NumberToText(transform(value), locale));
}

} // namespace

void Form1::mnuOpci_Click()
{
    guarded([this] {
        const int field = coefficientRow->editedIndex();
        items.mnuPorpi->setText(tools::boxCaption(QStringLiteral("&Multiplicar por PI"), field));
        items.mnuDivipi->setText(tools::boxCaption(QStringLiteral("&Dividir entre PI"), field));
        items.mnuInvertir->setText(tools::boxCaption(QStringLiteral("&Invertir 1/X"), field));
        items.mnuElevar->setText(tools::boxCaption(QStringLiteral("&Y"), field));
        items.mnuEleva2->setText(tools::boxCaption(QStringLiteral("&2"), field));

        updateEnviarCalcItem();

        // The tools are offered for the coefficient box being edited, even while ×π could
        // act on a focused result box that holds a number.
        const bool hasText = !coefficientRow->box(field)->text().isEmpty();
        menus.mnuPi->menuAction()->setEnabled(hasText);
        items.mnuInvertir->setEnabled(hasText);
        menus.mnuElv->menuAction()->setEnabled(hasText);
    });
}

void Form1::mnuPorpi_Click()
{
    guarded([this] { transformBox(window::focusedTextBox(), locale, tools::timesPi); });
}

void Form1::mnuDivipi_Click()
{
    guarded([this] { transformBox(window::focusedTextBox(), locale, tools::dividedByPi); });
}

void Form1::mnuEleva2_Click()
{
    guarded(
        [this] { transformBox(coefficientRow->editedBox(), locale, tools::squared); });
}

void Form1::mnuElevar_Click()
{
    guarded([this] {
        // The prompt speaks of the comma whatever the regional separator is.
        const QString answer =
            services.inputBox(this,
                              QStringLiteral("Por favor introduzca un valor.\n"
                                             "Para introducir un valor decimal use la COMA (,)"),
                              QStringLiteral("Atención"), settings::read(store, settings::Elev));
        // The prompt asks for the comma whatever the region's separator: a comma or a point
        // is the decimal separator here, where digit grouping would silently read 0,5 as 5.
        const QString exponentText = entry::RegionalNumber(answer, locale);
        // A cancelled box answers with an empty text, which is no number either.
        if (!entry::IsNumericText(exponentText, locale)) {
            ShowError(QStringLiteral("Valor no válido") + QStringLiteral(" u ")
                      + QStringLiteral("Operación cancelada."));
            return;
        }
        QLineEdit *box = coefficientRow->editedBox();
        const double base = entry::TextToNumber(box->text(), locale);
        const double exponent = entry::TextToNumber(exponentText, locale);
        box->setText(entry::NumberToText(tools::power(base, exponent), locale));
        // Only an exponent that worked is proposed next time, as the user typed it.
        storeValues({{QString::fromLatin1(settings::Elev.name), answer}});
    });
}

void Form1::mnuInvertir_Click()
{
    guarded([this] {
        QLineEdit *box = coefficientRow->editedBox();
        if (!entry::IsNumericText(box->text(), locale)) {
            ShowError(abortMessage);
            return;
        }
        transformBox(box, locale, tools::inverted);
    });
}
