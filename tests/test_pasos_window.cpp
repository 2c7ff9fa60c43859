#include "cli/command_line.h"
#include "window/desktop_services.h"
#include "latex_check.h"
#include "pasos/form_pasos.h"
#include "pasos/grafica.h"
#include "steps/graph_scale.h"
#include "steps/steps.h"
#include "settings/keys.h"
#include "common/placement.h"
#include "test_mounts.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QSettings>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// Builds the object name of a control in a numbered group: "lbl2" and 0 give "lbl2(0)".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The main window with d open to typing, an empty clipboard and the simplification options
// as asked.
class PasosWindow : public WindowFixture
{
public:
    explicit PasosWindow(bool simplifyReal = true, bool simplifyComplex = false)
    {
        open();
        // Triggered only when the option is on, so d ends up open whichever way the window came
        // up.
        if (action(QStringLiteral("mnuIgualacero"))->isChecked())
            action(QStringLiteral("mnuIgualacero"))->trigger();
        QGuiApplication::clipboard()->clear();
        setOptions(simplifyReal, simplifyComplex);
        // Drops whatever opening the window and setting the options recorded, so that a test
        // counts its own messages and dialogs only.
        services.clear();
    }

    void setOptions(bool simplifyReal, bool simplifyComplex)
    {
        // setChecked() sets the state outright, where trigger() would flip it, so the corpus test
        // can ask for a pair of options without knowing the last one.
        action(QStringLiteral("mnusimplireal"))->setChecked(simplifyReal);
        action(QStringLiteral("mnusimpli"))->setChecked(simplifyComplex);
    }

    // Texts as typed; they reach the boxes as they are.
    void type(const QStringList &texts)
    {
        // value(i) gives an empty text past the end of the list, so a short list empties the
        // remaining boxes.
        for (int i = 0; i < 4; ++i)
            coefficient(*this, i)->setText(texts.value(i));
    }

    void calculate() { action(QStringLiteral("mnuCalcular"))->trigger(); }
    void openPasos() { action(QStringLiteral("mnuPasos"))->trigger(); }
    // The coefficients written with a comma, in the test's locale, then the steps opened.
    void openPasosFor(const QStringList &typed)
    {
        // type() converts nothing, so a test that calls it directly has to localize its decimals
        // itself.
        QStringList texts;
        for (const QString &t : typed)
            texts << localized(t);
        type(texts);
        openPasos();
    }

    // Looked up on each call, because the window does not exist until the steps are first opened,
    // and the result is null before that. A closed window is still found, which lets tests ask
    // whether it is visible.
    FormPasos *pasos() const { return form->findChild<FormPasos *>(QStringLiteral("FormPasos")); }
    QTextBrowser *steps() const
    {
        return pasos() ? pasos()->findChild<QTextBrowser *>(QStringLiteral("TextPasos")) : nullptr;
    }
    Grafica *graph() const
    {
        return pasos() ? pasos()->findChild<Grafica *>(QStringLiteral("Grafica")) : nullptr;
    }
    QPushButton *button(const char *name) const
    {
        // Needs the steps window to exist, unlike steps() and graph(), which return null without
        // it.
        return pasos()->findChild<QPushButton *>(QLatin1String(name));
    }

    // What the main window's boxes hold, as the command line writes it.
    QString boxLines() const
    {
        // "4" and "2" give "4/2"; with an empty denominator the numerator stands alone.
        const auto fraction = [](const QString &num, const QString &den) {
            return den.isEmpty() ? num : num + QLatin1Char('/') + den;
        };
        QString out;
        for (int row = 0; row < 2; ++row) {
            // For complex roots this label holds the words "Solución compleja" in place of a
            // denominator, and the exact result is then the numerator's text alone.
            const QString den = box(indexed("lbl2", row))->text();
            const QString exactNum = box(indexed("Lblarri2", row))->text();
            // Four fields parted by tabs: the label counted from 1, the decimal value, the
            // fraction and the exact form. The corpus test compares this text whole with the
            // command line's output, so the separators and the closing line end matter.
            out +=
                QStringLiteral("Solución %1:\t").arg(row + 1)
                + box(row == 0 ? QStringLiteral("Text2") : QStringLiteral("Text3"))->text()
                + QLatin1Char('\t')
                + fraction(box(indexed("Lblarri", row))->text(),
                           box(indexed("Lblaba", row))->text())
                + QLatin1Char('\t')
                + (den == QStringLiteral("Solución compleja") ? exactNum : fraction(exactNum, den))
                + QLatin1Char('\n');
        }
        return out;
    }
};

// A text written under a comma locale as the run's locale writes it: decimals with its
// separator, and the two coordinates of a point apart by ", " under a point.
QString regional(QString text)
{
    if (testLocale().decimalPoint() == QLatin1String(","))
        return text;
    static const QRegularExpression decimalComma(QStringLiteral("([0-9]),([0-9])"));
    // "(1,5; -0,25)" becomes "(1.5, -0.25)". The pattern wants a digit on both sides of the comma,
    // so a comma followed by a space is not taken for a decimal one.
    text.replace(decimalComma,
                 QStringLiteral("\\1") + testLocale().decimalPoint() + QStringLiteral("\\2"));
    return text.replace(QStringLiteral("; "), QStringLiteral(", "));
}

int pageCount(const QByteArray &pdf)
{
    // The lookahead keeps /Type /Pages, the node that groups the pages, out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    // Latin-1 maps each byte to one character, so the binary streams of the PDF cannot upset the
    // search.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// A pixel of the wanted colour within `radius` pixels of `p`.
bool colourNear(const QImage &image, const QPointF &p, int radius,
                const std::function<bool(const QColor &)> &wanted)
{
    // A radius of 2 covers 5 by 5 pixels around the rounded point, which leaves room for
    // antialiasing and line width. Points off the image are skipped, as pixelColor() needs a
    // position inside it.
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const QPoint q(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
            if (image.rect().contains(q) && wanted(image.pixelColor(q)))
                return true;
        }
    }
    return false;
}

// The three ranges do not overlap: red above 150 rules out the other two, and blue must be above
// 150 for bluish but under 110 for greenish. White and black match none of them.
bool bluish(const QColor &c) { return c.blue() > 150 && c.red() < 120 && c.green() < 150; }
bool reddish(const QColor &c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
bool greenish(const QColor &c) { return c.green() > 100 && c.red() < 90 && c.blue() < 110; }

} // namespace

// A number text of the main window (hyphen, E-notation) as the steps write it: the true minus
// sign and ·10 with a superscript power.
QString stepsNotation(const QString &text)
{
    static const QString supers = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString t = text;
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        QString power = t.mid(e + 1);
        const bool minus = power.startsWith(QLatin1Char('-'));
        power.remove(QRegularExpression(QStringLiteral("^[+-]0*")));
        QString written = minus ? QStringLiteral("⁻") : QString();
        for (const QChar ch : power)
            written += supers.at(ch.digitValue());
        t = t.left(e) + QStringLiteral("·10") + written;
    }
    if (t.startsWith(QLatin1Char('-')))
        t.replace(0, 1, QStringLiteral("−"));
    return t;
}

class TestPasosWindow : public QObject
{
    Q_OBJECT

private slots:
    // Closing the main window must not end the test program.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void opensAfterCalculatingFirst();
    void shiftF5OpensIt();
    void followsEveryCompletedCalculation();
    void aCalculationMadeBeforeItOpensIsShownWhole();
    void aCalculationMadeBeforeAnOptionChangedIsShownWhole_data();
    void aCalculationMadeBeforeAnOptionChangedIsShownWhole();
    void aRefusedRunLeavesItEmpty();
    void mainWindowKeepsItsSize();
    void corpusAgreesWithTheMainWindow();
    void numbersAreNeverBrokenAcrossLines_data();
    void numbersAreNeverBrokenAcrossLines();
    void copyCommands();
    void keysReachTheCommands_data();
    void keysReachTheCommands();
    void savesTheGraph_data();
    void savesTheGraph();
    void savesTheWorksheet();
    void cancelledOrFailedSaves();
    void aWriteThatFailsIsReported_data();
    void aWriteThatFailsIsReported();
    void aFullDiskLeavesTheOldFileWhole_data();
    void aFullDiskLeavesTheOldFileWhole();
    void replacingAFileTypedWithoutItsExtensionIsAsked_data();
    void replacingAFileTypedWithoutItsExtensionIsAsked();
    void keysZoomPanAndReset_data();
    void keysZoomPanAndReset();
    void theGraphShowsItHasTheFocus();
    void keysCloseTheWindow_data();
    void keysCloseTheWindow();
    void typedNamesAreTakenAsTyped_data();
    void typedNamesAreTakenAsTyped();
    void renderedGraphFollowsTheNumbers();
    void labelsStayApartInsideThePlot_data();
    void labelsStayApartInsideThePlot();
    void valueLabelsFitTheWidget_data();
    void valueLabelsFitTheWidget();
    void theMarginFollowsTheLabelsUnderThePointer();
    void wheelZoomsAroundThePointer();
    void dragPansAndDoubleClickResets();
    void accessibleTexts();
    void puttingItAwayStoresOnlyItsPlace_data();
    void puttingItAwayStoresOnlyItsPlace();
    void closingTheMainWindowStoresOnlyItsPlace();
    void aSaveOfItsPlaceThatFailsIsToldOnce();
    void theExitCommandStoresItsPlace();
    void itOpensWhereItWasStored();
    void aRestartOpensItWhereItWasLeft_data();
    void aRestartOpensItWhereItWasLeft();
};

