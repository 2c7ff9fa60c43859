#include "settings/store.h"

#include "settings/keys.h"

#include "common/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

const QString canonicalApplicationFile = QStringLiteral("Cdx.conf");

// QSettings waits for its lock file as long as it takes, and only treats one as abandoned
// when it is 30 s old. A write holds the lock for milliseconds, so a lock file older than
// half a second was left behind and may go, unless a running program still holds it.
constexpr int staleLockMs = 500;
constexpr int lockWaitMs = 1500;

// The program's own values take a few hundred bytes. A file far beyond that was made by
// something else, and reading it would hold up every start (and the command line): it is
// treated as damaged without being read, and set aside whole at the first save.
constexpr qint64 largestReadFile = qint64(8) << 20;

enum class FileState { Missing, DanglingLink, NotRegular, Unreadable, Damaged, Usable };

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

// "Valors/val1" is the same name as "valors/VAL1".
bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString folded(const QString &name) { return name.toCaseFolded(); }

QString quoted(const QString &text)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(text) + QStringLiteral("»");
}

// Qt's reader takes the bytes as UTF-8 (or Latin-1) text. A file in UTF-16 or UTF-32, which a
// text editor may write, would read as names made of every other byte, and a save would write
// those back: such a file, told by its byte order mark or by a NUL beside its first letter,
// is no file of ours as it stands.
bool isSingleByteText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return bytes.size() < 2 || ((bytes.at(0) == '\0') == (bytes.at(1) == '\0'));
}

// Qt's reader over bytes already read, through a scratch copy of the file: the file itself is
// opened once, by the caller, however often its contents are looked at.
class Scratch
{
public:
    bool isValid() const { return dir.isValid(); }

    // A fresh name each time: Qt remembers what it read by name, size and time.
    QString freshPath() { return dir.filePath(QStringLiteral("copy%1.conf").arg(++count)); }

    // False when the copy could not be made.
    bool put(const QString &path, const QByteArray &bytes)
    {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
    }

private:
    QTemporaryDir dir;
    int count = 0;
};

// Every name Qt's reader finds with its value, in the reader's order; nothing when the reader
// finds the file malformed or lists a name it cannot give a value for.
std::optional<Entries> readEntries(const QSettings &ini)
{
    if (ini.status() != QSettings::NoError)
        return std::nullopt;
    Entries entries;
    const QStringList names = ini.allKeys();
    entries.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        QVariant value = name.isEmpty() ? QVariant() : ini.value(name);
        // A name the reader lists but cannot look up ("1/", "/val1") is written back as
        // something else again.
        if (!value.isValid())
            return std::nullopt;
        entries.emplace_back(name, std::move(value));
    }
    return entries;
}

// Qt reads a list whose first item starts with "@" as a list of variants, and the same items
// written back as a list of texts: the same texts either way, which is what a read gives.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a == b)
        return true;
    const auto isList = [](const QVariant &v) {
        return v.metaType().id() == QMetaType::QStringList
               || v.metaType().id() == QMetaType::QVariantList;
    };
    return isList(a) && isList(b) && a.toStringList() == b.toStringList();
}

// Qt writes the file anew from what it read, whatever the original lines looked like. Written
// to a scratch file and read back, the values must come back as they were read, or the next
// save would change or drop what the user had.
bool survivesRewrite(const Entries &entries, Scratch &scratch)
{
    if (entries.empty())
        return true;
    if (!scratch.isValid())
        return true; // nowhere to try; the reader's own verdict stands
    const QString path = scratch.freshPath();
    {
        QSettings ini(path, QSettings::IniFormat);
        for (const auto &[name, value] : entries)
            ini.setValue(name, value);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    // Read back under another name: under the same one, Qt would answer from what it holds in
    // memory rather than from what it wrote.
    QByteArray written;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        written = file.readAll();
    }
    const QString copy = scratch.freshPath();
    if (!scratch.put(copy, written))
        return false;
    const QSettings back(copy, QSettings::IniFormat);
    if (back.status() != QSettings::NoError)
        return false;
    const QStringList names = back.allKeys();
    if (names.size() != qsizetype(entries.size()))
        return false;
    // Every name that went in came back (as many names, and each found below), so the lists
    // are the same set; the values are looked up by name, each in logarithmic time.
    const QSet<QString> present(names.cbegin(), names.cend());
    if (present.size() != names.size())
        return false;
    for (const auto &[name, value] : entries) {
        if (!present.contains(name) || !sameValue(back.value(name), value))
            return false;
    }
    return true;
}

