#pragma once

// Counts how often a file is opened, as the kernel sees it (inotify), so that a test can
// tell one read of the settings file from one read per key.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

class FileOpens
{
public:
    // Watches the folder of `path` and counts the openings of that one name in it.
    explicit FileOpens(const QString &path) : name(QFileInfo(path).fileName().toLocal8Bit())
    {
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              IN_OPEN | IN_CLOSE);
    }
    ~FileOpens()
    {
        if (fd >= 0)
            close(fd);
    }
    FileOpens(const FileOpens &) = delete;
    FileOpens &operator=(const FileOpens &) = delete;

    bool isValid() const { return fd >= 0; }

    // Openings since the last call.
    int take()
    {
        int opens = 0;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Each opening is followed by its closing, so that the kernel, which merges
                // events that repeat back to back, reports every opening.
                if ((event->mask & IN_OPEN) && event->len > 0 && name == event->name)
                    ++opens;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

private:
    QByteArray name;
    int fd = -1;
};
