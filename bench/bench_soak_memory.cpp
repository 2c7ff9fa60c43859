// The window's resident memory over a long soak: the soak of the coefficient boxes in its
// widest mode (keys, pastes, the X label, F5 and the menu commands) on one window, with the
// resident set read from /proc every tenth of the run. Flat after the first tenth means
// nothing grows with use; what grows and then stops is a cache with a ceiling.
//
// usage: bench_soak_memory [STEPS] [SEED]   (offscreen, or on an X server)

#include "entry_soak.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int steps = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const quint32 seed = argc > 2 ? QByteArray(argv[2]).toUInt() : 20261222u;
    QGuiApplication::clipboard()->clear();
    WindowFixture fixture;
    fixture.preset(QStringLiteral("sieg"), QStringLiteral("0"));
    fixture.open();
    Soak soak(fixture, seed, Soak::Mode::Everything);
    std::printf("step\tresident KiB\n0\t%ld\n", residentKiB());
    for (int i = 1; i <= steps; ++i) {
        soak.step();
        // The stand-in for the message boxes keeps every message it was shown; the program
        // keeps none.
        fixture.services.messages.clear();
        if (i % (steps / 10 > 0 ? steps / 10 : 1) == 0)
            std::printf("%d\t%ld\n", i, residentKiB());
    }
    return 0;
}
