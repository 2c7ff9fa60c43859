#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace settings {

// The program's one settings file: application "Cdx", section "Valors". Names of the
// application, the section and the keys compare without regard to letter case, although
// the INI reader underneath keeps "[Valors]" and "[valors]" apart: reads find a value under
// any spelling, and every write leaves the file with one spelling only.
//
// A file that cannot be read, or whose text is not a well-formed INI file, counts as empty:
// every read gives its fallback. Before the first write over such a file, the file is set
// aside whole (beside it, with the suffix ".corrupt"), so nothing the user had is lost.
class Store
{
public:
    // The per-user file under $XDG_CONFIG_HOME (else ~/.config). A file already there whose
    // name differs from "Cdx.conf" in letter case only is the same store.
    static QString userFilePath();

    explicit Store(QString filePath);

    const QString &filePath() const { return m_filePath; }

    // The stored text, or the fallback when nothing usable is stored under the key.
    QString read(const QString &key, const QString &fallback) const;

    // Creates or overwrites values in section "Valors". Several values given together land
    // in one atomic update of the file. False when the file could not be written; nothing
    // in the program depends on that, but it keeps the outcome visible.
    bool write(const QString &key, const QString &text);
    bool write(const std::vector<std::pair<QString, QString>> &values);

    // The name under which a damaged file was set aside by the last write, if any.
    const QString &setAsidePath() const { return m_setAsidePath; }

private:
    QString m_filePath;
    QString m_setAsidePath;
};

} // namespace settings
