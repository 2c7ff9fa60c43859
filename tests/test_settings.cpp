/*
 * Checks the settings store against real files on disk and, beside it, the functions that turn
 * stored texts into switches, window edges and exit values. init() gives each run of a test a new
 * temporary folder. A test of the store typically puts a hand-made Cdx.conf there, reads or writes
 * through settings::Store, and then compares the raw bytes or asks a second store what the next
 * run would see. Slots ending in _data declare columns and rows, and the slot of the same name
 * runs once for each row. The file-damage tests hold two promises together: reads give fallbacks,
 * and the original bytes are kept under another name before anything new is saved.
 */
#include "failing_save.h"
#include "file_reads.h"
#include "settings/keys.h"
#include "settings/store.h"
#include "settings_round_trip.h"
#include "settings/exit_values.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An empty result stands both for a file that cannot be opened and for one with no bytes, so
// callers compare it with contents that are not empty.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces the whole file, and the QFile closes at the end of the function, so the bytes are on
// disk before a store looks at them. A failed check here returns from this helper only: Qt Test
// marks the test as failed, but the caller goes on to its next line.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The names QSettings itself sees in the file, spellings kept apart.
QStringList storedNames(const QString &path)
{
    // A separate QSettings object reads the file without going through the store, so the test sees
    // what was really written. Names come back as section and key joined by a slash, for example
    // "Otros/x".
    QSettings ini(path, QSettings::IniFormat);
    return ini.allKeys();
}

} // namespace

// Qt Test finds the private slots through the meta-object, which is why each test has to be
// declared here under "private slots". A _data slot belongs to a test by its name alone, so the
// two must be renamed together.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void userFileFollowsXdgConfigHome();
    void userFileFallsBackToDotConfig();
    void userFileFindsNameInOtherCase();

    void missingFileGivesFallback();
    void roundTrip_data();
    void roundTrip();
    void overwriteKeepsOtherValues();
    void severalValuesInOneWrite();
    void createsConfigDirectory();

    void lettersCaseOfNames_data();
    void lettersCaseOfNames();
    void canonicalSpellingWinsOverVariant();
    void writeLeavesOneSpelling();
    void unquotedCommaReadsAsText();

    void damagedFile_data();
    void damagedFile();
    void wellFormedFileIsNotDamaged_data();
    void wellFormedFileIsNotDamaged();
    void secondDamagedFileKeepsFirstCopy();
    void unreadableFileIsNotOverwritten();
    void onlyAPlainFileIsRead_data();
    void onlyAPlainFileIsRead();
    void namesDifferingInCaseKeepTheirValues();
    void wideTextFileIsSetAsideWhole_data();
    void wideTextFileIsSetAsideWhole();
    void hugeFileIsSetAsideUnread();
    void everyValueSurvivesASave_data();
    void everyValueSurvivesASave();
    void generatedFilesSurviveASave();

    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void fileIsReadOncePerLoadAndSave();

    void staleLockDoesNotBlock_data();
    void staleLockDoesNotBlock();
    void twoWritersKeepFileWhole();
    void valuesIfAbsentKeepWhatIsStored();

    void exitStoresChangedOptions_data();
    void exitStoresChangedOptions();

    void keyDefaults_data();
    void keyDefaults();
    void computedDefault();
    void canonicalKeyName_data();
    void canonicalKeyName();

    void switchReading_data();
    void switchReading();
    void readSwitchFromStore();
    void edgeReading_data();
    void edgeReading();
    void edgeText_data();
    void edgeText();

private:
    // Held by pointer because init() replaces it before every run; destroying the old
    // QTemporaryDir removes its folder with everything the last test left in it.
    std::unique_ptr<QTemporaryDir> dir;
    // Only builds the name. The file does not exist until a test or a store creates it.
    QString path() const { return dir->filePath(QStringLiteral("Cdx.conf")); }
};

// Qt Test calls this before each test function and, where there are rows, before each row. No row
// can therefore see a file, a lock or a set-aside copy from the row before it.
void TestSettings::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The variable belongs to the whole process. It is put back before the compare, because a failing
// QCOMPARE leaves the function at once and later tests would then run with the changed value.
void TestSettings::userFileFollowsXdgConfigHome()
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir->path().toLocal8Bit());
    const QString file = settings::Store::userFilePath();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(file, dir->path() + QStringLiteral("/Cdx.conf"));
}

// With XDG_CONFIG_HOME unset, the path has to be built from HOME plus ".config". That folder is
// not created here, so the path must be given even when nothing exists there. Both variables are
// restored before the compare.
void TestSettings::userFileFallsBackToDotConfig()
{
    const QByteArray savedXdg = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", dir->path().toLocal8Bit());
    const QString file = settings::Store::userFilePath();
    qputenv("XDG_CONFIG_HOME", savedXdg);
    qputenv("HOME", savedHome);
    QCOMPARE(file, dir->path() + QStringLiteral("/.config/Cdx.conf"));
}

// Only "cdx.conf" exists, so the lookup has to return that spelling instead of the usual
// "Cdx.conf". The read then shows that the path leads to the real file: 7 comes from it, while 1
// would be the fallback.
void TestSettings::userFileFindsNameInOtherCase()
{
    putFile(dir->filePath(QStringLiteral("cdx.conf")), "[Valors]\nval1=7\n");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir->path().toLocal8Bit());
    const QString file = settings::Store::userFilePath();
    qputenv("XDG_CONFIG_HOME", saved);
    QCOMPARE(file, dir->path() + QStringLiteral("/cdx.conf"));
    QCOMPARE(settings::Store(file).read(QStringLiteral("val1"), QStringLiteral("1")),
             QStringLiteral("7"));
}

// A missing file is a normal first start: the fallback comes back and the folder stays empty.
void TestSettings::missingFileGivesFallback()
{
    const settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("1")), QStringLiteral("1"));
    QVERIFY(!QFile::exists(path())); // reading creates nothing
}

// Texts that mean something else in INI syntax if written as they are: a comma separates list
// items, a semicolon starts a comment, a leading @ marks an encoded value, and quotes and
// backslashes are part of the quoting itself. The empty text must come back empty, which is
// different from not being stored.
void TestSettings::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain number") << QStringLiteral("2,5");
    QTest::newRow("scientific under a comma") << QStringLiteral("1,50E+00");
    QTest::newRow("negative edge") << QStringLiteral("-120");
    QTest::newRow("empty text") << QString();
    QTest::newRow("lone minus") << QStringLiteral("-");
    QTest::newRow("quoted command line") << QStringLiteral("\"C:\\Tools\\calc.exe\"");
    QTest::newRow("leading at sign") << QStringLiteral("@Variant(x)");
    QTest::newRow("semicolon and equals") << QStringLiteral("a;b=c");
    QTest::newRow("accents") << QStringLiteral("Número π");
}

