#include "settings/store.h"

#include "settings/keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace settings {

namespace {

const QString canonicalApplicationFile = QStringLiteral("Cdx.conf");

// QSettings waits for its lock file as long as it takes, and only treats one as abandoned
// when it is 30 s old. A write holds the lock for milliseconds, so a lock file older than
// half a second was left behind (or belongs to somebody else) and may go.
constexpr int staleLockMs = 500;
constexpr int lockWaitMs = 1500;

// Lines of an INI file as QSettings reads them: blank, comment, "[section]" or
// "key=value", where a value may go on over the next line after a final backslash and
// its double quotes come in pairs. Anything else means the file was damaged or is not ours.
bool isWellFormedIni(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;

    bool continued = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        const bool wasContinued = continued;
        int trailingBackslashes = 0;
        for (int i = line.size() - 1; i >= 0 && line.at(i) == QLatin1Char('\\'); --i)
            ++trailingBackslashes;
        continued = trailingBackslashes % 2 == 1;
        if (wasContinued || line.isEmpty() || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('#')) || line == QChar(0xFEFF))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The reader takes the name up to the first "]"; a comment may follow it, as it
            // may stand on a line of its own.
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 2)
                return false;
            const QString rest = line.mid(close + 1).trimmed();
            if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(';'))
                && !rest.startsWith(QLatin1Char('#')))
                return false;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return false;
        int quotes = 0;
        for (qsizetype i = equals + 1; i < line.size(); ++i) {
            if (line.at(i) == QLatin1Char('\\'))
                ++i; // an escaped character, a quote included
            else if (line.at(i) == QLatin1Char('"'))
                ++quotes;
        }
        if (quotes % 2 == 1)
            return false;
    }
    return true;
}

enum class FileState { Missing, Usable, Damaged, Unreadable };

FileState inspect(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    if (!isWellFormedIni(file.readAll()))
        return FileState::Damaged;
    file.close();
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() == QSettings::FormatError)
        return FileState::Damaged;
    if (ini.status() == QSettings::AccessError)
        return FileState::Unreadable;
    return FileState::Usable;
}

// "Valors/val1" is the same name as "valors/VAL1".
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The one spelling the program writes: the section as "Valors", a known key as the table
// spells it, any other key as the caller gave it.
QString canonicalPath(const QString &key)
{
    return QString::fromLatin1(sectionName) + QLatin1Char('/') + canonicalKeyName(key);
}

// Every stored name that means the section and key, the canonical spelling first when present.
QStringList spellingsOf(const QSettings &ini, const QString &key)
{
    const QString wanted = canonicalPath(key);
    QStringList found;
    const QStringList all = ini.allKeys();
    for (const QString &stored : all) {
        if (!sameName(stored, wanted))
            continue;
        if (stored == wanted)
            found.prepend(stored);
        else
            found.append(stored);
    }
    return found;
}

// Values are texts. An unquoted value with commas reads back as a list, which is still the
// text the user wrote; a value the reader could not decode is no value at all.
std::optional<QString> asText(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (value.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (value.canConvert<QString>())
        return value.toString();
    return std::nullopt;
}

// A free name beside the file for a damaged copy: ".corrupt", then ".corrupt.2" and so on,
// so that an older copy is never overwritten.
QString freeSetAsideName(const QString &path)
{
    QString candidate = path + QStringLiteral(".corrupt");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".corrupt.%1").arg(n);
    return candidate;
}

// True when no other writer holds the file's lock, after clearing a lock that was left
// behind. QSettings takes the same lock right after; it is free by then.
bool lockIsFree(const QString &path)
{
    QLockFile probe(path + QStringLiteral(".lock"));
    probe.setStaleLockTime(staleLockMs);
    if (!probe.tryLock(lockWaitMs))
        return false;
    probe.unlock();
    return true;
}

} // namespace

QString Store::userFilePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString canonical = dir + QLatin1Char('/') + canonicalApplicationFile;
    if (QFileInfo::exists(canonical))
        return canonical;
    const QStringList present = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : present) {
        if (sameName(name, canonicalApplicationFile))
            return dir + QLatin1Char('/') + name;
    }
    return canonical;
}

Store::Store(QString filePath) : m_filePath(std::move(filePath)) {}

QString Store::read(const QString &key, const QString &fallback) const
{
    if (inspect(m_filePath) != FileState::Usable)
        return fallback;
    QSettings ini(m_filePath, QSettings::IniFormat);
    const QStringList spellings = spellingsOf(ini, key);
    for (const QString &stored : spellings) {
        if (const std::optional<QString> text = asText(ini.value(stored)))
            return *text;
    }
    return fallback;
}

bool Store::write(const QString &key, const QString &text)
{
    return write({{key, text}});
}

bool Store::write(const std::vector<std::pair<QString, QString>> &values)
{
    switch (inspect(m_filePath)) {
    case FileState::Unreadable:
        // Writing would replace a file that nobody could look at first.
        return false;
    case FileState::Damaged: {
        const QString aside = freeSetAsideName(m_filePath);
        if (!QFile::rename(m_filePath, aside))
            return false;
        m_setAsidePath = aside;
        break;
    }
    case FileState::Missing:
    case FileState::Usable:
        break;
    }

    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return false;
    if (!lockIsFree(m_filePath))
        return false;

    QSettings ini(m_filePath, QSettings::IniFormat);
    ini.setAtomicSyncRequired(true);

    // Bring every spelling of the section and its keys to the canonical one, so that the file
    // converges on one spelling; each key keeps the value that reads found before.
    QStringList canonicalNames;
    const QStringList all = ini.allKeys();
    for (const QString &stored : all) {
        const qsizetype slash = stored.indexOf(QLatin1Char('/'));
        if (slash <= 0 || !sameName(stored.left(slash), QString::fromLatin1(sectionName)))
            continue;
        const QString key = stored.mid(slash + 1);
        if (!canonicalNames.contains(canonicalPath(key)))
            canonicalNames.append(canonicalPath(key));
    }
    for (const QString &canonical : std::as_const(canonicalNames)) {
        const QString key = canonical.mid(canonical.indexOf(QLatin1Char('/')) + 1);
        const QStringList spellings = spellingsOf(ini, key);
        // A key already spelled one way is left alone: rewriting it would put this copy's
        // reading over what another running copy may have stored since.
        if (spellings == QStringList{canonical})
            continue;
        std::optional<QString> current;
        for (const QString &stored : spellings) {
            if ((current = asText(ini.value(stored))))
                break;
        }
        for (const QString &stored : spellings)
            ini.remove(stored);
        if (current)
            ini.setValue(canonical, *current);
    }

    for (const auto &[key, text] : values)
        ini.setValue(canonicalPath(key), text);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

} // namespace settings
