#pragma once

#include <QString>

class QAction;
class QLabel;

// What assistive technologies read of the window where Qt's own description says too little.
namespace window {

// Gives a menu item a name for screen readers while its caption is empty: some items get
// their captions only when their menu first drops down, and until then a reader would find
// nameless items. Once the item has a caption, that caption is its name.
void setAccessibleMenuName(QAction *item, const QString &name);

// Shows a label that the user clicks to switch something on and off as a checkable button
// with a press action; pressing it is a click on the label. It reads as checked while the
// label shows a text and as unchecked while it is blank. Its place in the Tab order (none)
// stays.
void exposeAsToggleButton(QLabel *label, const QString &name);

} // namespace window