// Reads twice, because the two reads can fail for different reasons: the first through the store
// that wrote, which could answer from memory, the second through a new store that has only the
// file. The text "fallback" is in no row, so a lost value cannot pass as a stored one.
void TestSettings::roundTrip()
{
    QFETCH(QString, text);
    settings::Store store(path());
    QVERIFY(store.write(QStringLiteral("val1"), text));
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("fallback")), text);
    // A second store on the same file, as the next run has.
    QCOMPARE(settings::Store(path()).read(QStringLiteral("val1"), QStringLiteral("fallback")),
             text);
}

// Stores adreca, then val1 twice. The second val1 must replace the first (3 becomes 4), and
// neither write may drop adreca, which was stored by an earlier call.
void TestSettings::overwriteKeepsOtherValues()
{
    settings::Store store(path());
    QVERIFY(store.write(QStringLiteral("adreca"), QStringLiteral("kcalc")));
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("3")));
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("4")));
    QCOMPARE(store.read(QStringLiteral("val1"), QString()), QStringLiteral("4"));
    QCOMPARE(store.read(QStringLiteral("adreca"), QString()), QStringLiteral("kcalc"));
}

// The list form of write() stores three values in one call. Elev was stored before and is not in
// the list, so it must still be there afterwards: a list adds to the file and does not replace it.
void TestSettings::severalValuesInOneWrite()
{
    settings::Store store(path());
    QVERIFY(store.write(QStringLiteral("Elev"), QStringLiteral("5")));
    QVERIFY(store.write({{QStringLiteral("lft"), QStringLiteral("-120")},
                         {QStringLiteral("val1"), QStringLiteral("2")},
                         {QStringLiteral("ontop"), QStringLiteral("0")}}));
    QCOMPARE(store.read(QStringLiteral("lft"), QString()), QStringLiteral("-120"));
    QCOMPARE(store.read(QStringLiteral("val1"), QString()), QStringLiteral("2"));
    QCOMPARE(store.read(QStringLiteral("ontop"), QString()), QStringLiteral("0"));
    QCOMPARE(store.read(QStringLiteral("Elev"), QString()), QStringLiteral("5"));
}

// Neither "a" nor "a/b" exists in the new folder, so write() has to create both levels before it
// can save.
void TestSettings::createsConfigDirectory()
{
    const QString nested = dir->filePath(QStringLiteral("a/b/Cdx.conf"));
    settings::Store store(nested);
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("9")));
    QCOMPARE(settings::Store(nested).read(QStringLiteral("val1"), QString()), QStringLiteral("9"));
}

// Section and key are both matched without regard to letter case, whether the odd spelling is in
// the file or in the name asked for. The last row marks the limit: val1=5 under [Otros] belongs to
// another section, so the fallback is expected.
void TestSettings::lettersCaseOfNames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("expected");
    QTest::newRow("section written as valors")
        << QByteArray("[valors]\nadreca=\"kcalc\"\n") << QStringLiteral("adreca")
        << QStringLiteral("kcalc");
    QTest::newRow("section in capitals")
        << QByteArray("[VALORS]\nval2=0\n") << QStringLiteral("val2") << QStringLiteral("0");
    QTest::newRow("key in capitals")
        << QByteArray("[Valors]\nONTOP=0\n") << QStringLiteral("ontop") << QStringLiteral("0");
    QTest::newRow("key asked in other case")
        << QByteArray("[Valors]\nElev=4\n") << QStringLiteral("elev") << QStringLiteral("4");
    QTest::newRow("other section is not ours")
        << QByteArray("[Otros]\nval1=5\n") << QStringLiteral("val1") << QStringLiteral("fallback");
}

void TestSettings::lettersCaseOfNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, asked);
    QFETCH(QString, expected);
    // The file is written before the store is made, as it would be found at program start.
    putFile(path(), file);
    QCOMPARE(settings::Store(path()).read(asked, QStringLiteral("fallback")), expected);
}

// The variant section comes first in the file, so taking the first match would give "old". The
// name is asked for as ADRECA to show that the spelling of the question does not decide which
// entry wins.
void TestSettings::canonicalSpellingWinsOverVariant()
{
    putFile(path(), "[valors]\nadreca=old\n[Valors]\nadreca=new\n");
    QCOMPARE(settings::Store(path()).read(QStringLiteral("ADRECA"), QString()),
             QStringLiteral("new"));
}

// One write of VAL1 brings the whole section to the table spelling: the entry becomes Valors/val1,
// adreca moves from [valors] to [Valors], and VAL3 becomes val3. The section [Otros] is foreign
// and keeps its name and key.
void TestSettings::writeLeavesOneSpelling()
{
    putFile(path(), "[Valors]\nval1=2\n[valors]\nadreca=kcalc\nVAL3=abc\n[Otros]\nx=1\n");
    settings::Store store(path());
    QVERIFY(store.write(QStringLiteral("VAL1"), QStringLiteral("5")));
    QStringList names = storedNames(path());
    // Sorted so that the compare does not depend on the order in which QSettings lists the names.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Otros/x"), QStringLiteral("Valors/adreca"),
                                 QStringLiteral("Valors/val1"), QStringLiteral("Valors/val3")}));
    QCOMPARE(store.read(QStringLiteral("val1"), QString()), QStringLiteral("5"));
    QCOMPARE(store.read(QStringLiteral("adreca"), QString()), QStringLiteral("kcalc"));
    QCOMPARE(store.read(QStringLiteral("val3"), QString()), QStringLiteral("abc"));
}

// The comma is the decimal sign in some locales, so 1,5 is one number to the user and must come
// back with its comma, not as the two items 1 and 5.
void TestSettings::unquotedCommaReadsAsText()
{
    // A hand-edited file: QSettings would read this as a list of two texts.
    putFile(path(), "[Valors]\nval1=1,5\n");
    QCOMPARE(settings::Store(path()).read(QStringLiteral("val1"), QString()),
             QStringLiteral("1,5"));
}

