// Xlib, XTest and XRes: their macros (None, Bool, KeyPress, Status) clash with Qt names, so
// every Qt header is included before them and no Qt code follows.
#include "window/x11_keys.h"

#include "commands/calculator_link.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

#ifdef CUADRIX_HAVE_XTEST
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

#include "window/x11_connection.h"

namespace tools {

using x11::platformFailure;
using x11::qtDisplay;

#ifdef CUADRIX_HAVE_XTEST
namespace {

using x11::Connection;

// The functions of the X test and resource extensions that the send command calls, named in
// one place.
struct Extensions
{
    decltype(&XTestQueryExtension) queryTest = &XTestQueryExtension;
    decltype(&XTestFakeKeyEvent) fakeKey = &XTestFakeKeyEvent;
    decltype(&XResQueryClientIds) queryClientIds = &XResQueryClientIds;
    decltype(&XResGetClientPid) clientPid = &XResGetClientPid;
    decltype(&XResClientIdsDestroy) destroyClientIds = &XResClientIdsDestroy;
};

const Extensions &extensions()
{
    static const Extensions linked;
    return linked;
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool hasProperty(Connection &x, Window w, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(x.display, w, property, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data);
    if (data)
        XFree(data);
    return status == Success && type != 0;
}

// The owning process of a window: its _NET_WM_PID, else what the X server knows about the
// client that created it.
long windowPid(Connection &x, Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(x.display, w, x.atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    if (pid > 0)
        return pid;

    const Extensions &xres = extensions();
    if (!xres.queryClientIds || !xres.clientPid || !xres.destroyClientIds)
        return pid;
    XResClientIdSpec query{w, XRES_CLIENT_ID_PID_MASK};
    long ids = 0;
    XResClientIdValue *values = nullptr;
    if (xres.queryClientIds(x.display, 1, &query, &ids, &values) == Success) {
        for (long i = 0; i < ids; ++i) {
            const pid_t found = xres.clientPid(&values[i]);
            if (found > 0)
                pid = found;
        }
        xres.destroyClientIds(ids, values);
    }
    return pid;
}

bool isViewable(Connection &x, Window w, bool *overrideRedirect = nullptr)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, w, &attributes))
        return false;
    if (overrideRedirect)
        *overrideRedirect = attributes.override_redirect;
    return attributes.map_state == IsViewable;
}

// The shown top-level windows of a process. With a window manager they carry WM_STATE
// (inside the manager's frames); without one they are the root's own children.
void collectWindows(Connection &x, Window w, Window root, long pid, int depth,
                    std::vector<Window> &found)
{
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.display, w, &rootReturn, &parent, &children, &count))
        return;
    const Atom wmState = x.atom("WM_STATE");
    for (unsigned int i = 0; i < count; ++i) {
        const Window child = children[i];
        bool overrideRedirect = false;
        if (!isViewable(x, child, &overrideRedirect) || overrideRedirect)
            continue;
        const bool managed = hasProperty(x, child, wmState);
        if ((managed || w == root) && windowPid(x, child) == pid)
            found.push_back(child);
        else if (!managed && depth < 3)
            collectWindows(x, child, root, pid, depth + 1, found);
    }
    if (children)
        XFree(children);
}

bool windowManagerRuns(Connection &x)
{
    return hasProperty(x, DefaultRootWindow(x.display), x.atom("_NET_SUPPORTING_WM_CHECK"));
}

void askForFront(Connection &x, Window w, bool managed)
{
    const Window root = DefaultRootWindow(x.display);
    if (managed) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = x.atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // asked for by the user, through a tool acting for them
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x.display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XSetInputFocus(x.display, w, RevertToParent, CurrentTime);
    }
    XRaiseWindow(x.display, w);
    XSync(x.display, False);
}