// The one spelling the program writes: the section as "Valors", a known key as the table
// spells it, any other key as the caller gave it.
QString canonicalPath(const QString &key)
{
    return QString::fromLatin1(sectionName) + QLatin1Char('/') + canonicalKeyName(key);
}

// The key of a stored name in the program's section, in any spelling of the section; empty
// for a name of another section.
QString keyInOurSection(const QString &stored)
{
    const qsizetype slash = stored.indexOf(QLatin1Char('/'));
    if (slash <= 0 || !sameName(stored.left(slash), QString::fromLatin1(sectionName)))
        return QString();
    return stored.mid(slash + 1);
}

// The program's own key that a stored name means, in any letter case; null for any other.
const Key *knownKey(const QString &stored)
{
    const QString key = keyInOurSection(stored);
    if (key.isEmpty())
        return nullptr;
    for (const Key &known : allKeys) {
        if (sameName(key, QLatin1String(known.name)))
            return &known;
    }
    return nullptr;
}

// Values are texts. An unquoted value with commas reads back as a list, which is still the
// text the user wrote; a value the reader could not decode is no value at all.
std::optional<QString> asText(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    // Qt reads the items of a list as variants when one of them starts with "@": still texts.
    if (value.metaType().id() == QMetaType::QStringList
        || value.metaType().id() == QMetaType::QVariantList)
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
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = path + QStringLiteral(".corrupt.%1").arg(n);
    return candidate;
}

enum class Opened { Read, Missing, NotRegular, Unreadable };

// The bytes of the file, when it is a plain file. A pipe, a device or a socket under the name
// is never opened: reading one could wait for ever or take what another program sends. The
// kind is asked first and asked again of what was opened, in case the name changed between.
Opened readRegularFile(const QString &path, QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat before;
    if (::stat(native.constData(), &before) != 0)
        return errno == ENOENT ? Opened::Missing : Opened::Unreadable;
    if (S_ISDIR(before.st_mode))
        return Opened::Unreadable;
    if (!S_ISREG(before.st_mode))
        return Opened::NotRegular;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Opened::Unreadable;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return Opened::NotRegular;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::Unreadable;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? Opened::Read : Opened::Unreadable;
}

// Takes the file's lock, clearing one that was left behind. Empty when it is held; otherwise
// why it could not be taken (another running copy, or a folder where no lock file can go).
QString takeLock(QLockFile &lock, const QString &path)
{
    lock.setStaleLockTime(staleLockMs);
    if (lock.tryLock(lockWaitMs))
        return QString();
    if (lock.error() == QLockFile::LockFailedError)
        return QStringLiteral("Otro programa en marcha tiene el archivo bloqueado (%1).")
            .arg(quoted(path + QStringLiteral(".lock")));
    return common::WhyNotSaved(path + QStringLiteral(".lock"), 64, QString());
}

} // namespace

struct Store::Loaded
{
    Stamp stamp;
    FileState state = FileState::Missing;
    QByteArray bytes;  // the file as read, when usable
    Entries entries;   // every name the reader found, with its value, in the reader's order
    // The entries under each name folded to one letter case, in the reader's order.
    QHash<QString, std::vector<std::size_t>> byFoldedName;
};

