/*
 * Drives the practice window and the worksheet dialog through the real main window, the way a user
 * would: menu actions, typed keys, button clicks, then a look at the labels, settings and files
 * that result. Each test builds its own WindowFixture, whose services record message boxes and
 * hand out prepared answers to the save dialog, so no dialog waits for a person. Exercises are
 * generated, so the tests read the current one and derive the right answers and expected texts
 * from it. An answer for the save dialog must be queued before the save button is clicked.
 */
#include "window_fixture.h"

#include "exercises/generator.h"
#include "pasos/form_pasos.h"
#include "window/form_hoja.h"
#include "window/form_practicar.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextBrowser>

namespace {

// The access letter of a caption: the character after the first single "&".
QChar accessLetter(const QString &caption)
{
    // Stopping one short of the end keeps at(i + 1) in range, so a caption ending in a lone "&"
    // gives a null QChar. A doubled "&&" is a literal ampersand and is skipped whole: "A && B &C"
    // yields "c". Lower case makes "&C" and "&c" count as the same letter.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (caption.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return caption.at(i + 1).toLower();
        }
    }
    return QChar();
}

// Returns the text of a PDF as pdftotext writes it to standard output, or an empty string if the
// tool does not start, fails or takes over 60 seconds. The callers' contains() checks then fail.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Line breaks and column gaps depend on the page layout. Folding each run of white space into
    // one space lets a phrase be found even when the PDF wraps it.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.replace(space, QStringLiteral(" "));
}

} // namespace

class TestPracticarWindow : public QObject
{
    Q_OBJECT

private:
    // Returns null when the window is missing, so callers check the result with QVERIFY. That
    // macro cannot be used here, because it returns without a value on failure. A window that is
    // merely not active gives a warning and is still returned, since only some tests depend on
    // keyboard focus.
    FormPracticar *openPractice(WindowFixture &fx)
    {
        fx.action(QStringLiteral("mnuPracticar"))->trigger();
        auto *form = fx.form->findChild<FormPracticar *>(QStringLiteral("FormPracticar"));
        if (form && !QTest::qWaitForWindowActive(form))
            qWarning("the practice window did not become active");
        return form;
    }

    // Finds a child at any depth by object name and type. A wrong type also counts as not found.
    // Most callers use the result at once, so the warning is what identifies the missing name in
    // the log.
    template <typename T = QWidget>
    static T *in(QWidget *form, const QString &name)
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qWarning("no child named %s", qPrintable(name));
        return w;
    }

    // Types an answer as a user does, key by key, into an emptied box.
    static void type(QLineEdit *box, const QString &text)
    {
        // Key events go to the given box, but the focus is moved as well so that the window sees
        // the same state as when a user types.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Keys for what a keyboard types; √ and − as an input method gives them.
        for (const QChar ch : text) {
            // keyClicks() works with characters that have a key code in ASCII; anything else, such
            // as the √ of an irrational root, is inserted at the cursor.
            if (ch.unicode() < 128)
                QTest::keyClicks(box, QString(ch));
            else
                box->insert(QString(ch));
        }
    }

private slots:
    void menuItemsInArchivo();
    void rightAnswersScore();
    void wrongAndHalfAnswers();
    void decimalAnswerInTheRegionalForm();
    void keyboardReachesEverything();
    void chosenKindsAreRememberedAndKept();
    void stepsOfTheEquationShown();
    void worksheetPdf();
    void worksheetLatexAndNewSeed();
    void worksheetUnwritable();
};