// One bad line condemns the whole file. In the last row val1=5 is a sound line of its own, yet
// damagedFile() expects the fallback 1, because the name a//b beside it could not be written back
// unchanged.
void TestSettings::damagedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("unclosed section header") << QByteArray("[Valors\nval1=5\n");
    QTest::newRow("empty section name") << QByteArray("[]\nval1=5\n");
    // Names the reader lists but cannot look up: written back, they come out as other names.
    QTest::newRow("key ending in a slash") << QByteArray("1/=2=");
    QTest::newRow("key starting with a slash") << QByteArray("[Valors]\n/val1=5\n");
    QTest::newRow("double slash in a key") << QByteArray("[Valors]\na//b=5\nval1=5\n");
}

// Goes through the life of a damaged file: reads give fallbacks, the first save moves the old
// bytes to ".corrupt" and starts a new file, and the new file holds only what was saved.
void TestSettings::damagedFile()
{
    QFETCH(QByteArray, file);
    putFile(path(), file);
    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("1")), QStringLiteral("1"));

    QVERIFY(store.write(QStringLiteral("val2"), QStringLiteral("7")));
    QCOMPARE(store.setAsidePath(), path() + QStringLiteral(".corrupt"));
    // Compared byte for byte, since the copy is all the user has left for repairing the file by
    // hand.
    QCOMPARE(contentsOf(path() + QStringLiteral(".corrupt")), file);
    QCOMPARE(store.read(QStringLiteral("val2"), QString()), QStringLiteral("7"));
    // Asked again after the save: val1 must still give its fallback, so nothing from the damaged
    // file has slipped into the new one.
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("1")), QStringLiteral("1"));
}

// The counterpart of damagedFile_data(): odd files that must not be set aside. The column
// "expected" is what val1 reads as, and "fallback" there means that the file is accepted but holds
// no val1.
void TestSettings::wellFormedFileIsNotDamaged_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("comments and blank lines")
        << QByteArray("; mine\n\n# also\n[Valors]\n\nval1=5\n") << QStringLiteral("5");
    QTest::newRow("comment after a section header")
        << QByteArray("[Valors] ; mine\nval1=7\n") << QStringLiteral("7");
    // The carriage return belongs to the line end, so the value is 6 without a trailing control
    // character.
    QTest::newRow("windows line ends")
        << QByteArray("[Valors]\r\nval1=6\r\n") << QStringLiteral("6");
    QTest::newRow("escaped quote in a value")
        << QByteArray("[Valors]\nval1=\"a\\\"b\"\n") << QStringLiteral("a\"b");
    // A backslash at the end of a line joins it to the next one, so "ab" and "cd" make the single
    // value "abcd".
    QTest::newRow("value continued on the next line")
        << QByteArray("[Valors]\nval1=ab\\\ncd\n") << QStringLiteral("abcd");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("fallback");
    // The reader passes over what it cannot make sense of; what it did read is kept.
    QTest::newRow("line without equals sign")
        << QByteArray("[Valors]\nval1=5\ngarbage\n") << QStringLiteral("5");
    QTest::newRow("binary bytes with a zero")
        << QByteArray("[Valors]\nval1=5\n\x00\x01\x02", 19) << QStringLiteral("5");
    QTest::newRow("invalid UTF-8")
        << QByteArray("[Valors]\nval1=5\nval2=\xff\xfe\n") << QStringLiteral("5");
    // What follows the closing bracket on the header line is dropped, so the val1=5 there is never
    // read and the fallback is expected.
    QTest::newRow("text after a section header")
        << QByteArray("[Valors] val1=5\nval2=3\n") << QStringLiteral("fallback");
}

// The write matters as much as the read: a damaged file is set aside only at a save, so only after
// one can the test say that nothing was moved.
void TestSettings::wellFormedFileIsNotDamaged()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    putFile(path(), file);
    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("fallback")), expected);
    QVERIFY(store.write(QStringLiteral("val2"), QStringLiteral("1")));
    QVERIFY(store.setAsidePath().isEmpty());
    QVERIFY(!QFile::exists(path() + QStringLiteral(".corrupt")));
}

// The same store object meets two damaged files in turn, so each write has to judge what is on
// disk at that moment and not what it saw earlier. The second copy gets the ending ".corrupt.2"
// because ".corrupt" is taken, and setAsidePath() names the latest copy.
void TestSettings::secondDamagedFileKeepsFirstCopy()
{
    settings::Store store(path());
    putFile(path(), "[first");
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("1")));
    putFile(path(), "[second");
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("1")));
    QCOMPARE(store.setAsidePath(), path() + QStringLiteral(".corrupt.2"));
    QCOMPARE(contentsOf(path() + QStringLiteral(".corrupt")), QByteArray("[first"));
    QCOMPARE(contentsOf(path() + QStringLiteral(".corrupt.2")), QByteArray("[second"));
}

void TestSettings::unreadableFileIsNotOverwritten()
{
    // A directory where the file should be: it cannot be read, so it is left as it is.
    QVERIFY(QDir().mkpath(path()));
    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("1")), QStringLiteral("1"));
    // Something that cannot be read differs from something damaged: the save is refused and
    // returns false, and the directory is not moved out of the way.
    QVERIFY(!store.write(QStringLiteral("val1"), QStringLiteral("2")));
    QVERIFY(QFileInfo(path()).isDir());
}

// Three things that have a name in the folder but are not ordinary files. The column tells the
// test which one to create at the settings path.
void TestSettings::onlyAPlainFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("link to a device that never ends") << "device";
}

// A pipe would make the program wait for a writer for ever, /dev/zero would be read for ever:
// neither is opened, reads give their fallbacks, and a save says why it does not write.
void TestSettings::onlyAPlainFileIsRead()
{
    QFETCH(QString, kind);
    // The system calls below need the name as bytes in the file system's encoding, not as a
    // QString.
    const QByteArray name = QFile::encodeName(path());
    // Stays -1 for the rows without a socket, which tells the end of the test that there is
    // nothing to close.
    int listening = -1;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("socket")) {
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listening >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less, so that a zero byte remains after the name; the structure was cleared
        // above and the copy leaves the rest as zeros. The path of the temporary folder counts
        // here, so a very long one fails this check.
        QVERIFY(size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // Binding is what creates the socket's entry in the folder; nothing ever listens or
        // connects.
        QCOMPARE(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path()));
    }
    FileOpens opens(path());
    QVERIFY(opens.isValid());
    // The count is thrown away here, so that the one compared at the end covers the store's work
    // and not the set-up.
    opens.take();

    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("fallback")),
             QStringLiteral("fallback"));
    // The fallback alone would look the same as for a missing file, so the store also has to say
    // what was wrong with this one.
    QVERIFY2(store.readProblem().contains(QStringLiteral("no es un archivo normal")),
             qPrintable(store.readProblem()));
    QVERIFY(!store.write(QStringLiteral("val1"), QStringLiteral("2")));
    QVERIFY2(store.failureReason().contains(QStringLiteral("no es un archivo normal")),
             qPrintable(store.failureReason()));
    // Zero after both a read and a write: the store must find out what kind of file it is without
    // opening it, since opening the pipe could already block.
    QCOMPARE(opens.take(), 0);
    struct stat status;
    // lstat looks at the entry itself. With stat the link would be followed and the device behind
    // it reported, and the last case could not tell that the link is still there.
    QCOMPARE(::lstat(name.constData(), &status), 0);
    QVERIFY(kind == QLatin1String("fifo")     ? S_ISFIFO(status.st_mode)
            : kind == QLatin1String("socket") ? S_ISSOCK(status.st_mode)
                                              : S_ISLNK(status.st_mode));
    if (listening >= 0)
        ::close(listening);
}

