#include "settings/store.h"

#include "settings/keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace settings {

namespace {

const QString canonicalApplicationFile = QStringLiteral("Cdx.conf");

// QSettings waits for its lock file as long as it takes, and only treats one as abandoned
// when it is 30 s old. A write holds the lock for milliseconds, so a lock file older than
// half a second was left behind and may go, unless a running program still holds it.
constexpr int staleLockMs = 500;
constexpr int lockWaitMs = 1500;

enum class FileState { Missing, DanglingLink, Unreadable, Damaged, Usable };

// What tells that the file changed on disk, read without opening it.
struct Stamp
{
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;

    static Stamp of(const QString &path)
    {
        const QFileInfo info(path);
        Stamp stamp;
        stamp.exists = info.exists();
        if (stamp.exists) {
            stamp.size = info.size();
            stamp.modified = info.fileTime(QFileDevice::FileModificationTime);
            stamp.changed = info.fileTime(QFileDevice::FileMetadataChangeTime);
        }
        return stamp;
    }

    bool operator==(const Stamp &other) const
    {
        return exists == other.exists && size == other.size && modified == other.modified
               && changed == other.changed;
    }
};

using Entries = std::vector<std::pair<QString, QVariant>>;

// Qt writes the file anew from what it read, whatever the original lines looked like. Written
// to a scratch file and read back, the values must come back as they were read, or the next
// save would change or drop what the user had.
bool survivesRewrite(const Entries &entries)
{
    if (entries.empty())
        return true;
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return true; // nowhere to try; the reader's own verdict stands
    const QString path = scratch.filePath(QStringLiteral("rewrite.conf"));
    {
        QSettings ini(path, QSettings::IniFormat);
        for (const auto &[name, value] : entries)
            ini.setValue(name, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    const QSettings back(path, QSettings::IniFormat);
    if (back.status() != QSettings::NoError)
        return false;
    const QStringList names = back.allKeys();
    if (names.size() != qsizetype(entries.size()))
        return false;
    for (const auto &[name, value] : entries) {
        if (!names.contains(name) || back.value(name) != value)
            return false;
    }
    return true;
}

// "Valors/val1" is the same name as "valors/VAL1".
bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The one spelling the program writes: the section as "Valors", a known key as the table
// spells it, any other key as the caller gave it.
QString canonicalPath(const QString &key)
{
    return QString::fromLatin1(sectionName) + QLatin1Char('/') + canonicalKeyName(key);
}

// Every stored name that means the section and key, the canonical spelling first when present.
QStringList spellingsOf(const QStringList &all, const QString &key)
{
    const QString wanted = canonicalPath(key);
    QStringList found;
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

QString quoted(const QString &text)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(text) + QStringLiteral("»");
}

} // namespace

struct Store::Loaded
{
    Stamp stamp;
    FileState state = FileState::Missing;
    Entries entries;   // every name the reader found, with its value, in the reader's order
    QStringList names; // the same names, for the spelling look-ups
};

QString Store::userFilePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString canonical = dir + QLatin1Char('/') + canonicalApplicationFile;
    if (QFileInfo::exists(canonical) || QFileInfo(canonical).isSymLink())
        return canonical;
    const QStringList present = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : present) {
        if (sameName(name, canonicalApplicationFile))
            return dir + QLatin1Char('/') + name;
    }
    return canonical;
}

Store::Store(QString filePath) : m_filePath(std::move(filePath)) {}

Store::~Store() = default;

const Store::Loaded &Store::current() const
{
    const Stamp now = Stamp::of(m_filePath);
    if (m_loaded && m_loaded->stamp == now)
        return *m_loaded;

    auto loaded = std::make_unique<Loaded>();
    loaded->stamp = now;
    const QFileInfo info(m_filePath);
    if (!now.exists) {
        loaded->state = info.isSymLink() ? FileState::DanglingLink : FileState::Missing;
    } else if (info.isDir() || !info.isReadable()) {
        loaded->state = FileState::Unreadable;
    } else {
        // The one read of the file.
        const QSettings ini(m_filePath, QSettings::IniFormat);
        loaded->state = ini.status() == QSettings::AccessError   ? FileState::Unreadable
                        : ini.status() == QSettings::FormatError ? FileState::Damaged
                                                                 : FileState::Usable;
        if (loaded->state == FileState::Usable) {
            loaded->names = ini.allKeys();
            for (const QString &name : std::as_const(loaded->names)) {
                QVariant value = name.isEmpty() ? QVariant() : ini.value(name);
                // A name the reader lists but cannot look up ("1/", "/val1") is written back
                // as something else again.
                if (!value.isValid()) {
                    loaded->state = FileState::Damaged;
                    break;
                }
                loaded->entries.emplace_back(name, std::move(value));
            }
        }
        if (loaded->state == FileState::Usable && !survivesRewrite(loaded->entries))
            loaded->state = FileState::Damaged;
        if (loaded->state != FileState::Usable) {
            loaded->entries.clear();
            loaded->names.clear();
        }
    }
    m_loaded = std::move(loaded);
    return *m_loaded;
}

