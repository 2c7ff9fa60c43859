// Another program that takes the keyboard focus in the middle of the send command: it waits
// until the stand-in calculator's output file holds N characters, then maps a window of its
// own, takes the focus and writes every character typed into it to KEYS_FILE (and
// KEYS_FILE.focused once it holds the focus). It runs until it is ended.
//
// usage: focus_thief WATCHED_FILE N KEYS_FILE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long fileSize(const char *path)
{
    struct stat info
    {};
    return stat(path, &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

void writeWhole(const std::string &path, const std::string &text)
{
    const std::string partial = path + ".part";
    if (FILE *file = std::fopen(partial.c_str(), "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
        std::rename(partial.c_str(), path.c_str());
    }
}

void askForFocus(Display *display, Window window)
{
    // Through the window manager when there is one, and directly in any case.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: focus_thief WATCHED_FILE N KEYS_FILE\n");
        return 2;
    }
    const char *watched = argv[1];
    const long wanted = std::strtol(argv[2], nullptr, 10);
    const std::string keysFile = argv[3];

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "focus_thief: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 700, 600, 300, 120, 1,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, window, "Otro programa");
    XSelectInput(display, window, KeyPressMask | FocusChangeMask | StructureNotifyMask);
    writeWhole(keysFile, "");

    while (fileSize(watched) < wanted)
        usleep(2000);

    XMapRaised(display, window);
    std::string typed;
    bool mapped = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !mapped) {
            mapped = true;
            askForFocus(display, window);
        } else if (event.type == FocusIn) {
            writeWhole(keysFile + ".focused", "1");
        } else if (event.type == KeyPress) {
            char text[8] = {};
            KeySym symbol = 0;
            const int length = XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
            if (length > 0) {
                typed.append(text, static_cast<size_t>(length));
                writeWhole(keysFile, typed);
            }
        }
    }
}
