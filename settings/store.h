#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

namespace settings {

// The program's one settings file: application "Cdx", section "Valors". Names of the
// application, the section and the program's own keys compare without regard to letter case,
// although the INI reader underneath keeps "[Valors]" and "[valors]" apart: reads find a value
// under any spelling, and every write leaves each of the program's keys with one spelling
// only. Other names in the section are left as they are written: two that differ in letter
// case only are two values, each read under its own spelling and kept through a save.
//
// What the file holds is what Qt's INI reader makes of it; there is no other judge. The file
// is damaged when that reader reports it malformed, lists a name it cannot give a value for,
// or reads a value that would not come back the same after Qt wrote the file again; a file in
// UTF-16 is damaged too, since the reader would take it byte by byte, and so is a file of
// more than 8 MiB, which is not read at all.
// A damaged file counts as empty: every read gives its fallback. Before the first write over
// it, it is copied whole beside it (with the suffix ".corrupt"), so nothing the user had is
// lost. Only a plain file is read: a pipe, a device or a socket under the name is never opened.
//
// A write makes the new file beside the old one, reads it back, and only then puts it in its
// place: a full disk, a folder that cannot be written or any other failure leaves the old file
// as it was, and says why.
//
// The file is read once and then served from memory for as long as it stays unchanged on
// disk; a write reads it at most once more (only when somebody else changed it meanwhile).
class Store
{
public:
    // The per-user file under $XDG_CONFIG_HOME (else ~/.config). A file already there whose
    // name differs from "Cdx.conf" in letter case only is the same store.
    static QString userFilePath();

    explicit Store(QString filePath);
    ~Store();

    const QString &filePath() const { return m_filePath; }

    // The stored text, or the fallback when nothing usable is stored under the key.
    QString read(const QString &key, const QString &fallback) const;

    // Creates or overwrites values in section "Valors". Several values given together land
    // in one atomic update of the file. False when they could not be stored; the file is then
    // left as it was, and failureReason() says why.
    bool write(const QString &key, const QString &text);
    bool write(const std::vector<std::pair<QString, QString>> &values);
    // The same, and in the same update `ifAbsent`, each stored only where the file, as it is
    // at that moment, holds nothing under its key (under any spelling).
    bool write(const std::vector<std::pair<QString, QString>> &values,
               const std::vector<std::pair<QString, QString>> &ifAbsent);

    // Why the last write failed, in Spanish, for the user; empty after a write that worked.
    const QString &failureReason() const { return m_failureReason; }

    // The name under which a damaged file was set aside by the last write, if any.
    const QString &setAsidePath() const { return m_setAsidePath; }

    // Why the file, which is there, could not be read at all (not a plain file, no right to
    // read it), in Spanish, for the user; empty when it was read or there is none.
    QString readProblem() const;

private:
    struct Loaded;
    // The file as last read, read again when it changed on disk since.
    const Loaded &current() const;
    bool fail(const QString &reason);

    QString m_filePath;
    QString m_setAsidePath;
    QString m_failureReason;
    mutable std::unique_ptr<Loaded> m_loaded;
};

} // namespace settings
