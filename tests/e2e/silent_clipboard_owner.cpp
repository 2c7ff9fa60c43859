// A program that owns the clipboard and never hands its contents over: it takes CLIPBOARD,
// writes "ready" on its standard output once the X server has made it the owner, and then
// ignores every request for the contents until it is ended.
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "silent_clipboard_owner: no display\n");
        return 1;
    }
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "silent_clipboard_owner: the clipboard was not taken\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event); // SelectionRequest included: no answer, ever
        if (event.type == SelectionClear)
            return 0; // another program took the clipboard over
    }
}