void TestPracticarWindow::menuItemsInArchivo()
{
    WindowFixture fx;
    fx.open();
    auto *archivo = fx.child<QMenu>(QStringLiteral("mnuArchivo"));
    QStringList names;
    QList<QChar> letters;
    // Separators and hidden items are left out of the letter check, as neither can be chosen with
    // a letter, but their names still count for the order tested below.
    for (QAction *item : archivo->actions()) {
        names << item->objectName();
        if (!item->isSeparator() && item->isVisible()) {
            const QChar letter = accessLetter(item->text());
            QVERIFY2(!letter.isNull(), qPrintable(item->text()));
            QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
            letters << letter;
        }
    }
    // indexOf() gives -1 for a missing name, so being greater than another index also proves that
    // mnuPracticar, mnuHoja and mnusepa2 are in the menu.
    QVERIFY(names.indexOf(QStringLiteral("mnuPracticar")) > names.indexOf(QStringLiteral("mnuPasos")));
    QVERIFY(names.indexOf(QStringLiteral("mnuHoja")) > names.indexOf(QStringLiteral("mnuPracticar")));
    QVERIFY(names.indexOf(QStringLiteral("mnusepa2")) > names.indexOf(QStringLiteral("mnuHoja")));
    QCOMPARE(fx.action(QStringLiteral("mnuPracticar"))->text(), QStringLiteral("P&racticar..."));
    QCOMPARE(fx.action(QStringLiteral("mnuHoja"))->text(), QStringLiteral("&Hoja de ejercicios..."));
}

void TestPracticarWindow::rightAnswersScore()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    QVERIFY(p->isVisible());
    QCOMPARE(p->windowTitle(), QStringLiteral("Practicar"));
    for (int round = 1; round <= 3; ++round) {
        // Copied, not kept as a pointer, because the button at the end of the round moves the
        // window on to another exercise.
        const exercises::Exercise e = *p->current();
        QCOMPARE(in<QLabel>(p, QStringLiteral("LblEcuacion"))->text(),
                 exercises::EquationText(e, testLocale()));
        auto *x1 = in<QLineEdit>(p, QStringLiteral("TextX1"));
        auto *x2 = in<QLineEdit>(p, QStringLiteral("TextX2"));
        // Focus arrives through the event loop, so this waits for it. From the second round on it
        // also checks that going on to the next exercise puts the cursor back in the first box.
        QTRY_COMPARE(QApplication::focusWidget(), x1);
        QVERIFY(x1->text().isEmpty() && x2->text().isEmpty());
        // In the other order: either is taken.
        type(x1, exercises::RootText(e.roots[1], testLocale()));
        type(x2, exercises::RootText(e.roots[0], testLocale()));
        in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
        auto *result = in<QLabel>(p, QStringLiteral("LblResultado"));
        QCOMPARE(result->text(), QStringLiteral("¡Bien! X₁: correcta. X₂: correcta."));
        QCOMPARE(result->accessibleName(), result->text());
        // arg() replaces every %1 in the text, so round 2 expects "Aciertos: 2 de 2".
        QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(),
                 QStringLiteral("Aciertos: %1 de %1").arg(round));
        // Checking again does not count twice.
        in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
        QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(),
                 QStringLiteral("Aciertos: %1 de %1").arg(round));
        in<QPushButton>(p, QStringLiteral("CmdSiguiente"))->click();
        QVERIFY(in<QLabel>(p, QStringLiteral("LblResultado"))->text().isEmpty());
    }
    // Results belong in the label; a right answer must not open a message box.
    QVERIFY(fx.services.messages.empty());
}