// Whether `matches` holds for the window with the keyboard focus or for one of the windows
// it lies in, below the root.
template <typename Match>
bool focusWithin(Connection &x, Match matches)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display, &focus, &revert);
    const Window root = DefaultRootWindow(x.display);
    for (int depth = 0; focus != 0 && focus != PointerRoot && focus != root && depth < 16;
         ++depth) {
        if (matches(focus))
            return true;
        Window rootReturn = 0;
        Window parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.display, focus, &rootReturn, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

// The focus may sit on the window itself or on one of its inner windows.
bool holdsFocus(Connection &x, Window w)
{
    return focusWithin(x, [w](Window focus) { return focus == w; });
}

// Whether the keyboard focus lies in a window of process `pid`. A window manager's frame
// around it belongs to the manager, so each window on the way up is asked for its owner.
bool focusInProcess(Connection &x, long pid)
{
    return focusWithin(x, [&x, pid](Window focus) { return windowPid(x, focus) == pid; });
}

struct KeyStroke
{
    KeyCode code = 0;
    bool shift = false;
};

// The physical key that types `symbol` on level 1 or 2 of the keyboard's first group.
bool keyFor(Connection &x, KeySym symbol, KeyStroke &press)
{
    const KeyCode code = XKeysymToKeycode(x.display, symbol);
    if (code == 0)
        return false;
    for (unsigned int level = 0; level < 2; ++level) {
        if (XkbKeycodeToKeysym(x.display, code, 0, level) == symbol) {
            press.code = code;
            press.shift = level == 1;
            return true;
        }
    }
    return false;
}

// Digits, separators and minus on the main block first, then on the keypad.
KeyStroke keyForText(Connection &x, const QString &key)
{
    KeyStroke press;
    const QChar c = key.size() == 1 ? key.at(0) : QChar();
    const ushort u = c.unicode();
    KeySym main = 0;
    KeySym keypad = 0;
    if (c.isDigit() && u < 128) {
        main = XK_0 + (u - '0');
        keypad = XK_KP_0 + (u - '0');
    } else if (u == '-') {
        main = XK_minus;
        keypad = XK_KP_Subtract;
    } else if (u == '.') {
        main = XK_period;
        keypad = XK_KP_Decimal;
    } else if (u == ',') {
        main = XK_comma;
        keypad = XK_KP_Separator;
    } else if (u >= 0x20 && u < 0x7f) {
        main = u; // printable ASCII keysyms are the characters' own codes
    }
    if ((main && keyFor(x, main, press)) || (keypad && keyFor(x, keypad, press)))
        return press;
    throw platformFailure(QStringLiteral("La tecla «%1» no está en el teclado").arg(key));
}

} // namespace

void bringToFront(qint64 pid, int waitMs)
{
    Connection x;
    const Window root = DefaultRootWindow(x.display);
    const bool managed = windowManagerRuns(x);
    const QDeadlineTimer deadline(waitMs);
    Window target = 0;
    while (!target) {
        std::vector<Window> found;
        collectWindows(x, root, root, static_cast<long>(pid), 0, found);
        if (!found.empty())
            target = found.front();
        else if (deadline.hasExpired())
            throw platformFailure(QStringLiteral("No se encuentra la ventana de la calculadora"));
        else
            pause(50);
    }
    // A program that has just mapped its window may not take the focus at the first request:
    // ask again now and then until it holds it.
    for (int attempt = 0;; ++attempt) {
        if (attempt % 5 == 0)
            askForFront(x, target, managed);
        if (holdsFocus(x, target))
            return;
        if (deadline.hasExpired())
            throw platformFailure(
                QStringLiteral("La ventana de la calculadora no ha pasado al frente"));
        pause(40);
    }
}

void sendKeys(qint64 pid, const QString &keys)
{
    Connection x;
    const Extensions &xtest = extensions();
    if (!xtest.queryTest || !xtest.fakeKey)
        throw platformFailure(
            QStringLiteral("No se puede abrir la biblioteca de envío de teclas X11 (libXtst)"));
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!xtest.queryTest(x.display, &eventBase, &errorBase, &major, &minor))
        throw platformFailure(QStringLiteral("La pantalla X11 no permite enviar teclas"));

    std::vector<KeyStroke> presses;
    for (const QString &key : splitKeyNotation(keys))
        presses.push_back(keyForText(x, key));
    const KeyCode shift = XKeysymToKeycode(x.display, XK_Shift_L);

    for (const KeyStroke &press : presses) {
        // The user or another program may have moved the focus since the last key: typing
        // on would put the value into whatever window holds it now.
        if (!focusInProcess(x, static_cast<long>(pid)))
            throw platformFailure(QStringLiteral("La calculadora ya no tiene el foco del teclado"));
        if (press.shift && shift)
            xtest.fakeKey(x.display, shift, True, CurrentTime);
        xtest.fakeKey(x.display, press.code, True, CurrentTime);
        xtest.fakeKey(x.display, press.code, False, CurrentTime);
        if (press.shift && shift)
            xtest.fakeKey(x.display, shift, False, CurrentTime);
        XSync(x.display, False);
        // The server has delivered the key; give the receiving program time to handle it
        // before the next one arrives.
        pause(30);
    }
}

#else

void bringToFront(qint64, int)
{
    if (!qtDisplay())
        throw platformFailure(QStringLiteral("No hay pantalla X11 disponible"));
    throw platformFailure(QStringLiteral("Este programa se construyó sin el envío de teclas X11"));
}

void sendKeys(qint64, const QString &)
{
    if (!qtDisplay())
        throw platformFailure(QStringLiteral("No hay pantalla X11 disponible"));
    throw platformFailure(QStringLiteral("Este programa se construyó sin el envío de teclas X11"));
}

#endif

} // namespace tools