// Names that are not the program's own are two values when they differ in letter case only;
// a save keeps each, and each reads under its own spelling as before.
void TestSettings::namesDifferingInCaseKeepTheirValues()
{
    // Three separate values: sial and Sial in the canonical section, and a second sial in the
    // variant section. Merging names by case, as is done for the program's own keys, would lose
    // some of them.
    putFile(path(), "[Valors]\nsial=0\nSial=1\n[valors]\nsial=2\n");
    settings::Store store(path());
    const QStringList spellings{QStringLiteral("sial"), QStringLiteral("Sial"),
                                QStringLiteral("SIAL")};
    // Remembers what each spelling gave before the save. The first two match an entry exactly and
    // are pinned to 0 and 1. SIAL matches none exactly, so the test only asks that its answer
    // stays the same, whatever it is.
    QStringList before;
    for (const QString &key : spellings)
        before << store.read(key, QStringLiteral("fallback"));
    QCOMPARE(before.mid(0, 2), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    // Storing an unrelated key makes the store write the file again, and that is the moment at
    // which the similar names could collapse into one.
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("9")));
    QVERIFY(store.setAsidePath().isEmpty());
    const settings::Store next(path());
    for (qsizetype i = 0; i < spellings.size(); ++i)
        QCOMPARE(next.read(spellings.at(i), QStringLiteral("fallback")), before.at(i));
    QCOMPARE(next.read(QStringLiteral("val1"), QString()), QStringLiteral("9"));
}

// The same two settings as an editor could save them in UTF-16, with and without the mark in
// front. A zero byte alone does not make a file damaged, as the row "binary bytes with a zero"
// above shows; here every character has one.
void TestSettings::wideTextFileIsSetAsideWhole_data()
{
    QTest::addColumn<QByteArray>("file");
    const QString text = QStringLiteral("[Valors]\nval1=5\nval2=3\n");
    // Takes the memory of the QString as it is, two bytes for each character, which is
    // little-endian order on a little-endian machine. The loop below swaps each pair for the other
    // order: "[" is 5B 00 here and 00 5B there.
    const QByteArray utf16le(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray utf16be;
    for (qsizetype i = 0; i < utf16le.size(); i += 2)
        utf16be.append(utf16le.at(i + 1)).append(utf16le.at(i));
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE") + utf16le;
    QTest::newRow("UTF-16 big-endian with its mark") << QByteArray("\xFE\xFF") + utf16be;
    QTest::newRow("UTF-16 without a mark") << utf16le;
}

// A file a text editor wrote in UTF-16 would read as names of every other byte; it is set
// aside as it was, never written back mangled.
void TestSettings::wideTextFileIsSetAsideWhole()
{
    QFETCH(QByteArray, file);
    putFile(path(), file);
    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("fallback")),
             QStringLiteral("fallback"));
    QVERIFY(store.write(QStringLiteral("val4"), QStringLiteral("1")));
    QCOMPARE(store.setAsidePath(), path() + QStringLiteral(".corrupt"));
    QCOMPARE(contentsOf(path() + QStringLiteral(".corrupt")), file);
    // Only the new value is in the new file; val1 and val2 stay in the copy. The exact bytes also
    // show that the new file is plain one-byte text.
    QCOMPARE(contentsOf(path()), QByteArray("[Valors]\nval4=1\n"));
}

// A file of many megabytes is none of the program's: reading it would hold up every start.
// It counts as damaged and is set aside whole at the first save.
void TestSettings::hugeFileIsSetAsideUnread()
{
    // The file starts with a valid val1=5, so if the store did read it, the test would get 5 and
    // not the fallback.
    QByteArray file("[Valors]\nval1=5\n");
    // 8 shifted left by 20 is 8388608 bytes. The loop runs while the size is at or below that, so
    // the file ends between 1 byte and one comment line above it.
    while (file.size() <= (qint64(8) << 20))
        file += "; a comment line of the kind that makes a file long, here a very long one\n";
    putFile(path(), file);
    FileOpens opens(path());
    QVERIFY(opens.isValid());
    opens.take();
    settings::Store store(path());
    QCOMPARE(store.read(QStringLiteral("val1"), QStringLiteral("fallback")),
             QStringLiteral("fallback"));
    // The fallback was given without opening the file, so its size alone has to be enough to
    // refuse it. The count is taken before the save, which is not held to zero here.
    QCOMPARE(opens.take(), 0);
    QVERIFY(store.write(QStringLiteral("val2"), QStringLiteral("4")));
    QCOMPARE(store.setAsidePath(), path() + QStringLiteral(".corrupt"));
    QCOMPARE(contentsOf(store.setAsidePath()), file);
    QCOMPARE(contentsOf(path()), QByteArray("[Valors]\nval2=4\n"));
}