void TestPasosWindow::opensAfterCalculatingFirst()
{
    PasosWindow w;
    // X² − 3X + 2 = 0 has D = 9 − 8 = 1 and the roots 2 and 1. Many of the tests below use it
    // again.
    w.type({"1", "-3", "2", "0"});
    QVERIFY(!w.pasos());
    w.openPasos();
    // The calculate command ran: the main window shows the solution.
    QCOMPARE(w.box("Text2")->text(), QStringLiteral("2"));
    QVERIFY(w.pasos());
    QVERIFY(w.pasos()->isVisible());
    QVERIFY(!w.pasos()->isModal());
    QCOMPARE(w.pasos()->windowTitle(), QStringLiteral("Pasos y gráfica"));
    const QString plain = w.steps()->toPlainText();
    QVERIFY(plain.contains(QStringLiteral("1. Ecuación")));
    QVERIFY(plain.contains(QStringLiteral("Como D > 0, hay dos raíces reales distintas.")));
    // The main window is usable while it is open.
    QVERIFY(w.form->isEnabled());
    QVERIFY(w.services.messages.empty());
}

void TestPasosWindow::shiftF5OpensIt()
{
    PasosWindow w;
    // X² + 2X + 1 = 0 has D = 4 − 4 = 0, so the parabola touches the axis at its vertex, X = -1.
    w.type({"1", "2", "1", "0"});
    QLineEdit *first = coefficient(w, 0);
    // The main window may get its focus a little after it is shown, so the key is held back until
    // the first box has it.
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QTest::keySequence(first, QKeySequence(Qt::SHIFT | Qt::Key_F5));
    QVERIFY(w.pasos());
    QVERIFY(w.pasos()->hasRun());
    QCOMPARE(w.graph()->accessibleDescription(),
             regional(QStringLiteral("Parábola con vértice en (-1; 0), toca el eje X en -1.")));
}

void TestPasosWindow::followsEveryCompletedCalculation()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    // D = 4 − 20 = −16. Only the calculate command runs here, so the open window has to take up
    // the new result without being opened again.
    w.type({"1", "2", "5", "0"});
    w.calculate();
    QVERIFY(w.steps()->toPlainText().contains(
        QStringLiteral("Como D < 0, hay dos raíces complejas conjugadas.")));
    QVERIFY(w.graph()->accessibleDescription().endsWith(QStringLiteral("no corta el eje X.")));
    // A run refused at validation is not a completed calculation: the last one stays.
    w.type({"1", "x", "5", "0"});
    w.calculate();
    // A total of one message also shows that the two good runs said nothing.
    QCOMPARE(int(w.services.messages.size()), 1);
    QVERIFY(w.steps()->toPlainText().contains(QStringLiteral("complejas conjugadas")));
}

// The calculate command leaves the run's exact values out while the window does not exist;
// opened afterwards, it still shows what lies beyond the double range: b² of 1E-300 is
// 1E-600, not 0, and the parabola crosses the axis at its roots.
void TestPasosWindow::aCalculationMadeBeforeItOpensIsShownWhole()
{
    const QStringList typed{localized("1E-300"), localized("1E-300"), localized("-1E-300"), "0"};
    QString afterwards;
    {
        PasosWindow w;
        w.type(typed);
        w.openPasos();
        afterwards = w.steps()->accessibleDescription();
    }
    PasosWindow w;
    w.type(typed);
    w.calculate();
    QVERIFY(w.services.messages.empty());
    QVERIFY(!w.pasos());
    w.openPasos();
    const QString steps = w.steps()->accessibleDescription();
    QVERIFY2(steps.contains(QStringLiteral("= 1·10⁻⁶⁰⁰ − (−4·10⁻⁶⁰⁰) = 5·10⁻⁶⁰⁰\n")),
             qPrintable(steps));
    QCOMPARE(steps, afterwards);
    // The roots of X² + X − 1, −0,5 ± √5/2, at u = ±1 of the frame.
    const pasos::GraphFrame f = w.graph()->frame();
    QCOMPARE(static_cast<double>(f.h), -0.5);
    QCOMPARE(static_cast<double>(f.w), std::sqrt(5.0) / 2);
    QCOMPARE(static_cast<double>(f.vertexV), -1.0);
}

void TestPasosWindow::aCalculationMadeBeforeAnOptionChangedIsShownWhole_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("realBefore");
    QTest::addColumn<bool>("complexBefore");
    QTest::addColumn<bool>("realAfter");
    QTest::addColumn<bool>("complexAfter");
    QTest::addColumn<bool>("columnsDiffer"); // a run with the options changed shows other texts
    QTest::newRow("real option switched off") << QStringList{"1", "-3", "2", "0"} << true << false
                                              << false << false << true;
    QTest::newRow("real option switched on") << QStringList{"1", "-3", "2", "0"} << false << false
                                             << true << false << true;
    QTest::newRow("complex option switched off")
        << QStringList{"1", "2", "5", "0"} << false << true << false << false << true;
    QTest::newRow("radical, same texts")
        << QStringList{"2", "4", "1", "3"} << true << false << false << false << false;
    QTest::newRow("decimal radicand, d moved")
        << QStringList{"1", "0", "-0,5", "-0,18"} << true << false << false << true << false;
}

// Opened after a calculation and a change of the options, the window shows the run the main
// window shows, all of its steps, and the main window keeps its texts.
void TestPasosWindow::aCalculationMadeBeforeAnOptionChangedIsShownWhole()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, realBefore);
    QFETCH(bool, complexBefore);
    QFETCH(bool, realAfter);
    QFETCH(bool, complexAfter);
    QFETCH(bool, columnsDiffer);
    for (QString &t : typed)
        t = localized(t);
    PasosWindow w(realBefore, complexBefore);
    w.type(typed);
    w.calculate();
    QVERIFY(w.services.messages.empty());
    const QString columns = w.boxLines();
    w.setOptions(realAfter, complexAfter);
    const QLocale locale = testLocale();
    const cli::Outcome other = cli::Execute(
        cli::Parse(QStringList{QStringLiteral("--resolver")} << typed), locale, realAfter,
        complexAfter);
    QCOMPARE(other.out != columns, columnsDiffer);
    QVERIFY(!w.pasos());
    w.openPasos();
    QCOMPARE(w.boxLines(), columns);
    // The steps of this very run: the equation solved with the options it was solved with.
    const solver::SolveRecord run = solver::Solve({typed[0], typed[1], typed[2], typed[3]},
                                                  {locale, realBefore, complexBefore});
    const QString expected = pasos::PlainSteps(pasos::BuildSteps(run, locale));
    const QString steps = w.steps()->accessibleDescription();
    QVERIFY2(steps.contains(QStringLiteral("5. Vértice y eje de simetría")), qPrintable(steps));
    QCOMPARE(steps.split(QLatin1Char('\n')), expected.split(QLatin1Char('\n')));
}

void TestPasosWindow::aRefusedRunLeavesItEmpty()
{
    PasosWindow w;
    w.type({"0", "2", "1", "0"});
    w.openPasos();
    // A zero first coefficient is refused. The window opens all the same, but with hasRun() false
    // and no text.
    QCOMPARE(w.services.messageTexts(),
             QStringList{QStringLiteral("Valor introducido elevado al cuadrado no válido.")});
    QVERIFY(w.pasos());
    QVERIFY(!w.pasos()->hasRun());
    QVERIFY(w.steps()->toPlainText().isEmpty());
    // Its commands have nothing to take elsewhere.
    w.button("CmdCopiarPasos")->click();
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    w.button("CmdGuardarPdf")->click();
    // With nothing to write, the command stops before it asks for a file name.
    QVERIFY(w.services.saveDialogs.empty());
}

void TestPasosWindow::mainWindowKeepsItsSize()
{
    PasosWindow w;
    const QSize before = w.form->size();
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    QCOMPARE(w.form->size(), before);
    // It belongs to the main window and is a window in its own right; without the second check, a
    // widget laid inside the main window would also pass.
    QCOMPARE(w.pasos()->parentWidget(), w.form.get());
    QVERIFY(w.pasos()->isWindow());
}

