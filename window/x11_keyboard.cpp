#include "window/x11_keyboard.h"

#ifdef CUADRIX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace window {

#ifdef CUADRIX_HAVE_X11
namespace {

// The lamps are looked up by name, because their bit in the indicator mask depends on the
// keyboard description the server loaded.
bool namedLampIsOn(Display *display, const char *name, unsigned int state, bool &on)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)
        return false;
    int index = -1;
    if (!XkbGetNamedIndicator(display, atom, &index, nullptr, nullptr, nullptr) || index < 0
        || index >= 32)
        return false;
    on = (state & (1u << index)) != 0;
    return true;
}

} // namespace
#endif

bool readLockLamps(void *display, LockLamps &lamps)
{
    lamps = LockLamps{};
#ifdef CUADRIX_HAVE_X11
    if (!display)
        return false;
    auto *dpy = static_cast<Display *>(display);
    unsigned int state = 0;
    if (XkbGetIndicatorState(dpy, XkbUseCoreKbd, &state) != 0)
        return false;
    bool caps = false;
    bool num = false;
    const bool found =
        namedLampIsOn(dpy, "Caps Lock", state, caps) | namedLampIsOn(dpy, "Num Lock", state, num);
    lamps.capsLock = caps;
    lamps.numLock = num;
    return found;
#else
    (void)display;
    return false;
#endif
}

} // namespace window
