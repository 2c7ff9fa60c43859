// How long the calculate command and a keystroke take inside the program, and how many
// requests they send to the X server on their way, counting those the program waits for.
//
//   bench_latency [iterations [name]]  on the platform of the environment (QT_QPA_PLATFORM);
//                                      with a name, only the operations whose name holds it;
//                                      the operations take turns in 20 rounds
//   bench_latency --census             the window's widgets by class, for the start-up peer
//
// Every operation is driven the way a key reaches the window (QTest key events through the
// application, shortcuts included) on the real window with its real handlers. Before each F5
// but one, the boxes are made to hold another equation's solutions, so that the command
// writes every box anew, as after the user changes a coefficient. On X11 the
// pointer rests over the result area, where the cover labels are, as when the user clicks a
// box and presses F5. Besides the time of each operation, the processor time of the thread
// is reported, which leaves out the time the process waited for the processor on a busy
// machine. The X traffic is counted by wrapping libxcb's entry points in this
// executable (they take precedence over the library's): every request sent, and every reply
// or check waited for, which is a round trip to the server. Run under callgrind with
// --collect-atstart=no, only the measured operations are counted.

#include "bench/quiet_services.h"
#include "bench/widget_census.h"
#include "settings/store.h"
#include "solver/gmp_pool.h"
#include "window/form1.h"
#include "window/window_style.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#ifdef BENCH_HAVE_XCB
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#endif

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <vector>

#ifdef BENCH_HAVE_XCB
namespace {

bool counting = false;
long repliesWaited = 0;
std::map<unsigned, QString> nameOfRequest; // by the low 32 bits of its sequence number
QMap<QString, long> waitedByName;

QString requestName(const xcb_protocol_request_t *req)
{
    if (req->ext)
        return QStringLiteral("%1:%2").arg(QLatin1String(req->ext->name)).arg(req->opcode);
    switch (req->opcode) {
    case 14: return QStringLiteral("GetGeometry");
    case 15: return QStringLiteral("QueryTree");
    case 16: return QStringLiteral("InternAtom");
    case 20: return QStringLiteral("GetProperty");
    case 23: return QStringLiteral("GetSelectionOwner");
    case 38: return QStringLiteral("QueryPointer");
    case 40: return QStringLiteral("TranslateCoordinates");
    case 43: return QStringLiteral("GetInputFocus");
    default: return QStringLiteral("core:%1").arg(req->opcode);
    }
}

void noteSent(uint64_t sequence, const xcb_protocol_request_t *req)
{
    if (counting && sequence)
        nameOfRequest[unsigned(sequence)] = requestName(req);
}

void noteWaited(uint64_t sequence)
{
    if (!counting)
        return;
    ++repliesWaited;
    const auto it = nameOfRequest.find(unsigned(sequence));
    waitedByName[it == nameOfRequest.end() ? QStringLiteral("Xlib") : it->second] += 1;
}

template <typename F>
F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

unsigned int xcb_send_request(xcb_connection_t *c, int flags, struct iovec *vector,
                              const xcb_protocol_request_t *req)
{
    static auto next =
        real<unsigned (*)(xcb_connection_t *, int, struct iovec *, const xcb_protocol_request_t *)>(
            "xcb_send_request");
    const unsigned sequence = next(c, flags, vector, req);
    noteSent(sequence, req);
    return sequence;
}

uint64_t xcb_send_request64(xcb_connection_t *c, int flags, struct iovec *vector,
                            const xcb_protocol_request_t *req)
{
    static auto next =
        real<uint64_t (*)(xcb_connection_t *, int, struct iovec *, const xcb_protocol_request_t *)>(
            "xcb_send_request64");
    const uint64_t sequence = next(c, flags, vector, req);
    noteSent(sequence, req);
    return sequence;
}

unsigned int xcb_send_request_with_fds(xcb_connection_t *c, int flags, struct iovec *vector,
                                       const xcb_protocol_request_t *req, unsigned int num_fds,
                                       int *fds)
{
    static auto next =
        real<unsigned (*)(xcb_connection_t *, int, struct iovec *, const xcb_protocol_request_t *,
                          unsigned, int *)>("xcb_send_request_with_fds");
    const unsigned sequence = next(c, flags, vector, req, num_fds, fds);
    noteSent(sequence, req);
    return sequence;
}

void *xcb_wait_for_reply(xcb_connection_t *c, unsigned int request, xcb_generic_error_t **e)
{
    static auto next =
        real<void *(*)(xcb_connection_t *, unsigned, xcb_generic_error_t **)>("xcb_wait_for_reply");
    noteWaited(request);
    return next(c, request, e);
}

void *xcb_wait_for_reply64(xcb_connection_t *c, uint64_t request, xcb_generic_error_t **e)
{
    static auto next = real<void *(*)(xcb_connection_t *, uint64_t, xcb_generic_error_t **)>(
        "xcb_wait_for_reply64");
    noteWaited(request);
    return next(c, request, e);
}

xcb_generic_error_t *xcb_request_check(xcb_connection_t *c, xcb_void_cookie_t cookie)
{
    static auto next =
        real<xcb_generic_error_t *(*)(xcb_connection_t *, xcb_void_cookie_t)>("xcb_request_check");
    noteWaited(cookie.sequence);
    return next(c, cookie);
}

} // extern "C"