// The same equations through the main window, the steps window and the command line: the
// texts must be the very same.
void TestPasosWindow::corpusAgreesWithTheMainWindow()
{
    PasosWindow w;
    w.openPasos();
    QRandomGenerator random(20261222);
    const QStringList pool{"1",   "-1",   "2",  "-3",     "0",      "0,5", "-2,5",
                           "4",   "1E-3", "-7", "1,25",   "3",      "10",  "-0,2",
                           "1E5", "",     "-",  "2E-300", "-1E300", "6",   "-16"};
    const QLocale locale = testLocale();
    int solved = 0;
    for (int n = 0; n < 80; ++n) {
        QStringList typed;
        for (int i = 0; i < 4; ++i)
            typed << localized(pool.at(random.bounded(pool.size())));
        const bool simplifyReal = random.bounded(2) == 1;
        const bool simplifyComplex = random.bounded(2) == 1;
        w.setOptions(simplifyReal, simplifyComplex);
        w.type(typed);
        w.services.clear();
        w.calculate();

        QStringList arguments{QStringLiteral("--resolver")};
        arguments << typed;
        const cli::Outcome cmd =
            cli::Execute(cli::Parse(arguments), locale, simplifyReal, simplifyComplex);
        const QString what = typed.join(QStringLiteral(" | "));
        if (!w.services.messages.empty()) {
            // Refused or cancelled in the window: so it is on the command line, which names
            // the coefficient the window's message names by its box, and says of a cancelled
            // run what the window says (its advice aside, which names each one's own option).
            QVERIFY2(cmd.status != 0, qPrintable(what));
            const QString shown = w.services.messageTexts().join('\n');
            static const QRegularExpression box(QStringLiteral("^Texto numérico (\\d) no válido"));
            const QRegularExpressionMatch invalid = box.match(shown);
            if (invalid.hasMatch()) {
                QCOMPARE(cmd.status, 2);
                const QChar letter(u'A' + invalid.captured(1).toInt() - 1);
                QVERIFY2(cmd.err.startsWith(QStringLiteral("cuadrix: el coeficiente %1 ").arg(letter)),
                         qPrintable(what + cmd.err));
            } else if (shown.trimmed() == QStringLiteral("Valor introducido elevado al cuadrado no válido.")) {
                QCOMPARE(cmd.status, 2);
                QVERIFY2(cmd.err.startsWith(QStringLiteral("cuadrix: el coeficiente A es 0")),
                         qPrintable(what + cmd.err));
            } else {
                QCOMPARE(cmd.status, 1);
                QVERIFY2(shown.startsWith(cmd.err.section(u'\n', 0, 1)), qPrintable(what + cmd.err));
            }
            continue;
        }
        ++solved;
        QVERIFY2(cmd.status == 0, qPrintable(what + cmd.err));
        QCOMPARE(cmd.out, w.boxLines());

        // The steps window shows the same run, through the same formatter as --pasos.
        arguments << QStringLiteral("--pasos");
        const cli::Outcome withSteps =
            cli::Execute(cli::Parse(arguments), locale, simplifyReal, simplifyComplex);
        const QString plain = w.steps()->accessibleDescription();
        // Line by line, so that a difference names its line.
        QCOMPARE(withSteps.out.split(QLatin1Char('\n')),
                 QString(cmd.out + QLatin1Char('\n') + plain).split(QLatin1Char('\n')));
        const QString text2 = w.box(QStringLiteral("Text2"))->text();
        if (text2.contains(QStringLiteral(" i"))) {
            // re+ iim: both parts appear in the steps.
            const QStringList parts = text2.split(QRegularExpression(QStringLiteral("[+-] i")));
            QVERIFY2(plain.contains(stepsNotation(parts.at(0)))
                         && plain.contains(stepsNotation(parts.at(1))),
                     qPrintable(what));
        } else {
            QVERIFY2(plain.contains(QStringLiteral(" ") + stepsNotation(text2) + QLatin1Char('\n'))
                         || plain.contains(QStringLiteral(" ") + stepsNotation(text2)
                                           + QLatin1Char(')')),
                     qPrintable(what));
            const QString numerator = stepsNotation(w.box(indexed("Lblarri", 0))->text());
            const QString denominator = stepsNotation(w.box(indexed("Lblaba", 0))->text());
            const auto wrap = [](const QString &t) {
                return t.contains(QStringLiteral("·10")) ? QLatin1Char('(') + t + QLatin1Char(')')
                                                         : t;
            };
            const QString fraction = wrap(numerator) + QLatin1Char('/') + wrap(denominator);
            QVERIFY2(plain.contains(fraction), qPrintable(what + " " + fraction));
        }
    }
    QVERIFY(solved > 30);
}

void TestPasosWindow::numbersAreNeverBrokenAcrossLines_data()
{
    // The discriminant uses c − d: 1000² − 4 gives 999996, 1000000² gives 1000000000000, and a =
    // −1, b = 1000, c = 1, d = 0,5 give 1000002.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("width");
    // Radicands and fractions whose lines are wider than the steps' part of the window.
    QTest::newRow("√999996") << QStringList{"1", "1000", "1", "0"} << 980;
    QTest::newRow("√1000000000000") << QStringList{"1", "1E6", "0", "0"} << 980;
    QTest::newRow("d and a < 0") << QStringList{"-1", "1000", "1", "0,5"} << 980;
    // D is only 49 − 12 = 37 here, so it is the narrow window and not the length of the numbers
    // that puts the lines to the test.
    QTest::newRow("narrow") << QStringList{"3", "-7", "1", "0"} << 620;
}

// A line of the steps too long for the view breaks at a space between terms, never inside a
// number, where the two halves would read as two numbers (√99999 over 6 for √999996).
void TestPasosWindow::numbersAreNeverBrokenAcrossLines()
{
    QFETCH(QStringList, typed);
    QFETCH(int, width);
    PasosWindow w;
    w.openPasosFor(typed);
    w.pasos()->resize(width, 620);
    QTest::qWait(20);
    QTextDocument *doc = w.steps()->document();
    // Laid out at the view's width, as it is shown, or wider where a formula that cannot
    // break is wider than the view, which then scrolls.
    QTRY_VERIFY(doc->textWidth() > 0
                && (doc->textWidth() < width
                    || w.steps()->horizontalScrollBar()->maximum() > 0));
    doc->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        for (int i = 1; i < layout->lineCount(); ++i) {
            const int at = layout->lineAt(i).textStart();
            QVERIFY2(at > 0 && text.at(at - 1) == QLatin1Char(' '),
                     qPrintable(QStringLiteral("«%1» broken before «%2»")
                                    .arg(text.left(at), text.mid(at))));
        }
        lines += layout->lineCount();
    }
    QVERIFY(lines > 20);
}

void TestPasosWindow::copyCommands()
{
    PasosWindow w;
    // 2X² + 4X + 1 = 3 comes down to X² + 2X − 1 = 0, whose greater root −1 + √2 is the
    // 0,414213562373095 looked for below.
    w.type({"2", "4", "1", "3"});
    w.openPasos();
    w.button("CmdCopiarPasos")->click();
    const QString plain = QGuiApplication::clipboard()->text();
    QVERIFY(plain.startsWith(QStringLiteral("1. Ecuación\n")));
    QVERIFY(plain.contains(localized(QStringLiteral("≈ 0,414213562373095"))));
    // The copied text and the accessible description are the same, so what other tests find in the
    // description holds for the clipboard as well.
    QCOMPARE(plain, w.steps()->accessibleDescription());

    w.button("CmdCopiarLatex")->click();
    const QString latex = QGuiApplication::clipboard()->text();
    QVERIFY(latex.contains(QStringLiteral("\\begin{enumerate}")));
    // An empty result means that no problem was found; otherwise the failure prints the problems
    // themselves.
    QCOMPARE(latexProblems(latex), QString());
}

void TestPasosWindow::keysReachTheCommands_data()
{
    QTest::addColumn<QKeySequence>("keys");
    // Each row fills one of these two columns and leaves the other empty. The empty one is checked
    // as well, so a key must not set off a second command.
    QTest::addColumn<QString>("clipboardStart"); // what a copy command leaves there
    QTest::addColumn<QString>("saveTitle");      // the save dialog another command opens
    QTest::newRow("Ctrl+Shift+C") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C) << "1. Ecuación"
                                  << "";
    QTest::newRow("Ctrl+Shift+L") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L) << "% Requiere"
                                  << "";
    // Save and Print are Qt's standard keys, so their actual combination is the platform's.
    QTest::newRow("Ctrl+S") << QKeySequence(QKeySequence::Save) << ""
                            << "Guardar gráfica";
    QTest::newRow("Ctrl+P") << QKeySequence(QKeySequence::Print) << ""
                            << "Guardar PDF";
    // The captions' Alt mnemonics work beside them.
    QTest::newRow("Alt+P") << QKeySequence(Qt::ALT | Qt::Key_P) << "1. Ecuación"
                           << "";
    QTest::newRow("Alt+L") << QKeySequence(Qt::ALT | Qt::Key_L) << "% Requiere"
                           << "";
    QTest::newRow("Alt+G") << QKeySequence(Qt::ALT | Qt::Key_G) << ""
                           << "Guardar gráfica";
    QTest::newRow("Alt+D") << QKeySequence(Qt::ALT | Qt::Key_D) << ""
                           << "Guardar PDF";
}

