#pragma once

#include <QString>

namespace settings {

// The program's one settings file: application "Cdx", section "Valors". Names of the
// section and keys compare without regard to letter case.
class Store
{
public:
    // The per-user file under $XDG_CONFIG_HOME (else ~/.config).
    static QString userFilePath();

    explicit Store(QString filePath);

    const QString &filePath() const { return m_filePath; }

    // The stored text, or the fallback when nothing is stored under the key.
    QString read(const QString &key, const QString &fallback) const;
    void write(const QString &key, const QString &text);

private:
    QString m_filePath;
};

} // namespace settings
