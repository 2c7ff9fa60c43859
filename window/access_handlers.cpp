/*
 * Makes the window usable from the keyboard and by screen readers, and copies its results as text.
 * setUpAccess wires the option items, a key for Label3 and the state of the copy item; later
 * toggles lead through a zero timer to announceOptionChanges. Copying and announceResults both
 * start from resultLines, so what is pasted and what is spoken come from the same rows. Speech
 * goes out through widgets.anuncios.
 */
#include "window/form1.h"
#include "window/result_panel.h"

#include "steps/record_texts.h"
#include "window/accessibility.h"
#include "window/form_manual.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace {

QString withoutMnemonic(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption;
}

} // namespace

void Form1::setUpAccess()
{
    // What an option is now, said once its switch has run: the switch itself flips its items
    // after Qt did, and the notation switch may refuse.
    for (const QAction *option : {items.mnuNota, items.mnuVisible1, items.mnuIgualacero,
                                  items.mnusimplireal, items.mnusimpli, items.mnuAvanzado}) {
        // The state at this moment is the baseline that announceOptionChanges compares with.
        announcedOptions[option] = option->isChecked();
        connect(option, &QAction::toggled, this, [this] {
            // One click can toggle several items. The first toggle schedules the check and the
            // others find the flag set, so one announcement covers them together.
            if (optionCheckDue)
                return;
            optionCheckDue = true;
            QTimer::singleShot(0, this, &Form1::announceOptionChanges);
        });
    }

    // The X label's key: the switch as a click would flip it, with the focus on it so that
    // Space flips it again and a reader says where it is.
    auto *xKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_X), this);
    xKey->setObjectName(QStringLiteral("Label3:tecla"));
    connect(xKey, &QShortcut::activated, this, [this] {
        widgets.Label3->setFocus(Qt::ShortcutFocusReason);
        Label3_Click();
    });

    connect(menus.mnuEdi, &QMenu::aboutToShow, this, [this] {
        // Text in either Text2 or Label4 is enough to enable copying; this is decided anew each
        // time the menu opens.
        items.mnuCopiarResultados->setEnabled(!resultPanel->boxes().Text2->text().isEmpty()
                                              || !resultPanel->boxes().Label4->text().isEmpty());
    });
}

void Form1::announceOptionChanges()
{
    // Cleared first, so that a toggle from here on schedules another check.
    optionCheckDue = false;
    QStringList said;
    for (auto &[option, was] : announcedOptions) {
        // An item flipped and flipped back before the timer fires equals its remembered state and
        // is not mentioned.
        if (option->isChecked() == was)
            continue;
        was = option->isChecked();
        said << withoutMnemonic(option->text())
                    + (was ? QStringLiteral(", activado") : QStringLiteral(", desactivado"));
    }
    if (!said.isEmpty())
        window::announce(widgets.anuncios, said.join(QStringLiteral(". ")));
}

// Returns true only for a key it has acted on; focus changes alter the frame's width and still
// return false.
bool Form1::Label3_Event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn: widgets.Label3->setLineWidth(2); return false;
    case QEvent::FocusOut: widgets.Label3->setLineWidth(1); return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as a
        // plain key. Ctrl+Space keeps its modifier and is not taken.
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
             || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Label3_Click();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

QString Form1::resultLines() const
{
    pasos::ShownFields shown;
    for (int row = 0; row < 2; ++row) {
        shown.decimal[row] = (row == 0 ? resultPanel->boxes().Text2 : resultPanel->boxes().Text3)->text();
        shown.fractionNum[row] = resultPanel->boxes().Lblarri[row]->text();
        shown.fractionDen[row] = resultPanel->boxes().Lblaba[row]->text();
        shown.exactNum[row] = resultPanel->boxes().Lblarri2[row]->text();
        shown.exactDen[row] = resultPanel->boxes().lbl2[row]->text();
    }
    // Before any run there is no root kind to ask, and the rows are built as not complex.
    const bool complex = lastRun && lastRun->rootKind == solver::RootKind::ComplexPair;
    return pasos::ResultLines(shown, complex);
}

void Form1::mnuCopiarResultados_Click()
{
    QGuiApplication::clipboard()->setText(resultLines());
    window::announce(widgets.anuncios, QStringLiteral("Resultados copiados"));
}

void Form1::announceResults()
{
    // Each row's three columns named, as a reader says them.
    QStringList said;
    for (const QString &line : resultLines().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        // c[3] is read below, so a shorter line is passed over. The columns "A", "2", "4/2" and
        // "2" are said as "A 2; fracción 4/2; forma exacta 2".
        if (c.size() < 4)
            continue;
        said << c[0] + QStringLiteral(" ") + c[1] + QStringLiteral("; fracción ") + c[2]
                    + QStringLiteral("; forma exacta ") + c[3];
    }
    window::announce(widgets.anuncios, said.join(QStringLiteral(". ")));
}

void Form1::mnuManual_Click()
{
    // Built on first use and kept; a later click brings the same manual back to the front.
    if (!formManual)
        formManual = new FormManual(this);
    formManual->show();
    formManual->raise();
    formManual->activateWindow();
}