QString Store::userFilePath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString canonical = dir + QLatin1Char('/') + canonicalApplicationFile;
    if (QFileInfo::exists(canonical) || QFileInfo(canonical).isSymLink())
        return canonical;
    const QStringList present =
        QDir(dir).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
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
    QByteArray bytes;
    const bool tooLarge = now.exists && info.isFile() && now.size > largestReadFile;
    switch (tooLarge                          ? Opened::Read
            : now.exists || !info.isSymLink() ? readRegularFile(m_filePath, bytes)
                                              : Opened::Missing) {
    case Opened::Missing:
        loaded->state = info.isSymLink() ? FileState::DanglingLink : FileState::Missing;
        break;
    case Opened::NotRegular: loaded->state = FileState::NotRegular; break;
    case Opened::Unreadable: loaded->state = FileState::Unreadable; break;
    case Opened::Read: {
        // The one read of the file.
        loaded->state = FileState::Damaged;
        if (tooLarge || bytes.size() > largestReadFile || !isSingleByteText(bytes))
            break;
        Scratch scratch;
        std::optional<Entries> entries;
        if (scratch.isValid()) {
            const QString copy = scratch.freshPath();
            if (scratch.put(copy, bytes))
                entries = readEntries(QSettings(copy, QSettings::IniFormat));
            else
                entries = readEntries(QSettings(m_filePath, QSettings::IniFormat));
        } else {
            entries = readEntries(QSettings(m_filePath, QSettings::IniFormat));
        }
        if (!entries || !survivesRewrite(*entries, scratch))
            break;
        loaded->state = FileState::Usable;
        loaded->bytes = std::move(bytes);
        loaded->entries = std::move(*entries);
        for (std::size_t i = 0; i < loaded->entries.size(); ++i)
            loaded->byFoldedName[folded(loaded->entries[i].first)].push_back(i);
        break;
    }
    }
    m_loaded = std::move(loaded);
    return *m_loaded;
}

QString Store::read(const QString &key, const QString &fallback) const
{
    const Loaded &file = current();
    const QString wanted = canonicalPath(key);
    const auto found = file.byFoldedName.constFind(folded(wanted));
    if (found == file.byFoldedName.constEnd())
        return fallback;
    // The canonical spelling first, then the others in the reader's order.
    for (const std::size_t i : *found) {
        const auto &[name, value] = file.entries[i];
        if (name != wanted)
            continue;
        if (const std::optional<QString> text = asText(value))
            return *text;
    }
    for (const std::size_t i : *found) {
        const auto &[name, value] = file.entries[i];
        if (name == wanted)
            continue;
        if (const std::optional<QString> text = asText(value))
            return *text;
    }
    return fallback;
}

QString Store::readProblem() const
{
    switch (current().state) {
    case FileState::NotRegular:
        return QStringLiteral("%1 no es un archivo normal (es una tubería, un dispositivo o un "
                              "socket): no se lee.")
            .arg(quoted(m_filePath));
    case FileState::Unreadable:
        return QStringLiteral("No se puede leer el archivo %1.").arg(quoted(m_filePath));
    case FileState::Missing:
    case FileState::DanglingLink:
    case FileState::Damaged:
    case FileState::Usable: break;
    }
    return QString();
}

bool Store::write(const QString &key, const QString &text) { return write({{key, text}}); }

bool Store::fail(const QString &reason)
{
    m_failureReason = reason;
    return false;
}

bool Store::write(const std::vector<std::pair<QString, QString>> &values)
{
    return write(values, {});
}