QString Store::read(const QString &key, const QString &fallback) const
{
    const Loaded &file = current();
    const QStringList spellings = spellingsOf(file.names, key);
    for (const QString &stored : spellings) {
        for (const auto &[name, value] : file.entries) {
            if (name != stored)
                continue;
            if (const std::optional<QString> text = asText(value))
                return *text;
        }
    }
    return fallback;
}

bool Store::write(const QString &key, const QString &text) { return write({{key, text}}); }

bool Store::fail(const QString &reason)
{
    m_failureReason = reason;
    return false;
}

bool Store::write(const std::vector<std::pair<QString, QString>> &values)
{
    m_failureReason.clear();
    const Loaded &file = current();
    // Whatever happens below, the next read looks at the file afresh.
    const Entries entries = file.entries;
    const FileState state = file.state;
    m_loaded.reset();

    const QFileInfo info(m_filePath);
    switch (state) {
    case FileState::DanglingLink:
        // Writing would replace the link, which points where the user chose.
        return fail(QStringLiteral("El archivo es un enlace simbólico a %1, que no existe.")
                        .arg(quoted(info.symLinkTarget())));
    case FileState::Unreadable:
        // Writing would replace a file that nobody could look at first.
        return fail(QStringLiteral("No se puede leer el archivo, y no se escribe encima de lo "
                                   "que no se ha podido leer."));
    case FileState::Damaged: {
        const QString aside = freeSetAsideName(m_filePath);
        if (!QFile::rename(m_filePath, aside))
            return fail(QStringLiteral("El archivo está dañado y no se ha podido apartar como %1.")
                            .arg(quoted(aside)));
        m_setAsidePath = aside;
        break;
    }
    case FileState::Missing:
    case FileState::Usable: break;
    }

    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("No se puede crear la carpeta %1.").arg(quoted(folder)));
    if (!lockIsFree(m_filePath))
        return fail(QStringLiteral("Otro programa en marcha tiene el archivo bloqueado (%1).")
                        .arg(quoted(m_filePath + QStringLiteral(".lock"))));

    // Qt's own copy of what was just read: the file has not changed since, so it is not read
    // again before it is written.
    QSettings ini(m_filePath, QSettings::IniFormat);
    ini.setAtomicSyncRequired(true);

    // Bring every spelling of the section and its keys to the canonical one, so that the file
    // converges on one spelling; each key keeps the value that reads found before.
    QStringList all;
    for (const auto &entry : entries)
        all << entry.first;
    QStringList canonicalNames;
    for (const QString &stored : std::as_const(all)) {
        const qsizetype slash = stored.indexOf(QLatin1Char('/'));
        if (slash <= 0 || !sameName(stored.left(slash), QString::fromLatin1(sectionName)))
            continue;
        const QString key = stored.mid(slash + 1);
        if (!canonicalNames.contains(canonicalPath(key)))
            canonicalNames.append(canonicalPath(key));
    }
    for (const QString &canonical : std::as_const(canonicalNames)) {
        const QString key = canonical.mid(canonical.indexOf(QLatin1Char('/')) + 1);
        const QStringList spellings = spellingsOf(all, key);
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
    switch (ini.status()) {
    case QSettings::NoError: return true;
    case QSettings::AccessError:
        return fail(QStringLiteral("No se puede escribir en la carpeta %1.").arg(quoted(folder)));
    case QSettings::FormatError: break;
    }
    return fail(QStringLiteral("El archivo no se ha podido escribir."));
}

} // namespace settings
