#pragma once

#include <QString>

class QAction;
class QLabel;
class QWidget;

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

// Makes `label` the window's spoken region: a notification whose name is the last text
// announced through it. Screen readers present a notification as it appears, wherever the
// focus is.
void exposeAsAnnouncer(QLabel *label);

// Says `text` through the region: its name becomes the text, and it appears anew, which is
// what tells a reader to speak it; an alert goes with it where the platform has one.
void announce(QLabel *announcer, const QString &text);

// The switch label was flipped: readers hear its new state.
void notifyToggled(QLabel *label);

// Gives `view` (a rich-text view) the accessible text `plainText` in place of the text its
// document would give (table cells one per line, frame markers): the steps as one reads them.
// Called again whenever the text changes; readers are told it changed.
void exposePlainText(QWidget *view, const QString &plainText);

} // namespace window
