#pragma once

#include <QLocale>
#include <QString>

#include <array>

// What the Edit menu shows, decided without a window: the handler reads the focused box, the
// coefficient boxes and the clipboard into plain values and applies what comes back.
namespace tools {

// A caption that names a coefficient box: "&Borrar" for box 0 reads "&Borrar (1º)".
QString boxCaption(const QString &stem, int boxIndex);

// Copy, Cut and Select, from the focused box's whole text and selected text.
struct SelectionItems
{
    bool copyAndCut = false;
    bool select = false;
    QString selectCaption;
};
SelectionItems selectionItems(const QString &text, const QString &selectedText, int activeField);

// Paste is offered only for a clipboard holding a number as plain text, since the coefficient
// boxes would repair anything else straight away.
bool pasteEnabled(bool clipboardHasText, const QString &clipboardText, const QLocale &locale);

// Clear, from the text of the coefficient box being edited.
struct ClearItem
{
    bool enabled = false;
    QString caption;
};
ClearItem clearItem(const QString &activeBoxText, int activeField);

// Clear all has something to do while any coefficient box holds text.
bool clearAllEnabled(const std::array<QString, 4> &coefficientTexts);

} // namespace tools
