#pragma once

#include <Qt>

namespace entry {

// Focus that moves between the window's controls comes with one of these reasons. A menu
// dropping down, the menu bar taking the keyboard, a message box or another program taking
// the window's activation use reasons of their own and give the focus back the same way:
// for the boxes nothing has changed.
inline bool isControlFocusChange(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

} // namespace entry
