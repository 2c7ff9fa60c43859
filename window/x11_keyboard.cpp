#include "window/x11_keyboard.h"

#ifdef CUADRIX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#endif

namespace window {

#ifdef CUADRIX_HAVE_X11
namespace {

// The lamps are looked up by name, because their bit in the indicator mask depends on the
// keyboard description the server loaded. An atom names the same thing for as long as the
// server runs, so the two are asked for once; the description can change (another layout),
// so the names of its lamps are asked for at every read, in one request.
struct LampAtoms
{
    Display *display = nullptr;
    Atom caps = 0;
    Atom num = 0;
};

bool lampAtoms(Display *display, LampAtoms &atoms)
{
    static LampAtoms known;
    if (known.display != display || !known.caps || !known.num) {
        char caps[] = "Caps Lock";
        char num[] = "Num Lock";
        char *names[] = {caps, num};
        Atom found[2] = {0, 0};
        XInternAtoms(display, names, 2, True, found); // a name never interned stays 0
        known = LampAtoms{display, found[0], found[1]};
    }
    atoms = known;
    return atoms.caps || atoms.num;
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
    LampAtoms atoms;
    if (!lampAtoms(dpy, atoms))
        return false;
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (!keyboard)
        return false;
    bool found = false;
    unsigned int state = 0;
    if (XkbGetNames(dpy, XkbIndicatorNamesMask, keyboard) == Success && keyboard->names
        && XkbGetIndicatorState(dpy, XkbUseCoreKbd, &state) == Success) {
        for (int i = 0; i < XkbNumIndicators; ++i) {
            const Atom name = keyboard->names->indicators[i];
            const bool on = (state & (1u << i)) != 0;
            if (name == 0)
                continue;
            if (name == atoms.caps) {
                lamps.capsLock = on;
                found = true;
            } else if (name == atoms.num) {
                lamps.numLock = on;
                found = true;
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return found;
#else
    (void)display;
    return false;
#endif
}

} // namespace window