void TestPasosWindow::keysReachTheCommands()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, clipboardStart);
    QFETCH(QString, saveTitle);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    // Offscreen, with no window manager, the main window may keep the activation.
    w.pasos()->activateWindow();
    // A window's shortcuts work only while it is active, hence the wait before the key is sent.
    QTRY_COMPARE(QApplication::activeWindow(), w.pasos());
    // The focus sits in the steps' text, which handles keys of its own, so the commands have to
    // get theirs past it.
    w.steps()->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(w.pasos(), keys);
    if (!clipboardStart.isEmpty())
        QTRY_VERIFY2(QGuiApplication::clipboard()->text().startsWith(clipboardStart),
                     qPrintable(QGuiApplication::clipboard()->text()));
    else
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // No answer was queued in saveAnswers, so the dialog is recorded and then counts as cancelled,
    // and the test writes no file.
    if (!saveTitle.isEmpty()) {
        // A mnemonic clicks the button a moment later, as a click seen on the screen.
        QTRY_COMPARE(int(w.services.saveDialogs.size()), 1);
        QCOMPARE(w.services.saveDialogs[0].title, saveTitle);
    } else {
        QVERIFY(w.services.saveDialogs.empty());
    }
    // Every button tells its key.
    for (const char *name :
         {"CmdCopiarPasos", "CmdCopiarLatex", "CmdGuardarGrafica", "CmdGuardarPdf"})
        QVERIFY2(w.button(name)->toolTip().endsWith(QLatin1Char(')')), name);
}

void TestPasosWindow::savesTheGraph_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("png") << "grafica.png"
                         << "grafica.png";
    QTest::newRow("svg") << "grafica.svg"
                         << "grafica.svg";
    // The name has no suffix, so the file is looked for under another name than the one the dialog
    // returned.
    QTest::newRow("no suffix gets png") << "dibujo"
                                        << "dibujo.png";
}

void TestPasosWindow::savesTheGraph()
{
    QFETCH(QString, answer);
    QFETCH(QString, written);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    QTemporaryDir out;
    // The recorded dialog takes its answer from this queue, so the path has to be there before the
    // click.
    w.services.saveAnswers.push_back(out.filePath(answer));
    w.button("CmdGuardarGrafica")->click();
    QCOMPARE(int(w.services.saveDialogs.size()), 1);
    QCOMPARE(w.services.saveDialogs[0].title, QStringLiteral("Guardar gráfica"));
    QVERIFY(w.services.saveDialogs[0].filters.contains(QStringLiteral("*.svg")));
    QVERIFY(w.services.messages.empty());
    const QString path = out.filePath(written);
    QVERIFY(QFile::exists(path));

    if (written.endsWith(QStringLiteral(".png"))) {
        const QImage image(path);
        // The picture has a size of its own, 800 by 600, and not that of the widget on the screen.
        QCOMPARE(image.size(), QSize(800, 600));
        // The curve's blue is in it.
        bool blue = false;
        // Looking at one pixel in four is enough to meet a curve that crosses the picture, and
        // both loops stop at the first hit.
        for (int y = 0; y < image.height() && !blue; y += 2)
            for (int x = 0; x < image.width() && !blue; x += 2)
                blue = bluish(image.pixelColor(x, y));
        QVERIFY(blue);
        return;
    }
    // The SVG read back as XML: its title, its description and the drawing's labels.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString root, title, desc;
    QStringList texts;
    int paths = 0;
    // The first start tag is the root's. readElementText() reads on to the matching end tag, so
    // the loop goes on behind that element.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (root.isEmpty())
            root = name;
        if (name == QLatin1String("title"))
            title = xml.readElementText();
        else if (name == QLatin1String("desc"))
            desc = xml.readElementText();
        else if (name == QLatin1String("text"))
            texts << xml.readElementText().trimmed();
        else if (name == QLatin1String("path") || name == QLatin1String("polyline"))
            ++paths;
    }
    // Malformed XML ends the loop just as the end of the file does, so the error is asked for
    // before the collected texts are relied on.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(root, QStringLiteral("svg"));
    QCOMPARE(title, QStringLiteral("Gráfica"));
    QCOMPARE(desc, w.graph()->accessibleDescription());
    QVERIFY(paths > 0);
    QVERIFY(texts.contains(localized(QStringLiteral("1,2"))));
    QVERIFY(texts.contains(QStringLiteral("2")));
    // The vertex lies at X = 3/2, where 2,25 − 4,5 + 2 = −0,25. Both the decimal sign and the
    // separator of the pair depend on the locale.
    QVERIFY2(texts.contains(regional(QStringLiteral("V (1,5; -0,25)"))),
             qPrintable(texts.join('|')));
}

void TestPasosWindow::savesTheWorksheet()
{
    PasosWindow w;
    w.type({"1", "2", "5", "0"});
    w.openPasos();
    QTemporaryDir out;
    // The answer has no suffix; the file is expected as hoja.pdf.
    w.services.saveAnswers.push_back(out.filePath(QStringLiteral("hoja")));
    w.button("CmdGuardarPdf")->click();
    QVERIFY(w.services.messages.empty());
    QFile file(out.filePath(QStringLiteral("hoja.pdf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    // One page, and it is A4 (595 × 842 points).
    QCOMPARE(pageCount(pdf), 1);
    // The box holds its origin, then its width and height in points of 1/72 inch. The 210 by 297
    // mm of A4 are 595,28 by 841,89 points, so the tolerance of 1,5 lets a rounded size pass.
    const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(pdf));
    QVERIFY(m.hasMatch());
    QVERIFY(std::fabs(m.captured(1).toDouble() - 595) < 1.5);
    QVERIFY(std::fabs(m.captured(2).toDouble() - 842) < 1.5);
}

void TestPasosWindow::cancelledOrFailedSaves()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    // Cancelled: nothing written, nothing said.
    w.button("CmdGuardarGrafica")->click();
    w.button("CmdGuardarPdf")->click();
    // Two recorded dialogs show that the commands did ask; with no answer queued, both count as
    // cancelled.
    QCOMPARE(int(w.services.saveDialogs.size()), 2);
    QVERIFY(w.services.messages.empty());
    // A place that cannot be written is reported, not passed over.
    QTemporaryDir out;
    // The directories do not exist, so the file cannot be opened even by a user who may write
    // anywhere.
    const QString missing = out.filePath(QStringLiteral("no/such/dir/g.png"));
    w.services.saveAnswers.push_back(missing);
    w.button("CmdGuardarGrafica")->click();
    QCOMPARE(int(w.services.messages.size()), 1);
    QCOMPARE(w.services.messages[0].text,
             QStringLiteral("No se pudo guardar el archivo:\n") + missing);
    QCOMPARE(w.services.messages[0].title, QStringLiteral("Error"));
    QCOMPARE(w.services.messages[0].icon, common::MessageIcon::Critical);
    const QString missingPdf = out.filePath(QStringLiteral("no/such/dir/h.pdf"));
    w.services.saveAnswers.push_back(missingPdf);
    w.button("CmdGuardarPdf")->click();
    // The messages are not cleared in between, so a total of 2 means that the PDF command added
    // exactly one.
    QCOMPARE(int(w.services.messages.size()), 2);
    QVERIFY(w.services.messages[1].text.endsWith(missingPdf));
}

// A file that opens but cannot take what is written (a full disk) is not a saved file.
void TestPasosWindow::aWriteThatFailsIsReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "CmdGuardarGrafica"
                         << "lleno.png";
    QTest::newRow("svg") << "CmdGuardarGrafica"
                         << "lleno.svg";
    QTest::newRow("pdf") << "CmdGuardarPdf"
                         << "lleno.pdf";
}

void TestPasosWindow::aWriteThatFailsIsReported()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    // On Linux, /dev/full can be opened but refuses each write for lack of space. That sets a
    // failed write apart from the failed opening in cancelledOrFailedSaves(). Without the device
    // the test is skipped.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("no /dev/full to stand for a full disk");
#if defined(__SANITIZE_ADDRESS__)
    // Qt's PNG writer drops its row buffer when the PNG library gives up in mid-write: a
    // leak of Qt's own that the leak checker would lay at this test's door.
    if (name.endsWith(QLatin1String(".png")))
        QSKIP("Qt's PNG writer leaks on a failed write");
#endif
    QTemporaryDir out;
    const QString path = out.filePath(name);
    // The link gives the device a name with the suffix of the wanted format, inside a directory
    // that is removed at the end.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.services.saveAnswers.push_back(path);
    w.button(qPrintable(button))->click();
    // The whole list is compared: there is one message, and it names the chosen path and not the
    // device behind the link.
    QCOMPARE(w.services.messageTexts(),
             QStringList{QStringLiteral("No se pudo guardar el archivo:\n") + path});
}

void TestPasosWindow::aFullDiskLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing");
    for (const bool existing : {true, false}) {
        const char *over = existing ? "over an existing file" : "under a new name";
        QTest::addRow("png %s", over) << "CmdGuardarGrafica"
                                      << "g.png" << existing;
        QTest::addRow("svg %s", over) << "CmdGuardarGrafica"
                                      << "g.svg" << existing;
        QTest::addRow("pdf %s", over) << "CmdGuardarPdf"
                                      << "h.pdf" << existing;
    }
}