// Rows with a zero byte inside need an explicit length. In the row with the NUL the header line
// has 9 bytes, the text up to the 3 has 10, the zeros 3 and the rest 5, which makes 27; after an
// edit to the text the number must be counted again.
void TestSettings::everyValueSurvivesASave_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each a whole file that once lost its values after one save.
    QTest::newRow("key ending in a slash") << QByteArray("1/=2=");
    QTest::newRow("comment ending in a backslash")
        << QByteArray("[Valors]\n; note\\\nval2=3\nval3=4\n");
    QTest::newRow("comment ending in a backslash, alone") << QByteArray(";\\");
    QTest::newRow("lone backslash continuation") << QByteArray("\\");
    // The file ends right after the backslash, so there is no next line to join to val2.
    QTest::newRow("continuation at the end") << QByteArray("[Valors]\nval2=3\\");
    QTest::newRow("carriage return inside a line") << QByteArray("[Valors]\nval2=a\rb=c\n");
    QTest::newRow("carriage return in a key") << QByteArray("va\rl2=3");
    QTest::newRow("backslash before a vertical tab") << QByteArray("val2=\\\v");
    QTest::newRow("backslash before a vertical tab in our section")
        << QByteArray("[Valors]\nval2=x\\\vy\nval3=1\n");
    // Mixes what a save treats differently: a variant section and key that get the table spelling,
    // a comma that makes a list, and a foreign section whose value looks like an encoded variant.
    QTest::newRow("case variants and other sections")
        << QByteArray("[valors]\nADRECA=\"a b\"\n[Valors]\nval2=1,5\n[Otros]\nx=@Variant(y)\n");
    QTest::newRow("unterminated quote") << QByteArray("[Valors]\nval2=\"5\nval3=3\n");
    // In the file this is a quoted value with a hexadecimal escape, a tab escape and an escaped
    // backslash; the doubled backslashes are only C++ spelling.
    QTest::newRow("escapes in a value") << QByteArray("[Valors]\nval2=\"\\x3c0\\t\\\\\"\n");
    // The smallest files of each kind whose keyless line came back after a save as a line
    // with an empty name, so that the next load found the file damaged and showed defaults.
    QTest::newRow("comment ending in a backslash, then a keyless line") << QByteArray(";\\\n=");
    QTest::newRow("lone backslash continued over a carriage return") << QByteArray("\\\r=");
    QTest::newRow("carriage return inside a line, then a keyless part") << QByteArray("1\r=");
    QTest::newRow("backslash before a vertical tab, then a keyless part") << QByteArray("\\\v=");
    // A list whose first item Qt writes back marked "@String(...)", which it then reads as a
    // list of variants rather than of texts: the same texts.
    QTest::newRow("list with a NUL in its first item")
        << QByteArray("[valors]\ne otval2=3\0\0\0>1,5\n", 27);
    QTest::newRow("list whose first item starts with @") << QByteArray("A=@ByteArray(x)2,5\n");
}

// Load, save, load: a value the store read before the save reads the same after it, and a
// file it could not keep so was set aside whole first.
void TestSettings::everyValueSurvivesASave()
{
    QFETCH(QByteArray, file);
    // The load, the save and the second load happen inside the helper. It returns an empty text
    // when every value held, otherwise a description that becomes the failure message.
    const QString broken = roundtrip::firstBreak(path(), file);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

// Files made of the lines INI files are made of, with the characters that have a meaning in
// them stuck in at random.
void TestSettings::generatedFilesSurviveASave()
{
    // Beside the three spellings of the own section there are foreign ones and awkward ones: an
    // empty name, a name with a slash, one with a backslash and one with a bracket of its own.
    static const char *const sections[] = {"Valors", "valors",   "VALORS",   "Otros",
                                           "1",      "General",  "%General", "a/b",
                                           "",       "Val\\ors", "Valors ]"};
    // Ordinary keys come first, then names that are hard to write back: a trailing slash, a lone
    // slash, an empty name, a space, a percent code and a backslash.
    static const char *const keys[] = {"val1", "val2",   "VAL3", "adreca", "Elev", "lft",
                                       "x",    "a/b",    "1/",   "/",      "",     " ",
                                       "%41",  "v\\al4", "ñ",    "val2;"};
    static const char *const pieces[] = {
        "=",
        "\"",
        "\\",
        "\\\\",
        ";",
        "#",
        ",",
        ", ",
        "@",
        "@Variant(",
        "@ByteArray(x)",
        ")",
        "%",
        "\\x41",
        "\\0",
        "\\n",
        "\\t",
        " ",
        "\t",
        "\r",
        "\v",
        "\f",
        "\x01",
        "π",
        "ñ",
        "\xff",
        "1",
        "-",
        "2,5",
        "1E+3",
        "[",
        "]",
        "2=",
        "\\\n",
        "\\\r\n",
    };
    // The plain newline is listed three times so that it is drawn in 3 of 7 cases and most files
    // keep some structure. The empty entry lets the next line run on from this one, and the
    // backslash with a newline turns it into a continuation.
    static const char *const lineEnds[] = {"\n", "\n", "\n", "\r\n", "\r", "\\\n", ""};
    // The table is taken by reference so that it remains an array and sizeof gives its whole size;
    // passed as a pointer, the division would no longer give the number of entries. bounded(n)
    // returns 0 to n - 1, so the index always fits.
    const auto pick = [](QRandomGenerator &random, const auto &from) {
        return from[random.bounded(int(sizeof from / sizeof *from))];
    };
    // Fixed, so every run makes the same 500 files and a failing number can be looked up again.
    // The draws form one sequence: adding an entry to a table or one more call to the generator
    // changes the files from there on.
    const quint32 seed = 20261222u;
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    for (int n = 0; n < 500; ++n) {
        QByteArray file;
        // The upper limit is not included, so a file has 1 to 6 lines.
        const int lines = random.bounded(1, 7);
        for (int line = 0; line < lines; ++line) {
            // A number from 0 to 9 picks the sort of line: 0 and 1 give a section header, 2 to 7 a
            // key with a value, 8 a comment, and 9 a line of loose pieces.
            const int kind = random.bounded(10);
            if (kind < 2) {
                file += QByteArray("[") + pick(random, sections) + "]";
            } else if (kind < 8) {
                file += pick(random, keys);
                // One key in four gets a special piece stuck to its end, so that escapes and
                // brackets also occur inside names.
                if (random.bounded(4) == 0)
                    file += pick(random, pieces);
                file += '=';
                // Zero to three parts, each a special piece or a key name with equal chance. With
                // zero parts the value is empty.
                for (int i = random.bounded(4); i > 0; --i)
                    file += random.bounded(2) ? pick(random, pieces) : pick(random, keys);
            } else if (kind < 9) {
                file += random.bounded(2) ? ";" : "#";
                for (int i = random.bounded(3); i > 0; --i)
                    file += pick(random, pieces);
            } else {
                for (int i = random.bounded(1, 4); i > 0; --i)
                    file += pick(random, pieces);
            }
            file += pick(random, lineEnds);
        }
        // A file name of its own each time: Qt remembers what it read by name, size and time.
        const QString name = dir->filePath(QStringLiteral("Cdx%1.conf").arg(n));
        const QString broken = roundtrip::firstBreak(name, file);
        // The file goes into the message percent-encoded, so control characters show and the bytes
        // can be rebuilt. That text and the reason are filled in by one arg() call with two texts:
        // in a second call, a code such as %10 in the first text would be taken for a place to
        // fill.
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("file %1 %2: %3")
                                .arg(n)
                                .arg(QString::fromLatin1(file.toPercentEncoding()), broken)));
    }
}