// Follows the score through two exercises. The first check of the first one is half wrong and
// fixes it at 0 de 1, even after mending. In the second, two unreadable attempts leave the score
// alone, and the right answers then make it 1 de 2.
void TestPracticarWindow::wrongAndHalfAnswers()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    const exercises::Exercise e = *p->current();
    auto *x1 = in<QLineEdit>(p, QStringLiteral("TextX1"));
    auto *x2 = in<QLineEdit>(p, QStringLiteral("TextX2"));
    type(x1, exercises::RootText(e.roots[0], testLocale()));
    // A readable number that is not the root, so it must be judged wrong and not reported as
    // unreadable.
    type(x2, QStringLiteral("1000"));
    // Enter in a box checks too.
    QTest::keyClick(x2, Qt::Key_Return);
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblResultado"))->text(),
             QStringLiteral("X₁: correcta. X₂: incorrecta."));
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(), QStringLiteral("Aciertos: 0 de 1"));
    // Mended, it says so, but the score keeps the first check.
    type(x2, exercises::RootText(e.roots[1], testLocale()));
    QTest::keyClick(x2, Qt::Key_Return);
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblResultado"))->text(),
             QStringLiteral("¡Bien! X₁: correcta. X₂: correcta."));
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(), QStringLiteral("Aciertos: 0 de 1"));
    in<QPushButton>(p, QStringLiteral("CmdSiguiente"))->click();
    // One box empty and one unreadable: nothing counts yet.
    type(x1, QStringLiteral("abc"));
    in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblResultado"))->text(),
             QStringLiteral("X₁: no se entiende la respuesta. X₂: sin respuesta."));
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(), QStringLiteral("Aciertos: 0 de 1"));
    // Both unreadable: a slip of the keyboard does not use the check up either.
    type(x2, QStringLiteral("1/0"));
    in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(), QStringLiteral("Aciertos: 0 de 1"));
    // Read only now, after two checks that did not count: the window must still be showing the
    // same exercise for these answers to score.
    const exercises::Exercise next = *p->current();
    type(x1, exercises::RootText(next.roots[0], testLocale()));
    type(x2, exercises::RootText(next.roots[1], testLocale()));
    in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblPuntos"))->text(), QStringLiteral("Aciertos: 1 de 2"));
}

void TestPracticarWindow::decimalAnswerInTheRegionalForm()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    // Irrational roots only, so that the decimals are roundings.
    for (int i : {0, 1, 2, 4})
        in<QCheckBox>(p, QStringLiteral("ChkTipo(%1)").arg(i))->setChecked(false);
    // No click on CmdSiguiente comes first: changing the kinds must replace the exercise on show
    // at once, or its kind could still be one of those just unticked.
    const exercises::Exercise e = *p->current();
    QCOMPARE(e.kind, exercises::Kind::Irracionales);
    const QString d1 = exercises::RootDecimal(e.roots[0], testLocale());
    const QString d2 = exercises::RootDecimal(e.roots[1], testLocale());
    // Makes sure the typed answer really is a decimal in the regional form and not a whole number
    // or a root expression.
    QVERIFY(d1.contains(testLocale().decimalPoint()));
    type(in<QLineEdit>(p, QStringLiteral("TextX1")), d1);
    // Cut to one decimal place it is no longer an answer.
    const QString cut = d2.left(d2.indexOf(testLocale().decimalPoint()) + 2);
    type(in<QLineEdit>(p, QStringLiteral("TextX2")), cut);
    in<QPushButton>(p, QStringLiteral("CmdComprobar"))->click();
    QCOMPARE(in<QLabel>(p, QStringLiteral("LblResultado"))->text(),
             QStringLiteral("X₁: correcta. X₂: incorrecta."));
}

void TestPracticarWindow::keyboardReachesEverything()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    auto *x1 = in<QLineEdit>(p, QStringLiteral("TextX1"));
    auto *x2 = in<QLineEdit>(p, QStringLiteral("TextX2"));
    QCOMPARE(x1->accessibleName(), QStringLiteral("X₁"));
    QCOMPARE(x2->accessibleName(), QStringLiteral("X₂"));
    QVERIFY(in<QLabel>(p, QStringLiteral("LblEcuacion"))->accessibleName().startsWith(
        QStringLiteral("Ecuación: ")));
    QTRY_COMPARE(QApplication::focusWidget(), x1);
    QTest::keyClick(x1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), x2);
    QTest::keyClick(x2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CmdComprobar"));
    // The access letters: Alt+C checks, Alt+S goes on.
    type(x1, QStringLiteral("1"));
    // Shortcuts are delivered only in the active window, so Alt+C would be lost if it were sent
    // too early.
    QTRY_VERIFY(p->isActiveWindow());
    QTest::keySequence(x1, QKeySequence(Qt::ALT | Qt::Key_C));
    // A mnemonic clicks its button a moment later, as a click seen on the screen.
    QTRY_VERIFY(!in<QLabel>(p, QStringLiteral("LblResultado"))->text().isEmpty());
    // Sent to whatever has the focus now, since checking the answer may have moved it away from
    // the first box.
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::ALT | Qt::Key_S));
    QTRY_VERIFY(in<QLabel>(p, QStringLiteral("LblResultado"))->text().isEmpty());
    QVERIFY(in<QLineEdit>(p, QStringLiteral("TextX1"))->text().isEmpty());
    // Every access letter of the window is its own.
    QList<QChar> letters;
    // Covers check boxes as well as push buttons, so a new button without an access letter, or
    // with one already taken, fails here.
    for (QAbstractButton *b : p->findChildren<QAbstractButton *>()) {
        const QChar letter = accessLetter(b->text());
        QVERIFY2(!letter.isNull(), qPrintable(b->objectName()));
        QVERIFY2(!letters.contains(letter), qPrintable(b->text()));
        letters << letter;
    }
    // Escape puts it away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!p->isVisible());
}