// On a disk that is really full (a tmpfs of the test's own, filled to the last byte), a save
// says it failed, the file it would have replaced is as it was, and nothing half written is
// left behind.
void TestPasosWindow::aFullDiskLeavesTheOldFileWhole()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(bool, existing);
#if defined(__SANITIZE_ADDRESS__)
    // Qt's PNG writer drops its row buffer when the PNG library gives up in mid-write: a
    // leak of Qt's own that the leak checker would lay at this test's door.
    if (name.endsWith(QLatin1String(".png")))
        QSKIP("Qt's PNG writer leaks on a failed write");
#endif
    // Only the superuser may mount without a user namespace; CI runs as the superuser, so
    // there the test always runs.
    if (!testmounts::unavailable().isEmpty() && geteuid() != 0)
        QSKIP(qPrintable(testmounts::unavailable()));
    QTemporaryDir out;
    const QString disk = out.filePath(QStringLiteral("lleno"));
    QVERIFY(QDir().mkpath(disk));
    const QByteArray old(8192, 'o');
    std::vector<std::pair<QString, QByteArray>> files;
    if (existing)
        files.emplace_back(name, old);
    QVERIFY(testmounts::mountTmpfs(disk, 128 * 1024, files));
    struct Unmount
    {
        QString at;
        ~Unmount() { testmounts::unmount(at); }
    } unmount{disk};
    QVERIFY(testmounts::fill(disk));

    const QString path = QDir(disk).filePath(name);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.services.saveAnswers.push_back(path);
    w.button(qPrintable(button))->click();
    QCOMPARE(w.services.messageTexts(),
             QStringList{QStringLiteral("No se pudo guardar el archivo:\n") + path});
    QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("relleno"));
    QCOMPARE(left, existing ? QStringList{name} : QStringList());
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
    }
}

void TestPasosWindow::replacingAFileTypedWithoutItsExtensionIsAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("with its extension") << "hoja.pdf";
    QTest::newRow("without it") << "hoja";
}

// The dialog asks before a file is replaced, also when the extension is the one the chosen
// kind adds.
void TestPasosWindow::replacingAFileTypedWithoutItsExtensionIsAsked()
{
    QFETCH(QString, typed);
    QTemporaryDir out;
    const QString existing = out.filePath(QStringLiteral("hoja.pdf"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("trabajo anterior");
    }
    QWidget parent;
    // The desktop's own services and not the fixture's recorder, so that a real QFileDialog asks
    // the question.
    common::DesktopServices desktop;
    QStringList asked;
    // saveFileName() does not return while its dialog is open, so the user's part is scheduled
    // beforehand and runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // This is the object name of the name field in Qt's own file dialog; a native dialog would
        // have no such child.
        QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
        // Scheduled before Return is pressed, because the question opens during that key press and
        // holds it up. The timer then fires inside the question's own event loop.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->button(QMessageBox::No)->click();
            }
            // With the question gone, the file dialog is the active one again. It has to be
            // rejected, or saveFileName() would go on waiting.
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            });
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen =
        desktop.saveFileName(&parent, QStringLiteral("Guardar PDF"),
                             out.filePath(QStringLiteral("pasos.pdf")),
                             QStringLiteral("Documento PDF (*.pdf)"));
    // Had the dialog taken the name without asking, the list would be empty and the test would
    // fail here.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("hoja.pdf")), qPrintable(asked[0]));
    QCOMPARE(chosen, QString());
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("trabajo anterior"));
}

void TestPasosWindow::typedNamesAreTakenAsTyped_data()
{
    QTest::addColumn<QString>("typed"); // under the dialog's folder
    QTest::addColumn<bool>("refused");
    QTest::newRow("quote inside a folder's name") << "ok/x\"y.svg" << true;
    QTest::newRow("quoted name") << "\"x.svg\"" << true;
    QTest::newRow("spaces") << "ok/mi gráfica 2.svg" << false;
    QTest::newRow("letters beyond ASCII") << "ok/ecuación ñandú.png" << false;
}

// Through Qt's real dialog: the file is saved exactly where the typed name says, or the name
// is refused with a message; never somewhere else.
void TestPasosWindow::typedNamesAreTakenAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkpath(QStringLiteral("ok")));
    QWidget parent;
    common::DesktopServices desktop;
    QStringList told;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(typed);
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told << box->text();
                box->accept();
            }
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            });
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = desktop.saveFileName(
        &parent, QStringLiteral("Guardar gráfica"), out.filePath(QStringLiteral("grafica.png")),
        QStringLiteral("Imagen PNG (*.png);;Dibujo SVG (*.svg)"));
    if (refused) {
        QCOMPARE(chosen, QString());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("comillas")), qPrintable(told[0]));
    } else {
        QCOMPARE(told, QStringList());
        QCOMPARE(chosen, out.filePath(typed));
    }
}

void TestPasosWindow::renderedGraphFollowsTheNumbers()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    Grafica *g = w.graph();
    // toPixel() maps for the widget's current size, so the size is set before the picture is taken
    // and left alone after that.
    g->resize(400, 300);
    const QImage image = g->grab().toImage();
    const double vertexV = static_cast<double>(g->frame().vertexV);
    for (int k = -13; k <= 13; ++k) {
        if (k == -10 || k == 0 || k == 10)
            continue; // under the marks of the roots and the vertex
        const double u = k / 10.0;
        // In frame coordinates the curve is v = u² + vertexV. Here X = 1,5 + 0,5·u and vertexV is
        // −1, so u = 0,5 gives v = −0,75; the point at v = 1,2 tested further down lies well above
        // it.
        const QPointF p = g->toPixel({u, u * u + vertexV});
        QVERIFY2(colourNear(image, p, 2, bluish), qPrintable(QString::number(u)));
    }
    QVERIFY(colourNear(image, g->toPixel({1, 0}), 2, reddish));
    QVERIFY(colourNear(image, g->toPixel({-1, 0}), 2, reddish));
    QVERIFY(colourNear(image, g->toPixel({0, vertexV}), 2, greenish));
    // Away from the curve, inside the parabola's arms, there is no ink of the curve.
    QVERIFY(!colourNear(image, g->toPixel({0.5, 1.2}), 3, bluish));
}

void TestPasosWindow::labelsStayApartInsideThePlot_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QSize>("size");
    // Two distinct roots and the vertex make three labels, a double root and its vertex two, and
    // with complex roots only the vertex has one.
    QTest::addColumn<int>("labels");
    // Long root texts on both sides of a narrow vertex.
    QTest::newRow("long roots") << QStringList{"2", "4", "1", "3"} << QSize(420, 360) << 3;
    QTest::newRow("long roots, small") << QStringList{"2", "4", "1", "3"} << QSize(260, 200) << 3;
    QTest::newRow("short roots") << QStringList{"1", "-3", "2", "0"} << QSize(420, 360) << 3;
    QTest::newRow("double root") << QStringList{"1", "2", "1", "0"} << QSize(420, 360) << 2;
    QTest::newRow("complex") << QStringList{"1", "2", "5", "0"} << QSize(420, 360) << 1;
    QTest::newRow("file size") << QStringList{"1E-300", "1E-300", "-1E-300", "0"} << QSize(800, 600)
                               << 3;
}

void TestPasosWindow::labelsStayApartInsideThePlot()
{
    QFETCH(QStringList, typed);
    QFETCH(QSize, size);
    QFETCH(int, labels);
    PasosWindow w;
    w.openPasosFor(typed);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // The area is passed in, so the placing is checked at each size without resizing the widget.
    const auto placed = w.graph()->markLabels(area);
    QCOMPARE(int(placed.size()), labels);
    // The plot is the area less the room of the value labels at its left and bottom.
    const QRectF plot = area.adjusted(60, 0, 0, -20);
    // For the area of 260 by 200 the plot is 200 by 180. Each label is compared with those before
    // it, which takes every pair once.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        QVERIFY2(plot.contains(placed[i].box), qPrintable(placed[i].text));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!placed[i].box.intersects(placed[j].box),
                     qPrintable(placed[i].text + QStringLiteral(" over ") + placed[j].text));
    }
}

void TestPasosWindow::valueLabelsFitTheWidget_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QSize>("size");
    // The nine equations are combined with three sizes below, which makes 27 rows. Their first
    // texts serve as row names only.
    const QList<QPair<const char *, QStringList>> equations{
        {"X² − 3X + 2", {"1", "-3", "2", "0"}},
        {"X² + 1E6·X", {"1", "1E6", "0", "0"}},
        {"X² − 123456·X", {"1", "-123456", "0", "0"}},
        {"1E-8·X² + X", {"1E-8", "1", "0", "0"}},
        {"X² − 1E12", {"1", "0", "-1E12", "0"}},
        {"X² − 1E14", {"1", "0", "-1E14", "0"}},
        {"3X² − 7X + 1", {"3", "-7", "1", "0"}},
        {"X² + 2X + 5", {"1", "2", "5", "0"}},
        {"1E-300·X² − 1E300", {"1E-300", "0", "-1E300", "0"}},
    };
    // Its least size, its own, and what it gets in the window at its default size.
    for (const QSize size : {QSize(200, 160), QSize(420, 360), QSize(498, 568)}) {
        for (const auto &[name, typed] : equations)
            QTest::addRow("%s, %dx%d", name, size.width(), size.height()) << typed << size;
    }
}

