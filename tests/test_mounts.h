#pragma once

// Real faults of a file system for the tests: a full disk and a folder that cannot be
// written, each a small tmpfs of the test's own mounted over a temporary folder. The mounts
// live in a mount namespace of the test process, so they vanish with it whatever happens. The
// superuser (as on CI) mounts them directly; anybody else through a user namespace, where the
// kernel allows one.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testmounts {

inline bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

// Entered once, before main, while the process has one thread only (the kernel wants that for
// a user namespace). Empty when mounts can be made, else why not.
inline QString enter()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare(CLONE_NEWNS): ")
                   + QString::fromLocal8Bit(strerror(errno));
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no user namespace: ") + QString::fromLocal8Bit(strerror(errno));
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return QStringLiteral("the user namespace takes no identity map");
    }
    // What is mounted here stays here.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mount --make-rprivate /: ")
               + QString::fromLocal8Bit(strerror(errno));
    return QString();
}

inline const QString &unavailable()
{
    static const QString why = enter();
    return why;
}

// Runs enter() before main in every test that includes this header.
[[maybe_unused]] inline const bool entered = unavailable().isEmpty();

inline QByteArray native(const QString &path) { return QFile::encodeName(path); }

// A tmpfs of `bytes` over `folder`, holding `files` (name and contents). False when it could
// not be made.
inline bool mountTmpfs(const QString &folder, qint64 bytes,
                       const std::vector<std::pair<QString, QByteArray>> &files = {})
{
    if (!unavailable().isEmpty())
        return false;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", native(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return false;
    for (const auto &[name, contents] : files) {
        QFile out(QDir(folder).filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
            return false;
    }
    return true;
}

// The tmpfs over `folder` made read-only, or writable again.
inline bool setReadOnly(const QString &folder, bool readOnly)
{
    return ::mount(nullptr, native(folder).constData(), nullptr,
                   MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr)
           == 0;
}

// Fills the file system of `folder` with the file `filler` until not one more byte goes in.
inline bool fill(const QString &folder, const QString &filler = QStringLiteral("relleno"))
{
    const int fd = ::open(native(QDir(folder).filePath(filler)).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'x');
    bool full = false;
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        if (n < 0) {
            full = errno == ENOSPC;
            break;
        }
    }
    // The last pieces of a page.
    while (full && ::write(fd, "x", 1) == 1) {
    }
    ::close(fd);
    return full;
}

inline void unmount(const QString &folder) { ::umount2(native(folder).constData(), MNT_DETACH); }

} // namespace testmounts
