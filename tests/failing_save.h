#pragma once

// The ways a save of the settings file fails, shared by the store's test and the exit
// command's: each row puts an existing file (or a link where it should be) into a state in
// which nothing can be written, and names a word the reason given to the user must hold.

#include "test_mounts.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QtTest>

#include <memory>

#include <unistd.h>

inline void addFailingSaveRows()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reasonPart");
    QTest::newRow("lock held by a running program")
        << QStringLiteral("lock") << QStringLiteral("bloqueado");
    QTest::newRow("dangling symbolic link")
        << QStringLiteral("link") << QStringLiteral("enlace simbólico");
    QTest::newRow("folder not writable") << QStringLiteral("read-only folder")
                                         << QStringLiteral("No se puede escribir en la carpeta");
    QTest::newRow("disk full") << QStringLiteral("full disk") << QStringLiteral("disco está lleno");
}

// Holds the situation of a row for as long as it lives, over `file` in `folder`, and undoes
// what would keep the temporary folder from being removed. Check skipReason() first. The
// folder that cannot be written and the full disk are file systems of their own over the
// folder (read-only, or filled to the last byte), which stop the superuser too; the file is
// copied into them.
class FailingSave
{
public:
    FailingSave(const QString &situation, const QString &file, const QString &folder)
        : folder(folder)
    {
        if (situation == QLatin1String("lock")) {
            held = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
            ready = held->tryLock(0);
        } else if (situation == QLatin1String("link")) {
            QFile::remove(file);
            ready = QFile::link(folder + QStringLiteral("/gone/Cdx.conf"), file);
        } else {
            // Only the superuser may mount without a user namespace; CI runs as the superuser,
            // so there the row always runs.
            if (!testmounts::unavailable().isEmpty() && geteuid() != 0) {
                skip = testmounts::unavailable();
                return;
            }
            QByteArray contents;
            QFile old(file);
            if (old.open(QIODevice::ReadOnly))
                contents = old.readAll();
            old.close();
            mounted = testmounts::mountTmpfs(folder, 256 * 1024,
                                             {{QFileInfo(file).fileName(), contents}});
            if (!mounted)
                return;
            if (situation == QLatin1String("read-only folder")) {
                ready = testmounts::setReadOnly(folder, true);
                readOnly = ready;
            } else {
                ready = testmounts::fill(folder);
                filled = ready;
            }
        }
    }
    ~FailingSave()
    {
        writable();
        if (mounted)
            testmounts::unmount(folder);
    }
    FailingSave(const FailingSave &) = delete;
    FailingSave &operator=(const FailingSave &) = delete;

    const QString &skipReason() const { return skip; }
    bool isReady() const { return ready; }

    // The folder may be written again (before the test looks at what is in it).
    void writable()
    {
        if (readOnly)
            testmounts::setReadOnly(folder, false);
        readOnly = false;
        if (filled)
            QFile::remove(folder + QStringLiteral("/relleno"));
        filled = false;
    }

private:
    QString folder;
    std::unique_ptr<QLockFile> held;
    QString skip;
    bool ready = false;
    bool mounted = false;
    bool readOnly = false;
    bool filled = false;
};