// Every value label is written whole inside the widget, the y labels beside the plot and
// the X labels below it, each at the pixel of its value, with room between neighbours: at
// 1E6·X the y labels are 13 digits wide and the X labels of a step of 200000 touch.
void TestPasosWindow::valueLabelsFitTheWidget()
{
    QFETCH(QStringList, typed);
    QFETCH(QSize, size);
    PasosWindow w;
    w.openPasosFor(typed);
    Grafica *g = w.graph();
    g->resize(size);
    const QRectF area(g->rect());
    const QRectF plot = g->plotArea(area);
    const pasos::GraphFrame f = g->frame();
    const QLocale locale = testLocale();
    // The plot's corners are where the pixel mapping puts the view's.
    const pasos::GraphView &v = g->view();
    // v grows upwards while pixel rows grow downwards, so the top left corner pairs u0 with v1.
    QCOMPARE(g->toPixel({v.u0, v.v1}), plot.topLeft());
    QCOMPARE(g->toPixel({v.u1, v.v0}), plot.bottomRight());

    const auto placed = g->tickLabels(area);
    std::vector<Grafica::TickLabel> xs, ys;
    // Keeps the order in which tickLabels() gives them. The checks on neighbours further down
    // count on increasing values within each axis.
    for (const Grafica::TickLabel &l : placed)
        (l.axis == Qt::Horizontal ? xs : ys).push_back(l);
    // The widget of 200 pixels may have room for a single X label; the wider ones must show at
    // least two.
    QVERIFY2(xs.size() >= 2 || size.width() < 300, qPrintable(QString::number(xs.size())));
    QVERIFY(!xs.empty());
    QVERIFY(ys.size() >= 2);
    for (const Grafica::TickLabel &l : placed) {
        QVERIFY2(area.contains(l.box), qPrintable(l.text));
        bool ok = false;
        // The value is read back from the label's text, so the checks concern the number a user
        // reads at that place.
        const long double value = locale.toDouble(
            QString(l.text).replace(QStringLiteral("E+"), QStringLiteral("E")), &ok);
        QVERIFY2(ok, qPrintable(l.text));
        if (l.axis == Qt::Horizontal) {
            QVERIFY2(l.box.top() >= plot.bottom(), qPrintable(l.text));
            // Turns the value back into u = (X − h)/w: for X² − 3X + 2, with h = 1,5 and w = 0,5,
            // the label 2 gives u = 1. The arithmetic is done in long double and only the result
            // is narrowed.
            const double at = g->toPixel({double((value - f.h) / f.w), 0}).x();
            // The tolerance grows with the widget and leaves room for the rounding of the printed
            // value.
            QVERIFY2(std::fabs(at - l.tick) < 1e-6 * size.width(), qPrintable(l.text));
            QVERIFY2(std::fabs(l.box.center().x() - l.tick) < 1e-9, qPrintable(l.text));
        } else {
            QVERIFY2(l.box.right() < plot.left(), qPrintable(l.text));
            // Y is the value that one unit of v stands for: 0,25 for X² − 3X + 2, whose vertex
            // value −0,25 lies at v = −1.
            const double at = g->toPixel({0, double(value / f.Y)}).y();
            QVERIFY2(std::fabs(at - l.tick) < 1e-6 * size.height(), qPrintable(l.text));
        }
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double gap = xs[i].box.left() - xs[i - 1].box.right();
        // Labels that merely did not overlap could still be read as one number, so a gap of 8
        // pixels is required.
        QVERIFY2(gap >= 8, qPrintable(xs[i - 1].text + QStringLiteral(" and ") + xs[i].text
                                      + QStringLiteral(": %1 px").arg(gap)));
    }
    // The values climb, so each label must end above the top of the one before it, where pixel
    // rows are smaller.
    for (std::size_t i = 1; i < ys.size(); ++i)
        QVERIFY2(ys[i].box.bottom() < ys[i - 1].box.top(),
                 qPrintable(ys[i - 1].text + QStringLiteral(" and ") + ys[i].text));

    // No ink at the widget's edges: no label runs off it.
    const QImage image = g->grab().toImage();
    // A lightness under 200 counts as ink, so paler shades at the edge are let through.
    const auto dark = [](const QColor &c) { return c.lightness() < 200; };
    for (int y = 0; y < image.height(); ++y) {
        QVERIFY2(!dark(image.pixelColor(0, y)), qPrintable(QStringLiteral("left, y = %1").arg(y)));
        QVERIFY2(!dark(image.pixelColor(image.width() - 1, y)),
                 qPrintable(QStringLiteral("right, y = %1").arg(y)));
    }
}

// Zooming and dragging change the y labels and with them the plot's left edge: the point
// under the pointer stays there all the same.
void TestPasosWindow::theMarginFollowsTheLabelsUnderThePointer()
{
    PasosWindow w;
    // X² + 1E6·X falls to −2,5E11 at X = −500000, so its y labels are wide and depend on the part
    // of the curve in view.
    w.type({"1", localized("1E6"), "0", "0"});
    w.openPasos();
    Grafica *g = w.graph();
    g->resize(420, 360);
    const auto plotLeft = [&] { return g->plotArea(QRectF(g->rect())).left(); };
    QList<double> lefts{plotLeft()};
    const QPointF at(300, 200);
    // One notch is 120 units of the wheel. Six notches zoom out, then fourteen zoom in, so the
    // margin is tried in both directions and past the starting view.
    for (const int notches : {-3, -3, 6, 6, 2}) {
        const QPointF before = g->toFrame(at);
        QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g, &wheel);
        const QPointF after = g->toFrame(at);
        const double width = g->view().u1 - g->view().u0;
        const double height = g->view().v1 - g->view().v0;
        // Measured against the width in view, since zooming changes how much of the frame one
        // pixel covers.
        QVERIFY2(std::fabs(after.x() - before.x()) < 1e-9 * width,
                 qPrintable(QString::number(notches)));
        QVERIFY2(std::fabs(after.y() - before.y()) < 1e-9 * height,
                 qPrintable(QString::number(notches)));
        lefts << plotLeft();
    }
    // The labels did change the margin on the way, which is what this is about.
    QVERIFY2(std::adjacent_find(lefts.begin(), lefts.end(), std::not_equal_to<>()) != lefts.end(),
             qPrintable(QString::number(lefts.first())));

    // Dragged down until the negative y labels, the widest, are out of sight.
    QTest::mouseDClick(g, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    const double leftBefore = plotLeft();
    const QPointF from(300, 60), to(300, 340);
    const QPointF grabbed = g->toFrame(from);
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= 4; ++step) {
        // Four moves of 70 pixels, to y = 130, 200, 270 and 340. The margin may change at any of
        // them, so the grabbed point is checked after each one.
        const QPointF now = from + (to - from) * step / 4;
        // A move names no button of its own and reports the one held down among the pressed
        // buttons, as Qt does in a real drag.
        QMouseEvent move(QEvent::MouseMove, now, g->mapToGlobal(now), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(g, &move);
        QVERIFY(std::fabs(g->toFrame(now).x() - grabbed.x())
                < 1e-9 * (g->view().u1 - g->view().u0));
        QVERIFY(std::fabs(g->toFrame(now).y() - grabbed.y())
                < 1e-9 * (g->view().v1 - g->view().v0));
    }
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    QVERIFY2(plotLeft() != leftBefore, qPrintable(QString::number(leftBefore)));
}

void TestPasosWindow::wheelZoomsAroundThePointer()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    Grafica *g = w.graph();
    g->resize(400, 300);
    // Away from the middle of the widget, so that a zoom about the centre would shift this point
    // and fail.
    const QPointF at(250, 120);
    const QPointF before = g->toFrame(at);
    const double width = g->view().u1 - g->view().u0;
    // One notch forward, which has to make the visible width smaller.
    QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(g, &wheel);
    QVERIFY(g->view().u1 - g->view().u0 < width);
    const QPointF after = g->toFrame(at);
    QVERIFY(std::fabs(after.x() - before.x()) < 1e-9);
    QVERIFY(std::fabs(after.y() - before.y()) < 1e-9);
}