// The helper has to run first. It must declare the two columns, as nothing here does, and the row
// added below only fills them: the situation, and a part of the reason the user should see.
void TestSettings::failedSaveSaysWhy_data()
{
    addFailingSaveRows();
    QTest::newRow("folder cannot be created")
        << QStringLiteral("no folder") << QStringLiteral("carpeta");
}

// Nothing is stored, what was there stays as it was, and the store says why in words for the
// user.
void TestSettings::failedSaveSaysWhy()
{
    QFETCH(QString, situation);
    QFETCH(QString, reasonPart);
    const QByteArray before("[Valors]\nval1=3\n");
    putFile(path(), before);
    QString file = path();
    // Optional for two reasons: the row "no folder" needs no helper, and the others must end their
    // situation at a chosen point, before the checks, by calling reset().
    std::optional<FailingSave> failing;
    if (situation == QLatin1String("no folder")) {
        // The parent of this path is the plain file just written, so no directory of that name can
        // be made.
        file = dir->filePath(QStringLiteral("Cdx.conf/Cdx.conf")); // under a plain file
    } else {
        failing.emplace(situation, file, dir->path());
        // Not every machine lets the test set up every situation. Such a row is skipped with its
        // reason and not counted as a failure.
        if (!failing->skipReason().isEmpty())
            QSKIP(qPrintable(failing->skipReason()));
        QVERIFY(failing->isReady());
    }

    settings::Store store(file);
    // Kept in a variable and checked after reset(), so that the folder is first looked at as the
    // failed save left it.
    const bool stored = store.write(QStringLiteral("val1"), QStringLiteral("9"));
    // Looked at while the situation holds: a file system of the row's own is still mounted.
    const QByteArray after = contentsOf(path());
    // Lists hidden files too, as a temporary file may have a name starting with a dot. The two
    // names removed below can be there without being a half-written save: "relleno", and the lock
    // file beside the settings.
    QStringList left = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("relleno"));
    left.removeAll(QStringLiteral("Cdx.conf.lock"));
    failing.reset();
    QVERIFY(!stored);
    // Nothing half written is left behind.
    if (situation != QLatin1String("link") && situation != QLatin1String("no folder"))
        QCOMPARE(left, QStringList{QStringLiteral("Cdx.conf")});
    QVERIFY2(store.failureReason().contains(reasonPart), qPrintable(store.failureReason()));
    // For a link the check is that it is still a link and was not replaced by a file, and that
    // nothing named "gone" has appeared in the folder. The other rows compare the contents of the
    // settings file, which must be unchanged.
    if (situation == QLatin1String("link")) {
        QVERIFY(QFileInfo(file).isSymLink());
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("gone"))));
    } else {
        QCOMPARE(after, before);
    }
}

// Start-up reads every value, the exit command stores twelve: one opening of the file each,
// however many values there are and however long the file is.
void TestSettings::fileIsReadOncePerLoadAndSave()
{
    QByteArray file("[Valors]\nval1=2\nval2=3\nadreca=kcalc\n");
    for (int i = 0; i < 2000; ++i)
        file += "; a comment line of the kind that makes a file long\n";
    putFile(path(), file);
    FileOpens opens(path());
    QVERIFY(opens.isValid());
    opens.take();

    settings::Store store(path());
    // Reads through the key table as start-up does. The positions checked below tie the test to
    // the order of allKeys: val1 is at index 2 and adreca at index 12, so moving entries in the
    // table means changing these numbers.
    QStringList read;
    for (const settings::Key &key : settings::allKeys)
        read << settings::read(store, key, QStringLiteral("computed"));
    QCOMPARE(read.at(2), QStringLiteral("2"));
    QCOMPARE(read.at(12), QStringLiteral("kcalc"));
    // One opening for the whole loop, so the store has to keep what it read and may not go back to
    // the file for each key.
    QCOMPARE(opens.take(), 1);

    std::vector<std::pair<QString, QString>> values;
    for (const settings::Key &key : settings::allKeys)
        values.emplace_back(QString::fromLatin1(key.name), QStringLiteral("1"));
    QVERIFY(store.write(values));
    // At most one and not exactly one: a save that gets by without reading the file again also
    // passes. The take() above has already removed the opening made by the load.
    QVERIFY2(opens.take() <= 1, "the save read the file more than once");
    QCOMPARE(settings::Store(path()).read(QStringLiteral("val1"), QString()), QStringLiteral("1"));
}

// Three files that look like a lock but have no living owner. The first has the layout QLockFile
// writes: process number, program name and host name. Its number is higher than any Linux gives
// out.
void TestSettings::staleLockDoesNotBlock_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::newRow("lock of a process that ended") << QByteArray("999999999\nCdx\nlocalhost\n");
    QTest::newRow("foreign text in the lock") << QByteArray("not a lock file");
    QTest::newRow("empty lock file") << QByteArray();
}

void TestSettings::staleLockDoesNotBlock()
{
    QFETCH(QByteArray, lock);
    // Put in place before the store exists, as a program that crashed would have left it.
    putFile(path() + QStringLiteral(".lock"), lock);
    settings::Store store(path());
    // Times the write alone. The limit below leaves room for a slow machine but is far under the
    // wait named there.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(store.write(QStringLiteral("val1"), QStringLiteral("8")));
    // QSettings alone would wait 30 s for such a lock.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(store.read(QStringLiteral("val1"), QString()), QStringLiteral("8"));
}

void TestSettings::twoWritersKeepFileWhole()
{
    // Two running copies of the program: both read, then each stores its state.
    settings::Store first(path());
    settings::Store second(path());
    QVERIFY(first.write(QStringLiteral("adreca"), QStringLiteral("kcalc")));
    QVERIFY(first.write({{QStringLiteral("val1"), QStringLiteral("1")},
                         {QStringLiteral("val2"), QStringLiteral("2")}}));
    // This store was made before the first one wrote anything. Its save must build on the file as
    // it is now: val1 and val2 become 5 and 6, and adreca, which it never stored, has to survive.
    // Writing back only what it knew from the start would drop adreca.
    QVERIFY(second.write({{QStringLiteral("val1"), QStringLiteral("5")},
                          {QStringLiteral("val2"), QStringLiteral("6")}}));
    const settings::Store next(path());
    QCOMPARE(next.read(QStringLiteral("val1"), QString()), QStringLiteral("5"));
    QCOMPARE(next.read(QStringLiteral("val2"), QString()), QStringLiteral("6"));
    QCOMPARE(next.read(QStringLiteral("adreca"), QString()), QStringLiteral("kcalc"));
    QVERIFY(!QFile::exists(path() + QStringLiteral(".corrupt")));
}