bool Store::write(const std::vector<std::pair<QString, QString>> &given,
                  const std::vector<std::pair<QString, QString>> &ifAbsent)
{
    m_failureReason.clear();
    m_setAsidePath.clear();
    // Whatever happens below, the next read looks at the file afresh.
    struct Forget
    {
        std::unique_ptr<Loaded> &loaded;
        ~Forget() { loaded.reset(); }
    } forget{m_loaded};

    const QFileInfo info(m_filePath);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("No se puede crear la carpeta %1.").arg(quoted(folder)));
    if (!QFileInfo(folder).isWritable())
        return fail(QStringLiteral("No se puede escribir en la carpeta %1.").arg(quoted(folder)));

    // Held from the reading of the file to its replacement, so that what another running copy
    // stores meanwhile is read before this copy writes, not written over.
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (const QString why = takeLock(lock, m_filePath); !why.isEmpty())
        return fail(why);

    const Loaded &file = current();
    std::vector<std::pair<QString, QString>> values = given;
    for (const auto &[key, text] : ifAbsent) {
        if (!file.byFoldedName.contains(folded(canonicalPath(key))))
            values.emplace_back(key, text);
    }
    switch (file.state) {
    case FileState::DanglingLink:
        // Writing would replace the link, which points where the user chose.
        return fail(QStringLiteral("El archivo es un enlace simbólico a %1, que no existe.")
                        .arg(quoted(info.symLinkTarget())));
    case FileState::NotRegular:
        return fail(QStringLiteral("%1 no es un archivo normal (es una tubería, un dispositivo "
                                   "o un socket): ni se lee ni se escribe encima.")
                        .arg(quoted(m_filePath)));
    case FileState::Unreadable:
        // Writing would replace a file that nobody could look at first.
        return fail(QStringLiteral("No se puede leer el archivo, y no se escribe encima de lo "
                                   "que no se ha podido leer."));
    case FileState::Damaged: {
        // A copy, not a rename: until the new file is in place, the old one stays where it was.
        QByteArray damaged;
        const QString aside = freeSetAsideName(m_filePath);
        QString why;
        if (readRegularFile(m_filePath, damaged) != Opened::Read
            || !common::SaveWhole(aside, damaged, &why))
            return fail(QStringLiteral("El archivo está dañado y no se ha podido apartar como "
                                       "%1. %2")
                            .arg(quoted(aside), why)
                            .trimmed());
        m_setAsidePath = aside;
        break;
    }
    case FileState::Missing:
    case FileState::Usable: break;
    }

    // The new file is made by Qt's writer in a scratch copy of the old one, then checked and
    // put in place whole.
    Scratch scratch;
    const QString draft = scratch.freshPath();
    const QByteArray old = file.state == FileState::Usable ? file.bytes : QByteArray();
    if (!scratch.isValid() || !scratch.put(draft, old))
        return fail(QStringLiteral("No se ha podido preparar el archivo nuevo en la carpeta "
                                   "temporal %1.")
                        .arg(quoted(QDir::tempPath())));

    std::vector<QString> dropped; // names brought to the canonical spelling
    {
        QSettings ini(draft, QSettings::IniFormat);
        // Bring every spelling of the section and of each of the program's keys to the
        // canonical one, so that the file converges on one spelling; each key keeps the value
        // that reads found before. Other names are left as they are: two of them that differ
        // in letter case only are two values, and each keeps its own.
        std::vector<std::vector<QString>> spellings(std::size(allKeys));
        for (const auto &entry : file.entries) {
            if (const Key *known = knownKey(entry.first))
                spellings[std::size_t(known - allKeys)].push_back(entry.first);
        }
        for (std::size_t k = 0; k < spellings.size(); ++k) {
            const QString canonical = canonicalPath(QLatin1String(allKeys[k].name));
            // A key already spelled one way is left alone: rewriting it would put this copy's
            // reading over what another running copy may have stored since.
            if (spellings[k].empty()
                || (spellings[k].size() == 1 && spellings[k].front() == canonical))
                continue;
            const QString current = read(QLatin1String(allKeys[k].name), QString());
            for (const QString &stored : spellings[k]) {
                ini.remove(stored);
                dropped.push_back(stored);
            }
            if (!current.isNull())
                ini.setValue(canonical, current);
        }
        for (const auto &[key, text] : values)
            ini.setValue(canonicalPath(key), text);
        // Qt's writer calls a file with lines it passed over malformed even as it writes it
        // without them; what counts is what it wrote, read back below.
        ini.sync();
        if (ini.status() == QSettings::AccessError)
            return fail(QStringLiteral("El archivo no se ha podido preparar."));
    }

    QByteArray made;
    if (readRegularFile(draft, made) != Opened::Read)
        return fail(QStringLiteral("El archivo no se ha podido preparar."));
    // Read back before it goes anywhere: every value given, and every other value as it was.
    {
        const QString check = scratch.freshPath();
        if (!scratch.put(check, made))
            return fail(QStringLiteral("El archivo no se ha podido preparar."));
        const QSettings back(check, QSettings::IniFormat);
        std::optional<Entries> entries = readEntries(back);
        bool same = entries.has_value();
        QHash<QString, QString> given;
        for (const auto &[key, text] : values)
            given.insert(canonicalPath(key), text);
        for (auto it = given.cbegin(); same && it != given.cend(); ++it)
            same = asText(back.value(it.key())) == std::optional<QString>(it.value());
        const QSet<QString> gone(dropped.cbegin(), dropped.cend());
        for (const auto &[name, value] : file.entries) {
            if (!same)
                break;
            if (!gone.contains(name) && !given.contains(name))
                same = sameValue(back.value(name), value);
        }
        if (!same)
            return fail(QStringLiteral("El archivo no se ha podido preparar."));
    }

    QString why;
    if (!common::SaveWhole(m_filePath, made, &why))
        return fail(why);
    QByteArray landed;
    if (readRegularFile(m_filePath, landed) != Opened::Read || landed != made)
        return fail(QStringLiteral("El archivo no ha quedado como se escribió."));
    return true;
}

} // namespace settings
