#pragma once

// For the source files that speak Xlib (the calculator's keys, the clipboard's text): include
// this after every Qt header, since Xlib's macros (None, Bool, KeyPress, Status) clash with
// Qt names, and let no Qt code follow it.

#include "common/failure.h"

#include <QGuiApplication>
#include <QString>

#ifdef CUADRIX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace tools::x11 {

inline common::Failure platformFailure(const QString &description)
{
    return common::Failure(common::InvalidArgument, description);
}

// The X server Qt talks to; null on the offscreen platform and on Wayland, where there is
// no way to reach another program's window or ask the clipboard's owner directly.
inline void *qtDisplay()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? static_cast<void *>(x11->display()) : nullptr;
}

#ifdef CUADRIX_HAVE_X11
// A connection of its own, so that requests here neither disturb Qt's event queue nor
// reach Qt's error reporting. Errors (a window that vanished between two requests) are
// expected and ignored while it is open.
class Connection
{
public:
    Connection()
    {
        void *shared = qtDisplay();
        if (!shared)
            throw platformFailure(QStringLiteral("No hay pantalla X11 disponible"));
        display = XOpenDisplay(DisplayString(static_cast<Display *>(shared)));
        if (!display)
            throw platformFailure(QStringLiteral("No se puede abrir la pantalla X11"));
        previousHandler = XSetErrorHandler(&ignoreError);
    }
    ~Connection()
    {
        XSync(display, False);
        XSetErrorHandler(previousHandler);
        XCloseDisplay(display);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    Atom atom(const char *name) const { return XInternAtom(display, name, False); }

    Display *display = nullptr;

private:
    static int ignoreError(Display *, XErrorEvent *) { return 0; }
    XErrorHandler previousHandler = nullptr;
};
#endif

} // namespace tools::x11