void TestPasosWindow::dragPansAndDoubleClickResets()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    Grafica *g = w.graph();
    g->resize(400, 300);
    const QPointF from(200, 150), to(260, 110);
    const QPointF grabbed = g->toFrame(from);
    QTest::mousePress(g, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    QMouseEvent move(QEvent::MouseMove, to, g->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(g, &move);
    QTest::mouseRelease(g, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    // Without this check the one after the double click would also hold for a drag that did
    // nothing.
    QVERIFY(!(g->view() == g->homeView()));
    // The point taken stays under the pointer.
    QVERIFY(std::fabs(g->toFrame(to).x() - grabbed.x()) < 1e-9);
    QVERIFY(std::fabs(g->toFrame(to).y() - grabbed.y()) < 1e-9);
    QTest::mouseDClick(g, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    QVERIFY(g->view() == g->homeView());
}

void TestPasosWindow::accessibleTexts()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    QCOMPARE(w.graph()->accessibleName(), QStringLiteral("Gráfica"));
    // The roots are named in the order of the solutions, 2 before 1.
    QCOMPARE(
        w.graph()->accessibleDescription(),
        regional(QStringLiteral("Parábola con vértice en (1,5; -0,25), corta el eje X en 2 y 1.")));
    QCOMPARE(w.steps()->accessibleName(), QStringLiteral("Pasos"));
    // The steps in reading order, one line each.
    const QString steps = w.steps()->accessibleDescription();
    QVERIFY(steps.indexOf(QStringLiteral("1. Ecuación"))
            < steps.indexOf(QStringLiteral("2. Discriminante")));
    QVERIFY(steps.indexOf(QStringLiteral("2. Discriminante"))
            < steps.indexOf(QStringLiteral("3. Soluciones")));
    // Simplifying of real results is on by default in PasosWindow, so (3 + 1)/2 appears as 4/2,
    // then reduced to 2/1, then as 2.
    QVERIFY(steps.contains(QStringLiteral("   X₁ = 4/2 = 2/1 = 2\n")));
    for (const char *name :
         {"CmdCopiarPasos", "CmdCopiarLatex", "CmdGuardarGrafica", "CmdGuardarPdf"}) {
        QPushButton *b = w.button(name);
        QVERIFY2(!b->toolTip().isEmpty(), name);
        QVERIFY2(!b->icon().isNull(), name);
    }
    // The ampersand marks the Alt letter and is not part of the caption a user reads, so it is
    // taken out before comparing.
    QCOMPARE(w.button("CmdCopiarPasos")->text().remove('&'), QStringLiteral("Copiar pasos"));
    QCOMPARE(w.button("CmdCopiarLatex")->text().remove('&'), QStringLiteral("Copiar LaTeX"));
    QCOMPARE(w.button("CmdGuardarGrafica")->text().remove('&'), QStringLiteral("Guardar gráfica…"));
    QCOMPARE(w.button("CmdGuardarPdf")->text().remove('&'), QStringLiteral("Guardar PDF…"));
}

namespace {

// The steps window's place as stored texts: left, top, width, height.
void storePlace(PasosWindow &w, const QStringList &texts)
{
    // The keys stand in the order of the texts. Call this before openPasos(), as the stored place
    // applies when the steps window opens.
    const QStringList keys{"pasoslft", "pasostp", "pasosancho", "pasosalto"};
    for (int i = 0; i < 4; ++i)
        w.settingsStore().write(keys[i], texts[i]);
}

// Edges are stored in twips, 15 to a pixel here: 700 pixels are 10500 and 450 are 6750, the
// figures itOpensWhereItWasStored() writes out.
QString twipsOf(int pixels) { return settings::edgeText(window::toTwips(pixels), testLocale()); }

// Every value the settings file holds, as Qt's own INI reader sees it, names in lower case.
QMap<QString, QString> storedValues(PasosWindow &w)
{
    QSettings ini(w.settingsStore().filePath(), QSettings::IniFormat);
    QMap<QString, QString> values;
    for (const QString &key : ini.allKeys())
        values.insert(key.toLower(), ini.value(key).toStringList().join(QLatin1Char(',')));
    return values;
}

// `values` with the steps window's place stored at `place` (its corner and inner size).
QMap<QString, QString> withPlace(QMap<QString, QString> values, const QRect &place)
{
    values.insert(QStringLiteral("valors/pasoslft"), twipsOf(place.x()));
    values.insert(QStringLiteral("valors/pasostp"), twipsOf(place.y()));
    values.insert(QStringLiteral("valors/pasosancho"), twipsOf(place.width()));
    values.insert(QStringLiteral("valors/pasosalto"), twipsOf(place.height()));
    return values;
}

// The steps window put away as the user can: its own close, a key, or hidden.
void putAway(PasosWindow &w, const QString &how)
{
    if (how == QLatin1String("close")) {
        w.pasos()->close();
    } else if (how == QLatin1String("hide")) {
        w.pasos()->hide();
    } else {
        w.pasos()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w.pasos());
        w.steps()->setFocus(Qt::TabFocusReason);
        QTest::keySequence(w.steps(), QKeySequence(how));
    }
    QTRY_VERIFY(!w.pasos()->isVisible());
}

// The window on 1; -3; 2 = 0, moved to 60, 50 and made 700 × 450, with a main-window value
// stored that differs from what its boxes hold.
void openMoved(PasosWindow &w)
{
    w.settingsStore().write(QStringLiteral("val2"), QStringLiteral("5"));
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->resize(700, 450);
    w.pasos()->move(60, 50);
}

} // namespace

void TestPasosWindow::puttingItAwayStoresOnlyItsPlace_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("its close") << "close";
    QTest::newRow("Escape") << "Esc";
    QTest::newRow("Ctrl+W") << "Ctrl+W";
    QTest::newRow("hidden") << "hide";
}