// Each character of "known" and "now" is one option in the order given beside the column. From
// 110110 to 111110 only the third differs, so nota=1 moves to "always" and the other five stay in
// "ifAbsent". From 110110 to 010100 the first and fifth differ, giving ontop=0 and simplireal=0.
void TestSettings::exitStoresChangedOptions_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("known"); // ontop sieg nota simpli simplireal avan, as 0 and 1
    QTest::addColumn<QString>("now");
    QTest::addColumn<QStringList>("always"); // key=text, in order
    QTest::addColumn<QStringList>("ifAbsent");
    // The place is expected in the first two rows only; the minimised row leaves it out, since the
    // window has no useful position then. The empty val3 stays in the list, because an emptied box
    // is a value to store.
    const QStringList place{"lft=15", "tp=30"};
    const QStringList boxes{"val1=1", "val2=-2", "val3=", "val4=0"};
    QTest::newRow("nothing changed")
        << false << "110110"
        << "110110" << place + boxes
        << QStringList{"ontop=1", "sieg=1", "nota=0", "simpli=1", "simplireal=1", "avan=0"};
    QTest::newRow("scientific notation switched on")
        << false << "110110"
        << "111110" << place + boxes + QStringList{"nota=1"}
        << QStringList{"ontop=1", "sieg=1", "simpli=1", "simplireal=1", "avan=0"};
    QTest::newRow("two switched off, minimised")
        << true << "110110"
        << "010100" << boxes + QStringList{"ontop=0", "simplireal=0"}
        << QStringList{"sieg=1", "nota=0", "simpli=1", "avan=0"};
}

// The exit command stores the place, the boxes and what this copy changed; the options it did
// not change go only where nothing is stored for them yet.
void TestSettings::exitStoresChangedOptions()
{
    QFETCH(bool, minimised);
    QFETCH(QString, known);
    QFETCH(QString, now);
    QFETCH(QStringList, always);
    QFETCH(QStringList, ifAbsent);
    settings::ExitState state;
    // When minimised, left and top are not set at all, and that absence is what keeps lft and tp
    // out of the result.
    if (!minimised) {
        state.left = QStringLiteral("15");
        state.top = QStringLiteral("30");
    }
    state.coefficients = {QStringLiteral("1"), QStringLiteral("-2"), QString(),
                          QStringLiteral("0")};
    settings::OptionStates before{};
    // Position i in the text is index i in both arrays, so the order of the letters has to match
    // the order of the options in the settings code.
    for (int i = 0; i < 6; ++i) {
        before[std::size_t(i)] = known.at(i) == QLatin1Char('1');
        state.options[std::size_t(i)] = now.at(i) == QLatin1Char('1');
    }
    const settings::ExitValues values = settings::exitValues(state, before);
    // Turns pairs into "key=text" lines, so one compare covers names, texts and order, and a
    // failure prints something readable.
    const auto texts = [](const std::vector<std::pair<QString, QString>> &list) {
        QStringList out;
        for (const auto &[key, text] : list)
            out << key + QLatin1Char('=') + text;
        return out;
    };
    QCOMPARE(texts(values.values), always);
    QCOMPARE(texts(values.ifAbsent), ifAbsent);
}

// Another copy stored "nota" (in another spelling) after this one read the file: a value given
// only for where nothing is stored does not undo it, and goes where nothing was.
void TestSettings::valuesIfAbsentKeepWhatIsStored()
{
    putFile(path(), "[Valors]\nval1=2\n");
    settings::Store store(path());
    // This read makes the store see the file while it has no nota yet, so what it remembers is out
    // of date as soon as the other store writes.
    QCOMPARE(store.read(QStringLiteral("nota"), QStringLiteral("missing")),
             QStringLiteral("missing"));
    QVERIFY(settings::Store(path()).write(QStringLiteral("NOTA"), QStringLiteral("1")));
    // The first list is always stored, the second only where the file has no value. The file
    // already has nota=1, so the 0 is dropped; avan is absent, so its 0 goes in. The check has to
    // use the file as it is at the save and ignore letter case.
    QVERIFY(store.write({{QStringLiteral("val1"), QStringLiteral("4")}},
                        {{QStringLiteral("nota"), QStringLiteral("0")},
                         {QStringLiteral("avan"), QStringLiteral("0")}}));
    const settings::Store next(path());
    QCOMPARE(next.read(QStringLiteral("val1"), QString()), QStringLiteral("4"));
    QCOMPARE(next.read(QStringLiteral("nota"), QString()), QStringLiteral("1"));
    QCOMPARE(next.read(QStringLiteral("avan"), QString()), QStringLiteral("0"));
}

// These values are what a user without a settings file starts with, written out by hand so that a
// change in the key table shows up here.
void TestSettings::keyDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("val1 is 1") << QStringLiteral("val1") << QStringLiteral("1");
    QTest::newRow("val2 is 1") << QStringLiteral("val2") << QStringLiteral("1");
    QTest::newRow("val3 is 0") << QStringLiteral("val3") << QStringLiteral("0");
    QTest::newRow("val4 is 0") << QStringLiteral("val4") << QStringLiteral("0");
    QTest::newRow("ontop is 1") << QStringLiteral("ontop") << QStringLiteral("1");
    QTest::newRow("sieg is 1") << QStringLiteral("sieg") << QStringLiteral("1");
    QTest::newRow("nota is 0") << QStringLiteral("nota") << QStringLiteral("0");
    QTest::newRow("simpli is 1") << QStringLiteral("simpli") << QStringLiteral("1");
    QTest::newRow("simplireal is 1") << QStringLiteral("simplireal") << QStringLiteral("1");
    QTest::newRow("avan is 0") << QStringLiteral("avan") << QStringLiteral("0");
    QTest::newRow("Elev is 3") << QStringLiteral("Elev") << QStringLiteral("3");
}

// No file is created, so each read falls through to the default in the key table. The loop returns
// at the first match; reaching its end means that the name in the row is missing from the table,
// which must fail and not pass unnoticed.
void TestSettings::keyDefaults()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const settings::Store store(path());
    for (const settings::Key &k : settings::allKeys) {
        if (key == QLatin1String(k.name)) {
            QCOMPARE(settings::read(store, k), expected);
            return;
        }
    }
    QFAIL("key not in the table");
}

