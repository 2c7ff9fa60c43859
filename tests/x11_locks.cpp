/*
 * Sets both locks with a single Xkb request over a modifier mask.
 */
#include "x11_locks.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

bool setLockKeys(void *display, bool capsLock, bool numLock)
{
    auto *dpy = static_cast<Display *>(display);
    if (!dpy)
        return false;
    // Num Lock's modifier bit depends on the keymap; 0 means no modifier carries it.
    const unsigned int num = XkbKeysymToModifiers(dpy, XK_Num_Lock);
    if (num == 0)
        return false;
    const unsigned int affected = LockMask | num;
    // A bit in affected but not in values gets unlocked.
    const unsigned int values = (capsLock ? LockMask : 0u) | (numLock ? num : 0u);
    if (!XkbLockModifiers(dpy, XkbUseCoreKbd, affected, values))
        return false;
    XSync(dpy, False);
    return true;
}
