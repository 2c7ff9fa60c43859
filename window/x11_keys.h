#pragma once

#include <QString>
#include <QtGlobal>

namespace tools {

// How long the calculator's window is waited for after its start: long enough for a
// program to map its first window, short enough not to leave the user guessing.
inline constexpr int calculatorWindowWaitMs = 3000;

// Raises the top-level window of process `pid` and gives it the keyboard focus, through the
// window manager when there is one and directly when there is none. Waits up to `waitMs` for
// the window to appear and to hold the focus, so that keys sent next land in it and nowhere
// else. Throws common::Failure (InvalidArgument, with a description) when there is no X11
// display, when the process shows no window in time, or when its window does not get the
// focus.
void bringToFront(qint64 pid, int waitMs = calculatorWindowWaitMs);

// Types the keys (keystroke notation: "{-}" is the minus key, digits and separators stand
// for themselves) into the window of process `pid`, which must hold the keyboard focus, and
// returns once the X server has delivered them. Before each key it checks that the focus is
// still in one of that process's windows: another program that took the focus meanwhile
// gets at most the key already on its way, and the typing stops there. Throws
// common::Failure (InvalidArgument, with a description) when the focus has left the
// process's windows, when there is no X11 display, when the server cannot synthesise keys,
// or when a key is missing from the keyboard map.
void sendKeys(qint64 pid, const QString &keys);

} // namespace tools
