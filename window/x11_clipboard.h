#pragma once

#include <QString>

#include <optional>

namespace tools {

// How long the clipboard's owner gets to hand over its text. A program that answers at all
// answers within milliseconds; one that never does must not hold the window for long.
inline constexpr int clipboardAnswerWaitMs = 1000;

// Asks the owner of the X11 clipboard for its plain text over a connection of its own, and
// waits for the answer no longer than `waitMs`. False when there is no X11 display to ask
// (offscreen, Wayland): the caller then reads the clipboard through Qt. True otherwise, with
// `text` empty (nullopt) when nobody owns the clipboard, when its owner offers no plain text,
// or when the owner did not answer in time.
bool readForeignClipboard(int waitMs, std::optional<QString> &text);

} // namespace tools
