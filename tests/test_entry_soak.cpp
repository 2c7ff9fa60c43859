#include "entry_soak.h"

// Random keys, caret moves, selections and pastes into the live window, and in the longest run
// also the X label, F5 and the menu commands. Each run is reproducible from its seed, which it
// prints; CUADRIX_SOAK_SEED replaces the built-in seeds.
namespace {

// Feeds the three _data functions. A seed from the environment replaces the whole list, so each
// test then runs a single row with it. An empty variable counts as unset, because qgetenv returns
// an empty array for both.
QList<quint32> seeds(QList<quint32> builtIn)
{
    const QByteArray given = qgetenv("CUADRIX_SOAK_SEED");
    if (given.isEmpty())
        return builtIn;
    // toUInt reports failure through ok and returns 0, and 0 is itself a valid seed, so the flag
    // has to be asked. Letters, a minus sign or a value above 4294967295 end the process here
    // instead of running quietly as seed 0.
    bool ok = false;
    const quint32 seed = given.toUInt(&ok);
    if (!ok)
        qFatal("CUADRIX_SOAK_SEED must be a whole number, not %s", given.constData());
    return {seed};
}

} // namespace

class TestEntrySoak : public QObject
{
    Q_OBJECT

private slots:
    void typingKeepsNumbersOrBeginnings_data();
    void typingKeepsNumbersOrBeginnings();
    void pastesAndDeletionsAreRepaired_data();
    void pastesAndDeletionsAreRepaired();
    void everythingAtOnce_data();
    void everythingAtOnce();

private:
    // A failed check returns from run() but not from its caller, so the test functions do nothing
    // after calling it.
    void run(quint32 seed, Soak::Mode mode, int steps);
};

void TestEntrySoak::run(quint32 seed, Soak::Mode mode, int steps)
{
    // Printed before anything else happens, so that the seed is known even if the run ends in a
    // crash.
    qInfo("seed %u (rerun with CUADRIX_SOAK_SEED=%u)", seed, seed);
    // The clipboard outlives a window, so what an earlier run left on it would otherwise become
    // part of this run's starting state.
    QGuiApplication::clipboard()->clear();
    WindowFixture fixture;
    fixture.preset(QStringLiteral("sieg"), QStringLiteral("0")); // all four boxes editable
    fixture.open();
    // Declared after the fixture and so destroyed before it, which keeps the reference and the box
    // pointers valid for as long as soak exists.
    Soak soak(fixture, seed, mode);

    for (int i = 0; i < steps; ++i) {
        soak.step();
        const QString where = QStringLiteral("seed %1, step %2: ").arg(seed).arg(i);
        // Reading it also empties it, so a break is reported with the step that caused it.
        const QString pasteBreak = soak.lastPasteBreak();
        QVERIFY2(pasteBreak.isEmpty(),
                 qPrintable(where + pasteBreak + QStringLiteral("; ") + soak.history()));
        if (mode == Soak::Mode::Everything)
            continue; // the solver and the tools write boxes and show messages of their own
        const QString unknown = soak.firstUnknownMessage();
        QVERIFY2(unknown.isEmpty(),
                 qPrintable(where + QStringLiteral("unexpected message \"") + unknown
                            + QStringLiteral("\"; ") + soak.history()));
        const QString broken = soak.firstBoxWithBrokenSeparators();
        QVERIFY2(broken.isEmpty(),
                 qPrintable(where + broken + QStringLiteral("; ") + soak.history()));
        // The strictest check is kept for the mode in which no text can get around the filter.
        if (mode == Soak::Mode::Typing) {
            const QString outside = soak.firstBoxOutsideTheFilter();
            QVERIFY2(outside.isEmpty(),
                     qPrintable(where + outside + QStringLiteral("; ") + soak.history()));
        }
    }
    if (mode != Soak::Mode::Everything)
        QVERIFY(fixture.services.inputs.empty()); // only the power command asks for a value
    qInfo("%zu messages answered, %d beeps", fixture.services.messages.size(),
          fixture.services.beeps);
}

void TestEntrySoak::typingKeepsNumbersOrBeginnings_data()
{
    QTest::addColumn<quint32>("seed");
    // The row name carries the seed, so a failing row can be told from the test output alone.
    for (const quint32 seed : seeds({20240611u, 7u, 314159u}))
        QTest::addRow("seed %u", seed) << seed;
}

void TestEntrySoak::typingKeepsNumbersOrBeginnings()
{
    QFETCH(quint32, seed);
    run(seed, Soak::Mode::Typing, 2500);
}

void TestEntrySoak::pastesAndDeletionsAreRepaired_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : seeds({99u, 2718281u}))
        QTest::addRow("seed %u", seed) << seed;
}

void TestEntrySoak::pastesAndDeletionsAreRepaired()
{
    QFETCH(quint32, seed);
    run(seed, Soak::Mode::PastesAndDeletions, 2500);
}

void TestEntrySoak::everythingAtOnce_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : seeds({20261222u}))
        QTest::addRow("seed %u", seed) << seed;
}

// The long run: keys, pastes by every route, the X label, F5 and the menu commands.
void TestEntrySoak::everythingAtOnce()
{
    QFETCH(quint32, seed);
    // About a tenth of these steps, some 3000, go to the label, F5 and the menu commands, the rest
    // to keys, selections, deletions and pastes.
    run(seed, Soak::Mode::Everything, 30000);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below; without it the program does not link.
QTEST_MAIN(TestEntrySoak)
#include "test_entry_soak.moc"
