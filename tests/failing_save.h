#pragma once

// The ways a save of the settings file fails, shared by the store's test and the exit
// command's: each row puts an existing file (or a link where it should be) into a state in
// which nothing can be written, and names a word the reason given to the user must hold.

#include <QFile>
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
    QTest::newRow("folder not writable")
        << QStringLiteral("read-only folder") << QStringLiteral("carpeta");
}

// Holds the situation of a row for as long as it lives, over `file` in `folder`, and undoes
// what would keep the temporary folder from being removed. Check skipReason() first: as the
// superuser, every folder is writable.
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
        } else if (geteuid() == 0) {
            skip = QStringLiteral("the superuser writes into any folder");
        } else {
            ready = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            locked = ready;
        }
    }
    ~FailingSave() { writable(); }
    FailingSave(const FailingSave &) = delete;
    FailingSave &operator=(const FailingSave &) = delete;

    const QString &skipReason() const { return skip; }
    bool isReady() const { return ready; }

    // The folder may be written again (before the test looks at what is in it).
    void writable()
    {
        if (locked)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        locked = false;
    }

private:
    QString folder;
    std::unique_ptr<QLockFile> held;
    QString skip;
    bool ready = false;
    bool locked = false;
};
