/*
 * Fills in the shorthand of four coefficient texts, finds the first that is not a number, and
 * words the message for it. Completion has to come before the check, which takes the texts as
 * given. The zero-based index the check returns is the one the message expects.
 */
#include "calculation/validation.h"

#include "entry/numeric_text.h"

namespace solver {

QString invalidCoefficientMessage(int boxIndex)
{
    // Shown counting from 1: index 2 reads "Texto numérico 3".
    return QStringLiteral("Texto numérico ") + QString::number(boxIndex + 1)
           + QStringLiteral(" no válido.")
           + QStringLiteral(" Este error puede deberse a que hay uno o más caracteres no "
                            "válidos en el cuadro de texto.")
           + QStringLiteral("\n")
           + QStringLiteral("Compruebe que el número está entre los intervalos "
                            "-1,79769313486232E308 a -4,94065645841247E-324 para valores "
                            "negativos y de 4,94065645841247E-324 a 1,79769313486232E308 "
                            "para valores positivos.");
}

std::optional<QString> CompletedCoefficient(int boxIndex, const QString &text, bool enabled)
{
    const bool empty = text.isEmpty();
    const bool loneMinus = text == QLatin1String("-");
    switch (boxIndex) {
    case 1:
        // Tested before the shared rules, so a disabled box gives "0" even when it holds "-" or
        // "5".
        if (!enabled)
            return QStringLiteral("0");
        [[fallthrough]];
    case 0:
        if (empty)
            return QStringLiteral("1");
        if (loneMinus)
            return QStringLiteral("-1");
        return std::nullopt;
    default:
        // A lone "-" in c or d is left alone and fails the check.
        if (empty)
            return QStringLiteral("0");
        return std::nullopt;
    }
}

std::array<QString, 4> CompletedCoefficients(std::array<QString, 4> texts, bool xTermPresent)
{
    for (int i = 0; i < int(texts.size()); ++i) {
        // Only index 1 can be disabled: without the X term, {"", "7", "-", ""} becomes {"1", "0",
        // "-", "0"}.
        if (const auto completed = CompletedCoefficient(i, texts[i], i != 1 || xTermPresent))
            texts[i] = *completed;
    }
    return texts;
}

std::optional<int> FirstInvalidCoefficient(const std::array<QString, 4> &texts,
                                           const QLocale &locale)
{
    for (int i = 0; i < int(texts.size()); ++i) {
        if (!entry::IsNumericText(texts[i], locale))
            return i;
    }
    return std::nullopt;
}

} // namespace solver
