#pragma once

#include "common/failure.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <map>

namespace window {

// Keys that give a box a character code: printable characters and the control characters
// of Ctrl+letter, Backspace, Enter and Escape. Keys without text (arrows, function keys) are
// not; nor are Tab, which moves the focus on its own, and Delete, which carries a character
// on some platforms but is an editing key like the arrows.
inline bool hasCharacterCode(const QKeyEvent *event)
{
    if (event->text().isEmpty())
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return false;
    default: return true;
    }
}

// The focused control when it is a text box. A button (or no control at all) has no text to
// select, cut, paste or transform: asking it for one is the missing-property failure.
inline QLineEdit *focusedTextBox()
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box)
        throw common::Failure(common::NoSuchProperty);
    return box;
}

// Works the Edit menu's states out again (`workOutEditMenu`) just before a key that one of its
// items carries (`editMenuKey`) is matched, so that the key acts on what the window holds
// now, not on what the menu last showed. The watch it returns is a child of `window` and
// lives as long as the window.
QObject *watchEditShortcuts(QWidget *window, std::function<bool(const QKeySequence &)> editMenuKey,
                            std::function<void()> workOutEditMenu);

// The toolbar button under `key` ("Eje", "Not"...), or null.
inline QAction *toolbarButton(const std::map<QString, QAction *> &buttons, const QString &key)
{
    const auto it = buttons.find(key);
    return it == buttons.end() ? nullptr : it->second;
}

} // namespace window
