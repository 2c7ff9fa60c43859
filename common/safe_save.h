#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QIODevice;

namespace common {

// Writes a file whole or not at all. `fill` writes the contents into the device it is given
// (a file beside `path` under another name) and says whether it could; only then does the new
// file take the place of `path`, in one rename. A write that fails, is cut short or cannot be
// renamed leaves `path` as it was (an existing file untouched, no new file at all) and
// returns false, with the reason in `reason` when it is given.
bool SaveWhole(const QString &path, const std::function<bool(QIODevice &)> &fill,
               QString *reason = nullptr);

// The same for contents already at hand.
bool SaveWhole(const QString &path, const QByteArray &contents, QString *reason = nullptr);

// Why `bytes` bytes could not be written as `path`, in Spanish, for the user: the folder that
// cannot be written (named), a full disk, or else Qt's own words in `detail`.
QString WhyNotSaved(const QString &path, qint64 bytes, const QString &detail);

} // namespace common
