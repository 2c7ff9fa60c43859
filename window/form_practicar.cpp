/*
 * Runs a practice session on equations generated in batches. newBatch fills batch and resets
 * position, current() points at the equation in turn, and showCurrent puts it on screen with empty
 * answer boxes; newBatch does not touch the screen, so its callers follow it with showCurrent.
 * Checking judges both answers against the equation's roots and counts the equation once, guarded
 * by scored. The score runs on across batches and changes of choice until the window is destroyed.
 */
#include "window/form_practicar.h"

#include "common/services.h"
#include "pasos/form_pasos.h"
#include "solver/solve_record.h"
#include "window/exercise_choice.h"

#include <QAccessible>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

FormPracticar::FormPracticar(common::Services &services, settings::Store &store,
                             const QLocale &locale, QWidget *parent)
    : QWidget(parent, Qt::Window), services(services), store(store), locale(locale)
{
    setObjectName(QStringLiteral("FormPracticar"));
    setWindowTitle(QStringLiteral("Practicar"));
    setLocale(locale);

    // Created before the first newBatch(), which reads its options.
    choice = new ExerciseChoice(store, this);

    LblEcuacion = new QLabel(this);
    LblEcuacion->setObjectName(QStringLiteral("LblEcuacion"));
    QFont big = LblEcuacion->font();
    // A 10 point font becomes 16 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    LblEcuacion->setFont(big);
    LblEcuacion->setAlignment(Qt::AlignCenter);
    LblEcuacion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblEcuacion->setMinimumHeight(48);

    // The box is a reference to the member pointer, so the call both creates the widget and sets
    // TextX1 or TextX2. Enter in either box checks both answers.
    const auto answerBox = [this](QLineEdit *&box, const char *name, const QString &root) {
        box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(root);
        box->setAccessibleDescription(QStringLiteral(
            "Entero, fracción (5/3), decimal, raíz ((3+√5)/2 o (3+sqrt(5))/2) o complejo (-1+2i)"));
        box->setPlaceholderText(QStringLiteral("p. ej. 5/3, (3+√5)/2, -1+2i"));
        connect(box, &QLineEdit::returnPressed, this, &FormPracticar::CmdComprobar_Click);
    };
    answerBox(TextX1, "TextX1", QStringLiteral("X₁"));
    answerBox(TextX2, "TextX2", QStringLiteral("X₂"));

    LblResultado = new QLabel(this);
    LblResultado->setObjectName(QStringLiteral("LblResultado"));
    LblResultado->setWordWrap(true);
    LblResultado->setMinimumHeight(40);
    LblPuntos = new QLabel(this);
    LblPuntos->setObjectName(QStringLiteral("LblPuntos"));

    const auto button = [this](QPushButton *&member, const char *name, const QString &caption,
                               void (FormPracticar::*click)()) {
        member = new QPushButton(caption, this);
        member->setObjectName(QLatin1String(name));
        member->setAutoDefault(false);
        connect(member, &QPushButton::clicked, this, click);
    };
    button(CmdComprobar, "CmdComprobar", QStringLiteral("&Comprobar"),
           &FormPracticar::CmdComprobar_Click);
    button(CmdPasos, "CmdPasos", QStringLiteral("&Ver pasos"), &FormPracticar::CmdPasos_Click);
    button(CmdSiguiente, "CmdSiguiente", QStringLiteral("&Siguiente"),
           &FormPracticar::CmdSiguiente_Click);

    auto *answers = new QFormLayout;
    answers->addRow(QStringLiteral("X₁ ="), TextX1);
    answers->addRow(QStringLiteral("X₂ ="), TextX2);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {CmdComprobar, CmdPasos, CmdSiguiente})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(LblPuntos);
    auto *layout = new QVBoxLayout(this);
    // The equation first, as a screen reader walks the window; the choice of what comes next
    // below.
    layout->addWidget(LblEcuacion);
    layout->addLayout(answers);
    layout->addLayout(buttons);
    layout->addWidget(LblResultado);
    layout->addWidget(choice);

    // Without this chain Tab would follow the order of creation, and choice, created first but
    // placed last, would come before the answers.
    setTabOrder(TextX1, TextX2);
    setTabOrder(TextX2, CmdComprobar);
    setTabOrder(CmdComprobar, CmdPasos);
    setTabOrder(CmdPasos, CmdSiguiente);
    setTabOrder(CmdSiguiente, choice);

    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *key = new QShortcut(keys, this);
        connect(key, &QShortcut::activated, this, &QWidget::close);
    }
    // A new choice gives a new equation of it at once.
    connect(choice, &ExerciseChoice::changed, this, [this] {
        newBatch();
        showCurrent();
    });

    announce(LblPuntos, QStringLiteral("Aciertos: 0 de 0"));
    newBatch();
    showCurrent();
    resize(560, 380);
}

