#pragma once

// The lock-key lamps of the keyboard, read from the X server. Kept apart from the window code
// because Xlib's macros (None, Bool, KeyPress, Status) clash with Qt's names.

namespace window {

struct LockLamps
{
    bool capsLock = false;
    bool numLock = false;
};

// `display` is the X11 Display of the application (null when the platform is not X11).
// Returns false when the state cannot be read; the lamps are then shown as off.
bool readLockLamps(void *display, LockLamps &lamps);

} // namespace window