namespace {

xcb_connection_t *xcbConnection()
{
    if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
    return nullptr;
}

// Requests sent between two calls: a no-operation request carries the next sequence number.
uint64_t nextSequence(xcb_connection_t *c) { return c ? xcb_no_operation(c).sequence : 0; }

} // namespace
#endif

namespace {

// What the runs of one operation gave, gathered over the rounds.
struct Samples
{
    std::vector<double> times;    // microseconds, each run
    std::vector<double> cpuTimes; // the thread's own processor time: what preemption leaves out
    long sent = 0;
    long waited = 0;
    QMap<QString, long> waitedByName;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Runs `prepare` (not timed) and `operation` (timed) `iterations` times into `into`.
void measure(int iterations, const std::function<void()> &prepare,
             const std::function<void()> &operation, Samples &into)
{
    for (int i = 0; i < iterations; ++i) {
        prepare();
        // Paint and deliver what the preparation left pending, outside the measurement.
        QCoreApplication::processEvents();
#ifdef BENCH_HAVE_XCB
        xcb_connection_t *c = xcbConnection();
        const uint64_t before = nextSequence(c);
        repliesWaited = 0;
        waitedByName.clear();
        nameOfRequest.clear();
        counting = true;
#endif
        timespec cpuBefore{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
        QElapsedTimer timer;
        timer.start();
        // Under callgrind with --collect-atstart=no, only the operations are counted.
        CALLGRIND_TOGGLE_COLLECT;
        operation();
        CALLGRIND_TOGGLE_COLLECT;
        const qint64 ns = timer.nsecsElapsed();
        timespec cpuAfter{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
#ifdef BENCH_HAVE_XCB
        counting = false;
        if (c)
            into.sent += long(nextSequence(c) - before - 1);
        into.waited += repliesWaited;
        for (auto it = waitedByName.cbegin(); it != waitedByName.cend(); ++it)
            into.waitedByName[it.key()] += it.value();
#endif
        into.times.push_back(double(ns) / 1000.0);
        into.cpuTimes.push_back(double(cpuAfter.tv_sec - cpuBefore.tv_sec) * 1e6
                                + double(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1000.0);
    }
}

void report(const char *name, const Samples &s)
{
    const double runs = double(s.times.size());
    QStringList names;
    for (auto it = s.waitedByName.cbegin(); it != s.waitedByName.cend(); ++it)
        names << QStringLiteral("%1 %2").arg(it.key()).arg(double(it.value()) / runs);
    std::printf("%-36s %9.1f %9.1f %9.1f %9.2f %9.2f  %s\n", name, percentile(s.times, 0.5),
                percentile(s.times, 0.9), percentile(s.cpuTimes, 0.5), double(s.sent) / runs,
                double(s.waited) / runs, qPrintable(names.join(QStringLiteral(", "))));
}

} // namespace

int main(int argc, char *argv[])
{
    solver::UsePooledGmpAllocation(); // as the program does
    QApplication app(argc, argv);
    window::useWindowStyle(); // as the program does
    QApplication::setApplicationName(QStringLiteral("CdxBench"));
    const bool onlyCensus = argc > 1 && qstrcmp(argv[1], "--census") == 0;
    const int iterations = (!onlyCensus && argc > 1) ? std::max(10, atoi(argv[1])) : 2000;

    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QuietServices services;
    services.tellMessages = true;
    settings::Store store(config.filePath(QStringLiteral("Cdx.conf")));
    const QLocale locale = QLocale::system();
    Form1 window(services, store, locale);
    window.move(40, 40);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    if (onlyCensus) {
        printWidgetCensus(&window, QString::fromLatin1(window.metaObject()->className()));
        return 0;
    }
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000))
        std::fprintf(stderr, "the window did not become active\n");

    auto box = [&](const char *name) { return window.findChild<QLineEdit *>(name); };
    QLineEdit *coefficient[4] = {box("Text1(0)"), box("Text1(1)"), box("Text1(2)"),
                                 box("Text1(3)")};
    // Over the fraction column, between its boxes: the cover label of that column.
    QWidget *cover = window.findChild<QWidget *>(QStringLiteral("lblpantalla1"));
    const QPoint overCover = cover->mapToGlobal(QPoint(4, cover->height() / 2));
    QCursor::setPos(overCover);
    QTest::qWait(200);

    const QString sep = locale.decimalPoint();
    auto setAll = [&](QStringList texts) {
        for (int i = 0; i < 4; ++i)
            coefficient[i]->setText(texts[i].replace(QLatin1Char(','), sep));
        coefficient[0]->setFocus(Qt::MouseFocusReason);
        coefficient[0]->selectAll();
    };
    auto f5 = [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); };

    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> operation;
    };
    // Each F5 but the last finds the boxes holding another equation's solutions, as after the
    // user changes a coefficient: every box it writes gets a new text.
    auto solvedBefore = [&](const QStringList &texts) {
        setAll({"4", "4", "-3", "0"});
        f5();
        setAll(texts);
    };
    const auto afterAnother = [&](const char *name, const QStringList &texts) {
        return Case{name, [&solvedBefore, texts] { solvedBefore(texts); }, f5};
    };
    const Case cases[] = {
        afterAnother("F5 real roots (1, -3, 2, 0)", {"1", "-3", "2", "0"}),
        afterAnother("F5 d != 0 (1, -3, 2, 5)", {"1", "-3", "2", "5"}),
        afterAnother("F5 a < 0 (-2, 3, 7, 0)", {"-2", "3", "7", "0"}),
        afterAnother("F5 complex roots (1, 2, 5, 0)", {"1", "2", "5", "0"}),
        afterAnother("F5 irrational roots (3, 7, 1, 0)", {"3", "7", "1", "0"}),
        {"F5 again, same solutions (1, -3, 2, 0)",
         [&] {
             setAll({"1", "-3", "2", "0"});
         },
         f5},
        {"digit into a coefficient box",
         [&] {
             setAll({"12", "-3", "2", "0"});
             coefficient[0]->setCursorPosition(2);
         },
         [&] { QTest::keyClick(coefficient[0], Qt::Key_7, Qt::NoModifier); }},
        {"separator key",
         [&] {
             setAll({"12", "-3", "2", "0"});
             coefficient[0]->setCursorPosition(2);
         },
         [&] { QTest::keyClick(coefficient[0], sep.at(0).toLatin1()); }},
        {"Backspace",
         [&] {
             setAll({"123", "-3", "2", "0"});
             coefficient[0]->setCursorPosition(3);
         },
         [&] { QTest::keyClick(coefficient[0], Qt::Key_Backspace); }},
        {"Left arrow",
         [&] {
             setAll({"123", "-3", "2", "0"});
             coefficient[0]->setCursorPosition(3);
         },
         [&] { QTest::keyClick(coefficient[0], Qt::Key_Left); }},
    };

    // The operations take turns, a block of each per round, so that a slower spell of a busy
    // machine falls on all of them alike rather than on whichever ran then.
    constexpr int rounds = 20;
    const int perRound = std::max(1, iterations / rounds);
    std::printf("platform %s, %d iterations each in %d rounds, times in microseconds\n",
                qPrintable(QGuiApplication::platformName()), perRound * rounds, rounds);
    std::printf("%-36s %9s %9s %9s %9s %9s  %s\n", "operation", "median", "p90", "cpu", "sent",
                "waited", "round trips by request");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::vector<const Case *> chosen;
    for (const Case &c : cases) {
        if (QString::fromLatin1(c.name).contains(only))
            chosen.push_back(&c);
    }
    std::vector<Samples> samples(chosen.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < chosen.size(); ++i)
            measure(perRound, chosen[i]->prepare, chosen[i]->operation, samples[i]);
    }
    for (size_t i = 0; i < chosen.size(); ++i)
        report(chosen[i]->name, samples[i]);
    return 0;
}