// The pointer leads into batch and is valid until newBatch() clears it. It is null when the
// generator gave no exercises.
const exercises::Exercise *FormPracticar::current() const
{
    return position < batch.size() ? &batch[position] : nullptr;
}

// A new seed each time, with as many exercises as a sheet may have.
void FormPracticar::newBatch()
{
    batch.clear();
    position = 0;
    batch = exercises::Generate(exercises::NewSeed(), exercises::maxCount, choice->options());
}

void FormPracticar::showCurrent()
{
    // Lets the new equation count; clearing it elsewhere would let one equation count twice.
    scored = false;
    TextX1->clear();
    TextX2->clear();
    LblResultado->clear();
    const exercises::Exercise *e = current();
    const QString equation = e ? exercises::EquationText(*e, locale) : QString();
    LblEcuacion->setText(equation);
    LblEcuacion->setAccessibleName(QStringLiteral("Ecuación: ") + equation);
    // Without an equation there is nothing to check or explain. CmdSiguiente stays enabled, so
    // that the user can ask for another batch.
    for (QPushButton *b : {CmdComprobar, CmdPasos})
        b->setEnabled(e != nullptr);
    TextX1->setFocus(Qt::OtherFocusReason);
}

// The text is also set as the accessible name, so what is read aloud matches what is seen. The
// name change reports the new text and the alert asks for it to be spoken.
void FormPracticar::announce(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
    // Told to a screen reader without moving the focus from the answer being typed.
    QAccessibleEvent named(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void FormPracticar::CmdComprobar_Click()
{
    // The test is needed although the button is disabled without an equation: Enter in an answer
    // box comes here directly.
    const exercises::Exercise *e = current();
    if (!e)
        return;
    const exercises::Check check =
        exercises::CheckAnswers(TextX1->text(), TextX2->text(), e->roots);
    QString text = exercises::VerdictText(check);
    if (check.allRight())
        text = QStringLiteral("¡Bien! ") + text;
    // Verdicts other than Right and Wrong do not count as an answer given.
    const auto given = [](exercises::Verdict v) {
        return v == exercises::Verdict::Right || v == exercises::Verdict::Wrong;
    };
    const bool bothGiven = given(check.verdicts[0]) && given(check.verdicts[1]);
    // An equation counts once, at its first check with both roots given as something that
    // reads as a number: a slip of the keyboard does not use the check up.
    if (!scored && bothGiven) {
        // From "2 de 3", a first check with one root wrong gives "2 de 4". Correcting it
        // afterwards shows "¡Bien!" but leaves the score as it is.
        scored = true;
        ++answered;
        if (check.allRight())
            ++right;
        announce(LblPuntos, QStringLiteral("Aciertos: %1 de %2").arg(right).arg(answered));
    }
    // Announced at each check, also when the score did not change, and after the score.
    announce(LblResultado, text);
}

// Neither the score nor the answers typed are touched, so the equation can still be checked
// afterwards.
void FormPracticar::CmdPasos_Click()
{
    const exercises::Exercise *e = current();
    if (!e)
        return;
    // The same locale goes to both calls, so the coefficients are read in the form in which they
    // were written.
    const solver::SolveRecord run =
        solver::Solve(exercises::RegionalCoefficients(*e, locale), {locale, true, true, true});
    // One steps window serves the whole session, with this window as its parent. It keeps the last
    // run until this command is used again, even when the equation here has changed.
    if (!formPasos)
        formPasos = new FormPasos(services, locale, this);
    formPasos->showRun(run);
    formPasos->show();
    // It may be open already but behind other windows.
    formPasos->raise();
    formPasos->activateWindow();
}

void FormPracticar::CmdSiguiente_Click()
{
    // With three exercises, position 1 moves to 2, and from 2 the test 3 < 3 fails and a new batch
    // starts at 0. Adding to position rather than subtracting from the unsigned size also keeps an
    // empty batch from wrapping around. An equation passed over without a check does not enter the
    // score.
    if (position + 1 < batch.size())
        ++position;
    else
        newBatch();
    showCurrent();
}
