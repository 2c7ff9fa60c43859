/*
 * Works out which Edit menu entries are enabled and how they are captioned, from plain values and
 * with nothing kept between calls. Select and Clear name the box through boxCaption while enabled
 * and show the bare stem otherwise.
 */
#include "commands/edit_commands.h"

#include "entry/numeric_text.h"

#include <algorithm>

namespace tools {

QString boxCaption(const QString &stem, int boxIndex)
{
    return stem + QStringLiteral(" (") + QString::number(boxIndex + 1) + QStringLiteral("º)");
}

SelectionItems selectionItems(const QString &text, const QString &selectedText, int activeField)
{
    const QString stem = QStringLiteral("&Seleccionar");
    // With everything selected already there is nothing left to select, but all to copy.
    if (!selectedText.isEmpty() && text == selectedText)
        return {true, false, stem};
    // Reached with a partial selection or none: for "12" with "1" selected, or with nothing
    // selected, all three entries are on.
    if (!text.isEmpty() || !selectedText.isEmpty())
        return {true, true, boxCaption(stem, activeField)};
    return {false, false, stem};
}

bool pasteEnabled(bool clipboardHasText, const QString &clipboardText, const QLocale &locale)
{
    // Emptiness is tested first, so the answer for an empty clipboard does not depend on how
    // IsNumericText treats it.
    return clipboardHasText && !clipboardText.isEmpty()
           && entry::IsNumericText(clipboardText, locale);
}

ClearItem clearItem(const QString &activeBoxText, int activeField)
{
    const QString stem = QStringLiteral("&Borrar");
    if (activeBoxText.isEmpty())
        return {false, stem};
    return {true, boxCaption(stem, activeField)};
}

bool clearAllEnabled(const std::array<QString, 4> &coefficientTexts)
{
    return std::any_of(coefficientTexts.begin(), coefficientTexts.end(),
                       [](const QString &text) { return !text.isEmpty(); });
}

} // namespace tools
