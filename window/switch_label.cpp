/*
 * Routes the window-wide shortcut and the label's own keys to one callback, `flip`. The shortcut
 * moves the focus before flipping, and an event filter on the label handles later key presses and
 * the frame width.
 */
#include "window/switch_label.h"

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

#include <utility>

SwitchLabel::SwitchLabel(QLabel *label, QWidget *window, const QKeySequence &key,
                         std::function<void()> flip)
    : label(label), flip(std::move(flip))
{
    auto *shortcut = new QShortcut(key, window);
    shortcut->setObjectName(label->objectName() + QStringLiteral(":tecla"));
    connect(shortcut, &QShortcut::activated, this, [this] {
        this->label->setFocus(Qt::ShortcutFocusReason);
        this->flip();
    });
    label->installEventFilter(this);
}

bool SwitchLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != label)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: label->setLineWidth(2); return false;
    case QEvent::FocusOut: label->setLineWidth(1); return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The numeric pad's Enter arrives with KeypadModifier set, so that bit is masked out;
        // Ctrl+Space or Shift+Enter still fails the test and goes on to the label.
        if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
             || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            flip();
            return true;
        }
        return false;
    }
    default: return false;
    }
}