void TestPracticarWindow::chosenKindsAreRememberedAndKept()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    for (int i : {0, 1, 2, 3})
        in<QCheckBox>(p, QStringLiteral("ChkTipo(%1)").arg(i))->setChecked(false);
    in<QCheckBox>(p, QStringLiteral("ChkDecimales"))->setChecked(true);
    // The last kind cannot be taken away.
    auto *complejas = in<QCheckBox>(p, QStringLiteral("ChkTipo(4)"));
    // click() goes through the same path as a user's click. With the other four kinds unticked,
    // the box must end up ticked again, because there would be nothing left to generate.
    complejas->click();
    QVERIFY(complejas->isChecked());
    // Several exercises are drawn because one could meet the choice by luck. The first pass looks
    // at the exercise already on show, so ticking ChkDecimales must have taken effect without
    // going on to the next.
    for (int n = 0; n < 8; ++n) {
        const exercises::Exercise e = *p->current();
        QCOMPARE(e.kind, exercises::Kind::Complejas);
        // At least one value must not be a whole number: 25 tenths leave 5, while 30 leave 0. A
        // negative value works too, as -25 % 10 is -5 in C++.
        QVERIFY(std::any_of(e.tenths.begin(), e.tenths.end(),
                            [](std::int64_t t) { return t % 10 != 0; }));
        in<QPushButton>(p, QStringLiteral("CmdSiguiente"))->click();
    }
    QCOMPARE(fx.settingsStore().read(QStringLiteral("ejtipos"), QString()),
             QStringLiteral("complejas"));
    QCOMPARE(fx.settingsStore().read(QStringLiteral("ejdecimales"), QString()), QStringLiteral("1"));
    // The worksheet dialog, and a later session, start from the same choice.
    fx.action(QStringLiteral("mnuHoja"))->trigger();
    auto *hoja = fx.form->findChild<FormHoja *>(QStringLiteral("FormHoja"));
    QVERIFY(hoja);
    QCOMPARE(hoja->sheet().options.kinds, std::vector<exercises::Kind>{exercises::Kind::Complejas});
    QVERIFY(hoja->sheet().options.decimals);
    hoja->reject();
    // A second store on the same file stands for a later session. It can only find the choice if
    // the first one has already written it out, not just kept it in memory.
    settings::Store again(fx.settingsStore().filePath());
    // Built directly, without a main window. It is declared after the store it uses, so it is
    // destroyed first.
    FormPracticar later(fx.services, again, testLocale());
    QCOMPARE(later.current()->kind, exercises::Kind::Complejas);
    QVERIFY(later.findChild<QCheckBox *>(QStringLiteral("ChkDecimales"))->isChecked());
}

