#pragma once

// Locks or unlocks Caps Lock and Num Lock on the X server of `display` (an Xlib Display), as
// pressing the keys would, and waits until the server has done it. Kept apart from the tests'
// Qt code because Xlib's macros clash with Qt's names. False without a usable server.
bool setLockKeys(void *display, bool capsLock, bool numLock);
