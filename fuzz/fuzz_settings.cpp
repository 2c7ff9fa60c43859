// The settings store over any file at all: a value it reads survives a save, or the file is
// set aside whole before the save writes over it. Names that are not the program's own keys
// keep their letter case: two that differ in case only are two values, and each must read
// the same after the save (the file is not taken for damaged for that).

#include "memory_limit.h"
#include "settings_round_trip.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static unsigned long run = 0;
    // A name of its own each time: Qt remembers what it read by name, size and time.
    const QString path = dir.filePath(QStringLiteral("Cdx%1.conf").arg(++run));
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString broken = roundtrip::firstBreak(path, file);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".corrupt"));
    QFile::remove(path + QStringLiteral(".lock"));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(broken));
        std::abort();
    }
    return 0;
}