void TestPracticarWindow::stepsOfTheEquationShown()
{
    WindowFixture fx;
    fx.open();
    FormPracticar *p = openPractice(fx);
    QVERIFY(p);
    const exercises::Exercise e = *p->current();
    in<QPushButton>(p, QStringLiteral("CmdPasos"))->click();
    auto *pasos = p->findChild<FormPasos *>(QStringLiteral("FormPasos"));
    QVERIFY(pasos);
    QVERIFY(pasos->isVisible());
    // The steps are read from the browser's accessible description, which checks at the same time
    // that a screen reader has them.
    const QString steps = in<QTextBrowser>(pasos, QStringLiteral("TextPasos"))->accessibleDescription();
    // The equation as the main window would show it, a first.
    const std::array<QString, 4> boxes = exercises::RegionalCoefficients(e, testLocale());
    QVERIFY2(steps.contains(boxes[0]), qPrintable(steps));
    // Without its first letter the word matches with a capital or a small "d".
    QVERIFY2(steps.contains(QStringLiteral("iscriminante")), qPrintable(steps));
    // The main window's own boxes are left alone.
    QCOMPARE(coefficients(fx), QStringList({QStringLiteral("1"), QStringLiteral("1"),
                                            QStringLiteral("0"), QStringLiteral("0")}));
}

void TestPracticarWindow::worksheetPdf()
{
    // A missing tool fails the test instead of skipping it, so the PDF contents never go unchecked
    // without notice.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed to read the PDF back");
    WindowFixture fx;
    fx.open();
    fx.action(QStringLiteral("mnuHoja"))->trigger();
    auto *hoja = fx.form->findChild<FormHoja *>(QStringLiteral("FormHoja"));
    QVERIFY(hoja);
    QVERIFY(hoja->isVisible());
    in<QLineEdit>(hoja, QStringLiteral("TextTitulo"))->setText(QStringLiteral("Grupo 3ºA"));
    in<QSpinBox>(hoja, QStringLiteral("SpinCuantas"))->setValue(7);
    QCOMPARE(in<QSpinBox>(hoja, QStringLiteral("SpinCuantas"))->maximum(), 60);
    QCOMPARE(in<QSpinBox>(hoja, QStringLiteral("SpinCuantas"))->minimum(), 1);
    in<QLineEdit>(hoja, QStringLiteral("TextSemilla"))->setText(QStringLiteral("2468"));
    // Given without an extension, so that the file read back below also proves that ".pdf" was
    // added.
    const QString path = fx.dir.filePath(QStringLiteral("hoja"));
    fx.services.saveAnswers.push_back(path);
    in<QPushButton>(hoja, QStringLiteral("CmdGuardar"))->click();
    QVERIFY(fx.services.messages.empty());
    // A successful save closes the dialog. It is hidden, not deleted, so its children can still be
    // searched for captions further down.
    QVERIFY(!hoja->isVisible());
    QCOMPARE(fx.services.saveDialogs.back().filters, QStringLiteral("Documento PDF (*.pdf)"));
    const QString text = pdfText(path + QStringLiteral(".pdf"));
    QVERIFY(text.contains(QStringLiteral("Grupo 3ºA")));
    QVERIFY(text.contains(QStringLiteral("Soluciones")));
    QVERIFY(text.contains(QStringLiteral("semilla 2468")));
    // The seed, the number and the options fully decide the exercises, so generating them again
    // must give the ones on the sheet. This relies on a fresh dialog starting from the same choice
    // as a default Options.
    exercises::Options all;
    for (const exercises::Exercise &e : exercises::Generate(2468, 7, all)) {
        QVERIFY(text.contains(exercises::EquationText(e, testLocale())));
        // The sheet prints negative roots with the minus sign U+2212, so the hyphen of the plain
        // root text is swapped before searching.
        QVERIFY(text.contains(exercises::RootText(e.roots[0], testLocale())
                                  .replace(QLatin1Char('-'), QChar(0x2212))));
    }
    QCOMPARE(fx.settingsStore().read(QStringLiteral("hojatitulo"), QString()),
             QStringLiteral("Grupo 3ºA"));
    // Every access letter of the dialog is its own, and each field is reached by one.
    QList<QChar> letters;
    QStringList captions;
    for (QAbstractButton *b : hoja->findChildren<QAbstractButton *>())
        captions << b->text();
    for (QLabel *label : hoja->findChildren<QLabel *>()) {
        // A label passes its access letter on to its buddy; without one it reaches no field and
        // needs no letter.
        if (label->buddy())
            captions << label->text();
    }
    for (const QString &caption : captions) {
        const QChar letter = accessLetter(caption);
        if (caption == QLatin1String("Cancelar"))
            continue; // Escape
        QVERIFY2(!letter.isNull(), qPrintable(caption));
        QVERIFY2(!letters.contains(letter), qPrintable(caption));
        letters << letter;
    }
}

