#include "common/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <sys/stat.h>

namespace common {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(text) + QStringLiteral("»");
}

} // namespace

QString WhyNotSaved(const QString &path, qint64 bytes, const QString &detail)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder))
        return QStringLiteral("La carpeta %1 no existe.").arg(quoted(folder));
    // A read-only file system answers here as well as a folder of another user.
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("No se puede escribir en la carpeta %1.").arg(quoted(folder));
    // The new file is written beside the old one, which stays until the rename: it needs
    // room of its own, plus a block for the file's own records.
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() < bytes + qMax(disk.blockSize(), 4096))
        return QStringLiteral("El disco está lleno: no queda sitio en la carpeta %1.")
            .arg(quoted(folder));
    if (detail.isEmpty())
        return QStringLiteral("El archivo %1 no se ha podido escribir.").arg(quoted(path));
    return QStringLiteral("El archivo %1 no se ha podido escribir (%2).").arg(quoted(path), detail);
}

bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &fill, QString *reason)
{
    // The new file takes the place of whatever the name leads to: a device or a pipe there
    // (/dev/null, /dev/full) would be replaced by a plain file, for everybody.
    QFileInfo target(path);
    for (int depth = 0; depth < 40 && target.isSymLink(); ++depth)
        target.setFile(target.symLinkTarget());
    struct stat status;
    if (::stat(QFile::encodeName(target.filePath()).constData(), &status) == 0
        && !S_ISREG(status.st_mode)) {
        if (reason)
            *reason = QStringLiteral("%1 no es un archivo normal: no se escribe en él.")
                          .arg(quoted(path));
        return false;
    }
    QSaveFile file(path);
    // Without this, a folder that cannot take the file beside the old one would be written
    // straight into the old file, which is just what must not happen.
    file.setDirectWriteFallback(false);
    const auto failed = [&](const QString &detail) {
        if (reason)
            *reason = WhyNotSaved(path, file.size(), detail);
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (!fill(file))
        return failed(file.errorString());
    if (file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    const qint64 written = file.size();
    if (!file.commit()) {
        if (reason)
            *reason = WhyNotSaved(path, written, file.errorString());
        return false;
    }
    return true;
}

bool SaveWhole(const QString &path, const QByteArray &contents, QString *reason)
{
    return SaveWhole(
        path, [&contents](QIODevice &out) { return out.write(contents) == contents.size(); },
        reason);
}

} // namespace common