// Its place is stored at once, alone: the main window's values wait for «Salir».
void TestPasosWindow::puttingItAwayStoresOnlyItsPlace()
{
    QFETCH(QString, how);
    PasosWindow w;
    openMoved(w);
    const QMap<QString, QString> before = storedValues(w);
    QVERIFY(!before.contains(QStringLiteral("valors/pasoslft")));
    putAway(w, how);
    QCOMPARE(storedValues(w), withPlace(before, QRect(60, 50, 700, 450)));
    QCOMPARE(storedValues(w).value(QStringLiteral("valors/val2")), QStringLiteral("5"));
    QVERIFY(w.services.messages.empty());

    // Opened again, it shows the last calculation at once; put away where it was, it writes
    // nothing: a file another copy holds locked would otherwise be reported.
    w.openPasos();
    QVERIFY(w.pasos()->isVisible());
    QVERIFY(w.steps()->toPlainText().contains(QStringLiteral("3. Soluciones")));
    {
        QLockFile lock(w.settingsStore().filePath() + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        putAway(w, how);
    }
    QVERIFY(w.services.messages.empty());

    // Moved, it is stored again.
    w.openPasos();
    w.pasos()->move(80, 40);
    putAway(w, how);
    QCOMPARE(storedValues(w), withPlace(before, QRect(80, 40, 700, 450)));
}

// The main window's title bar stores nothing of the main window; the steps window it takes
// along stores its own place.
void TestPasosWindow::closingTheMainWindowStoresOnlyItsPlace()
{
    PasosWindow w;
    openMoved(w);
    const QMap<QString, QString> before = storedValues(w);
    w.form->close();
    QCOMPARE(storedValues(w), withPlace(before, QRect(60, 50, 700, 450)));
    QVERIFY(w.services.messages.empty());

    // Put away before, it was stored then, and the main window's closing adds nothing.
    PasosWindow away;
    openMoved(away);
    away.pasos()->close();
    const QMap<QString, QString> stored = storedValues(away);
    QCOMPARE(stored, withPlace(before, QRect(60, 50, 700, 450)));
    away.pasos()->move(90, 70); // while hidden: not the user's doing
    away.form->close();
    QCOMPARE(storedValues(away), stored);

    // Never opened, nothing at all.
    PasosWindow never;
    never.settingsStore().write(QStringLiteral("val2"), QStringLiteral("5"));
    never.type({"1", "-3", "2", "0"});
    const QMap<QString, QString> untouched = storedValues(never);
    never.form->close();
    QCOMPARE(storedValues(never), untouched);
}

// Told as every other save that fails, once for a place, and not at each close there.
void TestPasosWindow::aSaveOfItsPlaceThatFailsIsToldOnce()
{
    PasosWindow w;
    openMoved(w);
    const QMap<QString, QString> before = storedValues(w);
    {
        QLockFile lock(w.settingsStore().filePath() + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        w.pasos()->close();
        QCOMPARE(w.services.messages.size(), std::size_t(1));
        const ShownMessage &told = w.services.messages.front();
        QCOMPARE(told.title, QStringLiteral("Error"));
        QVERIFY2(told.text.startsWith(QStringLiteral("No se ha podido guardar la configuración"))
                     && told.text.contains(QStringLiteral("bloqueado")),
                 qPrintable(told.text));
        QCOMPARE(storedValues(w), before);

        w.openPasos();
        w.pasos()->close();
        QCOMPARE(w.services.messages.size(), std::size_t(1));
    }
    // Once the file can be written, the next place is stored.
    w.openPasos();
    w.pasos()->move(70, 60);
    w.pasos()->close();
    QCOMPARE(w.services.messages.size(), std::size_t(1));
    QCOMPARE(storedValues(w), withPlace(before, QRect(70, 60, 700, 450)));
}

// Its place and size go with the main window's when the user leaves with «Salir», in the same
// update, under keys of their own.
void TestPasosWindow::theExitCommandStoresItsPlace()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->resize(700, 450);
    w.pasos()->move(60, 50);
    const QString none = QStringLiteral("none");

    w.services.yesNoAnswers.push_back(common::MessageAnswer::No);
    w.action(QStringLiteral("mnuSalir2"))->trigger();
    QCOMPARE(w.settingsStore().read(QStringLiteral("pasoslft"), none), twipsOf(60));
    QCOMPARE(w.settingsStore().read(QStringLiteral("pasostp"), none), twipsOf(50));
    QCOMPARE(w.settingsStore().read(QStringLiteral("pasosancho"), none), twipsOf(700));
    QCOMPARE(w.settingsStore().read(QStringLiteral("pasosalto"), none), twipsOf(450));
    // The main window's own values are stored as before.
    QCOMPARE(w.settingsStore().read(QStringLiteral("val2"), none), QStringLiteral("-3"));

    // Put away where «Salir» stored it, it writes nothing more: a file another copy holds
    // locked would otherwise be reported.
    const std::size_t told = w.services.messages.size();
    {
        QLockFile lock(w.settingsStore().filePath() + QStringLiteral(".lock"));
        QVERIFY(lock.tryLock(0));
        w.pasos()->close();
    }
    QCOMPARE(w.services.messages.size(), told);

    // A window never opened leaves its keys alone.
    PasosWindow other;
    other.services.yesNoAnswers.push_back(common::MessageAnswer::No);
    other.action(QStringLiteral("mnuSalir2"))->trigger();
    QCOMPARE(other.settingsStore().read(QStringLiteral("pasoslft"), none), none);
}

void TestPasosWindow::itOpensWhereItWasStored()
{
    PasosWindow w;
    storePlace(w, {twipsOf(40), twipsOf(30), twipsOf(700), twipsOf(450)});
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    QCOMPARE(w.pasos()->size(), QSize(700, 450));
    QCOMPARE(w.pasos()->pos(), QPoint(40, 30));

    // A text that is not an edge leaves the place and size of a window with nothing stored.
    PasosWindow plain;
    plain.openPasos();
    PasosWindow unreadable;
    // One unreadable text sets the other three aside as well: 600, 450 and 6750 are readable, yet
    // neither the place nor the height is taken from them.
    storePlace(unreadable, {"600", "450", "x", "6750"});
    unreadable.openPasos();
    QCOMPARE(unreadable.pasos()->size(), plain.pasos()->size());
    QCOMPARE(unreadable.pasos()->pos(), plain.pasos()->pos());

    // A place that would leave it off the screen is brought back onto it.
    PasosWindow offScreen;
    // 30000 twips are 2000 pixels. The stored size, 700 by 450, is kept and only the place gives
    // way.
    storePlace(offScreen, {"30000", "30000", "10500", "6750"});
    offScreen.openPasos();
    QCOMPARE(offScreen.pasos()->size(), QSize(700, 450));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame takes in the title bar and borders where there are any, so the window must fit
    // with them and not just its contents.
    const QRect frame = offScreen.pasos()->frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
}

void TestPasosWindow::aRestartOpensItWhereItWasLeft_data()
{
    QTest::addColumn<QString>("how"); // how the program was left
    QTest::addColumn<QRect>("place"); // the steps window's corner and size then
    const QRect fits(60, 50, 700, 450);
    QTest::newRow("its close, then the main window's") << "close" << fits;
    QTest::newRow("Escape") << "Esc" << fits;
    QTest::newRow("the main window's close") << "main" << fits;
    QTest::newRow("«Salir»") << "exit" << fits;
    // Made larger than this screen (as on a larger one), it comes back no larger than it.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QTest::newRow("larger than the screen")
        << "close" << QRect(QPoint(0, 0), screen + QSize(200, 150));
}

// A new run of the program opens the steps window where and as large as the last one left it.
void TestPasosWindow::aRestartOpensItWhereItWasLeft()
{
    QFETCH(QString, how);
    QFETCH(QRect, place);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->resize(place.size());
    w.pasos()->move(place.topLeft());
    if (how == QLatin1String("exit")) {
        w.services.yesNoAnswers.push_back(common::MessageAnswer::Yes);
        w.action(QStringLiteral("mnuSalir2"))->trigger();
        QVERIFY(!w.form->isVisible());
    } else {
        if (how != QLatin1String("main"))
            putAway(w, how);
        w.form->close();
    }
    QVERIFY(w.services.messages.size() == (how == QLatin1String("exit") ? 1u : 0u));

    // Started again over the same file, as a new process reads it.
    w.form.reset();
    w.store.reset();
    w.open();
    QVERIFY(!w.pasos());
    w.openPasos();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.contains(place)) {
        QCOMPARE(w.pasos()->size(), place.size());
        QCOMPARE(w.pasos()->pos(), place.topLeft());
    } else {
        QVERIFY(w.pasos()->width() < place.width() && w.pasos()->height() < place.height());
        const QRect frame = w.pasos()->frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3×%4")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())));
    }
}

void TestPasosWindow::keysZoomPanAndReset_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("widthFactor"); // the view's new width over the old one
    QTest::addColumn<double>("shiftU");      // how far its middle moved, in old widths
    QTest::addColumn<double>("shiftV");      // and in old heights
    // 0,8 and 1,25 are each other's inverse, so a press of one key undoes a press of the other.
    QTest::newRow("+") << int(Qt::Key_Plus) << 0.8 << 0.0 << 0.0;
    QTest::newRow("-") << int(Qt::Key_Minus) << 1.25 << 0.0 << 0.0;
    // The arrows move the view and not the curve: right brings greater X into sight, and up brings
    // greater values.
    QTest::newRow("right") << int(Qt::Key_Right) << 1.0 << 0.1 << 0.0;
    QTest::newRow("left") << int(Qt::Key_Left) << 1.0 << -0.1 << 0.0;
    QTest::newRow("up") << int(Qt::Key_Up) << 1.0 << 0.0 << 0.1;
    QTest::newRow("down") << int(Qt::Key_Down) << 1.0 << 0.0 << -0.1;
}

// Reached by Tab, the graph answers the keys as it answers the mouse.
void TestPasosWindow::keysZoomPanAndReset()
{
    QFETCH(int, key);
    QFETCH(double, widthFactor);
    QFETCH(double, shiftU);
    QFETCH(double, shiftV);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.pasos());
    w.steps()->setFocus(Qt::TabFocusReason);
    // Tab has to leave the text and arrive at the graph. Setting the focus on the graph directly
    // would not show that the keyboard can reach it.
    QTest::keyClick(w.steps(), Qt::Key_Tab);
    Grafica *g = w.graph();
    QCOMPARE(QApplication::focusWidget(), g);
    const pasos::GraphView before = g->view();
    const double width = before.u1 - before.u0;
    const double height = before.v1 - before.v0;
    QTest::keyClick(g, Qt::Key(key));
    const pasos::GraphView after = g->view();
    QVERIFY(std::fabs((after.u1 - after.u0) / width - widthFactor) < 1e-9);
    // Half the sum of the edges is the middle: a view from −2 to 2 that moves to −1,6 to 2,4 gives
    // 0,8/2/4 = 0,1.
    QVERIFY(std::fabs(((after.u0 + after.u1) - (before.u0 + before.u1)) / 2 / width - shiftU)
            < 1e-9);
    QVERIFY(std::fabs(((after.v0 + after.v1) - (before.v0 + before.v1)) / 2 / height - shiftV)
            < 1e-9);
    // Home has to undo whichever key the row pressed.
    QTest::keyClick(g, Qt::Key_Home);
    QVERIFY(g->view() == g->homeView());
}

void TestPasosWindow::theGraphShowsItHasTheFocus()
{
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.pasos());
    w.steps()->setFocus(Qt::TabFocusReason);
    // Taken once the window is active, so that the activation itself is not what makes the two
    // pictures differ.
    const QImage unfocused = w.graph()->grab().toImage();
    QTest::keyClick(w.steps(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.graph());
    QVERIFY(w.graph()->grab().toImage() != unfocused);
}


void TestPasosWindow::keysCloseTheWindow_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("focus"); // the steps' text or the graph
    // A key goes first to the widget with the focus. The text and the graph both answer keys of
    // their own, so Escape is tried from each.
    QTest::newRow("Escape in the steps") << QKeySequence(Qt::Key_Escape) << "steps";
    QTest::newRow("Escape on the graph") << QKeySequence(Qt::Key_Escape) << "graph";
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << "steps";
}

// Without a window manager the window has no title bar to close it by.
void TestPasosWindow::keysCloseTheWindow()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, focus);
    PasosWindow w;
    w.type({"1", "-3", "2", "0"});
    w.openPasos();
    w.pasos()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.pasos());
    // The cast gives both branches a common type, as a Grafica pointer and a QTextBrowser pointer
    // do not convert to one another.
    QWidget *target = focus == QLatin1String("graph") ? static_cast<QWidget *>(w.graph())
                                                      : w.steps();
    target->setFocus(Qt::TabFocusReason);
    QTest::keySequence(target, keys);
    QTRY_VERIFY(!w.pasos()->isVisible());
    // Opened again, it shows the same run.
    w.openPasos();
    QVERIFY(w.pasos()->isVisible());
    QVERIFY(w.steps()->toPlainText().contains(QStringLiteral("3. Soluciones")));
}

QTEST_MAIN(TestPasosWindow)
#include "test_pasos_window.moc"