void TestPracticarWindow::worksheetLatexAndNewSeed()
{
    WindowFixture fx;
    fx.open();
    fx.action(QStringLiteral("mnuHoja"))->trigger();
    auto *hoja = fx.form->findChild<FormHoja *>(QStringLiteral("FormHoja"));
    QVERIFY(hoja);
    auto *seed = in<QLineEdit>(hoja, QStringLiteral("TextSemilla"));
    QVERIFY(!seed->text().isEmpty());
    const QString first = seed->text();
    bool changed = false;
    // A newly drawn seed may happen to equal the old one, so up to five clicks are allowed before
    // the button is judged to do nothing.
    for (int i = 0; i < 5 && !changed; ++i) {
        in<QPushButton>(hoja, QStringLiteral("CmdNueva"))->click();
        changed = seed->text() != first;
    }
    QVERIFY(changed);
    seed->setText(QStringLiteral("31"));
    in<QRadioButton>(hoja, QStringLiteral("OptLatex"))->setChecked(true);
    in<QCheckBox>(hoja, QStringLiteral("ChkPasos"))->setChecked(true);
    // Cancelled, nothing is written and the dialog stays.
    in<QPushButton>(hoja, QStringLiteral("CmdGuardar"))->click();
    QVERIFY(hoja->isVisible());
    const QString path = fx.dir.filePath(QStringLiteral("hoja.tex"));
    fx.services.saveAnswers.push_back(path);
    in<QPushButton>(hoja, QStringLiteral("CmdGuardar"))->click();
    QFile tex(path);
    QVERIFY(tex.open(QIODevice::ReadOnly));
    const QString latex = QString::fromUtf8(tex.readAll());
    QVERIFY(latex.startsWith(QStringLiteral("\\documentclass")));
    QVERIFY(latex.contains(QStringLiteral("\\usepackage{amsmath}")));
    // The seed is printed on the sheet so that the same exercises can be made again.
    QVERIFY(latex.contains(QStringLiteral("semilla 31")));
    QVERIFY(latex.contains(QStringLiteral("\\begin{align*}")));
    QCOMPARE(fx.settingsStore().read(QStringLiteral("hojapasos"), QString()), QStringLiteral("1"));
}

void TestPracticarWindow::worksheetUnwritable()
{
    WindowFixture fx;
    fx.open();
    fx.action(QStringLiteral("mnuHoja"))->trigger();
    auto *hoja = fx.form->findChild<FormHoja *>(QStringLiteral("FormHoja"));
    QVERIFY(hoja);
    // The folders "no/existe" are not created in the temporary directory, so the file cannot be
    // opened for writing.
    const QString path = fx.dir.filePath(QStringLiteral("no/existe/hoja.pdf"));
    fx.services.saveAnswers.push_back(path);
    in<QPushButton>(hoja, QStringLiteral("CmdGuardar"))->click();
    // Comparing the whole list also checks that the failure is reported exactly once, with the
    // full path on its own line.
    QCOMPARE(fx.services.messageTexts(),
             QStringList{QStringLiteral("No se pudo guardar el archivo:\n") + path});
    // The dialog stays open after a failure, so the choices are kept and another place can be
    // tried.
    QVERIFY(hoja->isVisible());
}

// These tests need a full QApplication, since they create widgets and send them key events.
QTEST_MAIN(TestPracticarWindow)
#include "test_practicar_window.moc"
