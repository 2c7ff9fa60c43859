// Xlib: its macros clash with Qt names, so every Qt header is included before it.
#include "window/x11_clipboard.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <climits>

#include "window/x11_connection.h" // Qt first, then Xlib

#ifdef CUADRIX_HAVE_X11
#include <X11/Xatom.h>

#include <poll.h>
#endif

namespace tools {

#ifdef CUADRIX_HAVE_X11
namespace {

// Waits for the owner's answer to a conversion request; false when none came in time.
bool awaitAnswer(Display *display, Window requestor, const QDeadlineTimer &deadline, XEvent &answer)
{
    while (!XCheckTypedWindowEvent(display, requestor, SelectionNotify, &answer)) {
        if (deadline.hasExpired())
            return false;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, int(std::clamp<qint64>(deadline.remainingTime(), 1, 20)));
    }
    return true;
}

std::optional<QString> askOwner(x11::Connection &x, int waitMs)
{
    const Atom clipboard = x.atom("CLIPBOARD");
    if (XGetSelectionOwner(x.display, clipboard) == 0)
        return std::nullopt;
    const Atom utf8 = x.atom("UTF8_STRING");
    const Atom incremental = x.atom("INCR");
    const Atom property = x.atom("CUADRIX_CLIPBOARD");
    const Window requestor =
        XCreateSimpleWindow(x.display, DefaultRootWindow(x.display), 0, 0, 1, 1, 0, 0, 0);
    const QDeadlineTimer deadline(waitMs);
    std::optional<QString> text;
    for (const Atom target : {utf8, Atom(XA_STRING)}) {
        XConvertSelection(x.display, clipboard, target, property, requestor, CurrentTime);
        XFlush(x.display);
        XEvent answer{};
        if (!awaitAnswer(x.display, requestor, deadline, answer))
            break; // a silent owner: nothing to paste
        if (answer.xselection.property == 0)
            continue; // not offered in this form
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        const int status =
            XGetWindowProperty(x.display, requestor, property, 0, LONG_MAX / 4, True,
                               AnyPropertyType, &type, &format, &count, &after, &data);
        // A text handed over in pieces (INCR) is far longer than any number.
        if (status == Success && format == 8 && type != incremental) {
            const auto *bytes = reinterpret_cast<const char *>(data);
            text = target == utf8 ? QString::fromUtf8(bytes, qsizetype(count))
                                  : QString::fromLatin1(bytes, qsizetype(count));
        }
        if (data)
            XFree(data);
        break;
    }
    XDestroyWindow(x.display, requestor);
    return text;
}

} // namespace
#endif

bool readForeignClipboard(int waitMs, std::optional<QString> &text)
{
#ifdef CUADRIX_HAVE_X11
    if (!x11::qtDisplay())
        return false;
    try {
        x11::Connection x;
        text = askOwner(x, waitMs);
        return true;
    } catch (const common::Failure &) {
        return false;
    }
#else
    Q_UNUSED(waitMs);
    Q_UNUSED(text);
    return false;
#endif
}

} // namespace tools
