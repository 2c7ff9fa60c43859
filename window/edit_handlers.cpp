#include "window/coefficient_row.h"
#include "window/form1.h"

#include "window/control_helpers.h"

#include "commands/edit_commands.h"
#include "window/x11_clipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <utility>

namespace {

// Cut, copy and clear take the whole text when nothing is selected.
void selectAllIfNothingSelected(QLineEdit *box)
{
    if (!box->hasSelectedText())
        box->selectAll();
}

// A locked box (a result or a display box) refuses any change of its text. QLineEdit only
// refuses the user's keys: its cut(), paste() and del() rewrite a read-only box all the same.
bool acceptsChanges(const QLineEdit *box) { return !box->isReadOnly(); }

// Sees the application's shortcut overrides before any control does.
class ShortcutWatch : public QObject
{
public:
    ShortcutWatch(QObject *parent, std::function<void(QObject *, QKeyEvent *)> seen)
        : QObject(parent), seen(std::move(seen))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            seen(watched, static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    std::function<void(QObject *, QKeyEvent *)> seen;
};

} // namespace

// The menu's states decide whether a shortcut acts at all (a disabled item's key does
// nothing), and the menu only works them out as it drops down. Left at that, Ctrl+V would stay
// dead after a number was copied elsewhere, and Ctrl+C after typing into a box that was empty
// when the menu was last opened. So the states are worked out again for every key that one of
// the menu's items owns, in the moment before the key is matched against the items.
QObject *window::watchEditShortcuts(QWidget *window,
                                    std::function<bool(const QKeySequence &)> editMenuKey,
                                    std::function<void()> workOutEditMenu)
{
    return new ShortcutWatch(window, [window, editMenuKey = std::move(editMenuKey),
                                      workOutEditMenu = std::move(workOutEditMenu)](
                                         QObject *watched, QKeyEvent *key) {
        // The override travels from the focused control up to the window; once is enough.
        if (!watched->isWidgetType() || watched != QApplication::focusWidget()
            || static_cast<QWidget *>(watched)->window() != window)
            return;
        const QKeySequence typed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (editMenuKey(typed))
            workOutEditMenu();
    });
}

void Form1::mnuEdi_Click()
{
    guarded([this] {
        QLineEdit *focused = window::focusedTextBox();
        const int field = coefficientRow->editedIndex();

        const tools::SelectionItems selection =
            tools::selectionItems(focused->text(), focused->selectedText(), field);
        items.mnuCopiar->setEnabled(selection.copyAndCut);
        items.mnuCortar->setEnabled(selection.copyAndCut);
        items.mnuseleccionar->setEnabled(selection.select);
        items.mnuseleccionar->setText(selection.selectCaption);

        const std::optional<QString> clipboardText = this->clipboard.get();
        items.mnuPegar->setEnabled(tools::pasteEnabled(clipboardText.has_value(),
                                                       clipboardText.value_or(QString()), locale));

        items.mnuDeshacer->setEnabled(focused->isUndoAvailable());

        const tools::ClearItem clear = tools::clearItem(coefficientRow->box(field)->text(), field);
        items.mnuBorrar1->setEnabled(clear.enabled);
        items.mnuBorrar1->setText(clear.caption);

        items.mnuBorrarTodo->setEnabled(
            tools::clearAllEnabled({coefficientRow->box(0)->text(), coefficientRow->box(1)->text(),
                                    coefficientRow->box(2)->text(), coefficientRow->box(3)->text()}));
    });
}

std::optional<QString> window::ClipboardText::get()
{
    if (known)
        return this->text;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    std::optional<QString> text;
    // Another program's clipboard is asked directly, with a short wait: through Qt, an owner
    // that never answers would hold the window for Qt's clipboard timeout at every request.
    if (clipboard->ownsClipboard()
        || !tools::readForeignClipboard(tools::clipboardAnswerWaitMs, text)) {
        const QMimeData *data = clipboard->mimeData();
        if (data && data->hasText())
            text = clipboard->text();
    }
    this->text = text;
    known = true;
    return text;
}

void Form1::mnuDeshacer_Click() { UndoEdit(); }

void Form1::mnuCortar_Click() { CutText(); }

void Form1::mnuCopiar_Click() { CopyText(); }

void Form1::mnuPegar_Click() { PasteText(); }

// A control that cannot be asked whether it can undo has nothing to undo: Undo then does
// nothing, and reports nothing.
void Form1::UndoEdit()
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (box && box->isUndoAvailable())
        box->undo();
}

void Form1::CutText()
{
    guarded([this] {
        QLineEdit *box = window::focusedTextBox();
        selectAllIfNothingSelected(box);
        if (acceptsChanges(box))
            box->cut();
    });
}

void Form1::CopyText()
{
    guarded([this] {
        QLineEdit *box = window::focusedTextBox();
        selectAllIfNothingSelected(box);
        box->copy();
    });
}

// No selection is made first: the clipboard's text replaces the selection or goes in at the
// caret, and a coefficient box's change handling then judges the result.
void Form1::PasteText()
{
    guarded([this] {
        QLineEdit *box = window::focusedTextBox();
        // The key just typed does not make the clipboard's text its own: checked as a paste.
        coefficientRow->markPaste();
        // With no text handed over there is nothing to paste; the line edit would ask the
        // clipboard's owner once more, and wait on one that does not answer.
        const std::optional<QString> clipboardText = this->clipboard.get();
        if (acceptsChanges(box) && clipboardText && !clipboardText->isEmpty())
            box->paste();
    });
}

void Form1::mnuBorrar1_Click()
{
    guarded([this] {
        QLineEdit *box = window::focusedTextBox();
        selectAllIfNothingSelected(box);
        if (acceptsChanges(box))
            box->del();
    });
}

// Acts on the four boxes whatever control has the focus; each clearing runs that box's change
// handling before the next box is cleared.
void Form1::mnuBorrarTodo_Click()
{
    guarded([this] {
        for (QLineEdit *box : coefficientRow->allBoxes()) {
            box->selectAll();
            box->del();
        }
        QGuiApplication::clipboard()->clear();
    });
}

void Form1::mnuBorrar_Click() { mnuBorrarTodo_Click(); }

void Form1::mnuseleccionar_Click()
{
    guarded([this] { window::focusedTextBox()->selectAll(); });
}