// For Left and Adreca the default comes from the caller, here 14400 and "galculator", because it
// is worked out at run time. Once a value is stored it wins over the same argument: the last read
// gives -120.
void TestSettings::computedDefault()
{
    settings::Store store(path());
    QCOMPARE(settings::read(store, settings::Left, QStringLiteral("14400")),
             QStringLiteral("14400"));
    QCOMPARE(settings::read(store, settings::Adreca, QStringLiteral("galculator")),
             QStringLiteral("galculator"));
    QVERIFY(settings::write(store, settings::Left, QStringLiteral("-120")));
    QCOMPARE(settings::read(store, settings::Left, QStringLiteral("14400")),
             QStringLiteral("-120"));
}

// The table spelling wins whatever the case of the input, so "elev" gives "Elev" and "SIMPLIREAL"
// gives "simplireal". A name not in the table comes back unchanged and is neither refused nor
// folded.
void TestSettings::canonicalKeyName_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("table spelling") << QStringLiteral("Elev") << QStringLiteral("Elev");
    QTest::newRow("lower case") << QStringLiteral("elev") << QStringLiteral("Elev");
    QTest::newRow("upper case") << QStringLiteral("SIMPLIREAL") << QStringLiteral("simplireal");
    QTest::newRow("unknown key as given") << QStringLiteral("Otro") << QStringLiteral("Otro");
}

void TestSettings::canonicalKeyName()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QCOMPARE(settings::canonicalKeyName(given), expected);
}

// Only a number that rounds to 1 is on; other numbers are off, and text that is not a 16-bit
// number gives the default. In the rows with a readable number the default is the opposite of the
// expected result, so falling back by mistake cannot pass.
void TestSettings::switchReading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultOn");
    QTest::addColumn<bool>("expected");
    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    QTest::newRow("1 is on") << es << QStringLiteral("1") << false << true;
    QTest::newRow("0 is off") << es << QStringLiteral("0") << true << false;
    QTest::newRow("2 is off") << es << QStringLiteral("2") << true << false;
    QTest::newRow("-1 is off") << es << QStringLiteral("-1") << true << false;
    QTest::newRow("x gives the default on") << es << QStringLiteral("x") << true << true;
    QTest::newRow("x gives the default off") << es << QStringLiteral("x") << false << false;
    QTest::newRow("empty gives the default") << en << QString() << true << true;
    QTest::newRow("beyond 16 bits gives the default")
        << en << QStringLiteral("70000") << true << true;
    QTest::newRow("1,0 under a comma is 1") << es << QStringLiteral("1,0") << false << true;
    QTest::newRow("1.0 under a point is 1") << en << QStringLiteral("1.0") << false << true;
    QTest::newRow("0,6 rounds to 1") << es << QStringLiteral("0,6") << false << true;
    // Halves go to the even neighbour: 0,5 becomes 0 and is off, where rounding halves up would
    // give 1 and on. In the next row 1,5 becomes 2 and is off, while cutting off the decimals
    // would give 1.
    QTest::newRow("0,5 rounds to even 0") << es << QStringLiteral("0,5") << true << false;
    QTest::newRow("1,5 rounds to even 2") << es << QStringLiteral("1,5") << true << false;
    QTest::newRow("1E0 is 1") << en << QStringLiteral("1E0") << false << true;
}

void TestSettings::switchReading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, defaultOn);
    QFETCH(bool, expected);
    // switchIsOn() takes the default from the key, so the row picks a key that has the one it
    // needs: OnTop has 1 and Nota has 0.
    const settings::Key key = defaultOn ? settings::OnTop : settings::Nota;
    QCOMPARE(settings::switchIsOn(text, key, QLocale(locale)), expected);
}

// With nothing stored the two switches follow their defaults. Then ontop=2 must read as off
// although its default is on, since a readable number other than 1 counts as an answer. Avan is
// stored through switchText(), which shows that the written form is understood on reading.
void TestSettings::readSwitchFromStore()
{
    settings::Store store(path());
    const QLocale es(QStringLiteral("es_ES"));
    QVERIFY(settings::readSwitch(store, settings::OnTop, es)); // default 1
    QVERIFY(!settings::readSwitch(store, settings::Avan, es)); // default 0
    QVERIFY(store.write({{QStringLiteral("ontop"), QStringLiteral("2")},
                         {QStringLiteral("avan"), settings::switchText(true)}}));
    QVERIFY(!settings::readSwitch(store, settings::OnTop, es));
    QVERIFY(settings::readSwitch(store, settings::Avan, es));
    QCOMPARE(settings::switchText(false), QStringLiteral("0"));
}

void TestSettings::edgeReading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("expected");
    const QString es = QStringLiteral("es_ES");
    const QString en = QStringLiteral("en_US");
    QTest::newRow("negative edge") << es << QStringLiteral("-120") << true << -120;
    QTest::newRow("largest 16-bit value") << es << QStringLiteral("32767") << true << 32767;
    QTest::newRow("smallest 16-bit value") << en << QStringLiteral("-32768") << true << -32768;
    QTest::newRow("one beyond is unreadable") << es << QStringLiteral("32768") << false << 0;
    QTest::newRow("letters are unreadable") << es << QStringLiteral("abc") << false << 0;
    QTest::newRow("empty is unreadable") << en << QString() << false << 0;
    QTest::newRow("12,5 under a comma rounds to even")
        << es << QStringLiteral("12,5") << true << 12;
    QTest::newRow("13.5 under a point rounds to even")
        << en << QStringLiteral("13.5") << true << 14;
}

void TestSettings::edgeReading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, readable);
    QFETCH(int, expected);
    const std::optional<qint16> edge = settings::edgeFrom(text, QLocale(locale));
    QCOMPARE(edge.has_value(), readable);
    // The number is compared only when there is one; the 0 in the unreadable rows just fills the
    // column.
    if (readable)
        QCOMPARE(int(*edge), expected);
}

// The text must be one that can be read back as a number, so 14400 is written without the
// separator that en_US would normally put after the 14.
void TestSettings::edgeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative under a comma")
        << QStringLiteral("es_ES") << -120 << QStringLiteral("-120");
    QTest::newRow("no grouping under a point")
        << QStringLiteral("en_US") << 14400 << QStringLiteral("14400");
    QTest::newRow("zero") << QStringLiteral("es_ES") << 0 << QStringLiteral("0");
}

void TestSettings::edgeText()
{
    QFETCH(QString, locale);
    QFETCH(int, twips);
    QFETCH(QString, expected);
    QCOMPARE(settings::edgeText(twips, QLocale(locale)), expected);
}

// Makes a main() with a QCoreApplication and no windows, so the tests run without a display. The
// .moc file has to be included at the end because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
