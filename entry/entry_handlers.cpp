/*
 * Gives these Form1 members bodies that do nothing: arguments are discarded, no state changes, and
 * Text1_Event answers false for every event, whichever box index it is given.
 */
#include "window/form1.h"

#include <QEvent>
#include <QLineEdit>

bool Form1::Text1_Event(int index, QEvent *event)
{
    Q_UNUSED(index);
    Q_UNUSED(event);
    return false;
}

void Form1::Text1_KeyUp(int index) { Q_UNUSED(index); }
void Form1::Text1_Change(int index) { Q_UNUSED(index); }
void Form1::Text1_GotFocus(int index) { Q_UNUSED(index); }
void Form1::Text1_LostFocus(int index) { Q_UNUSED(index); }
void Form1::Text1_Click(int index) { Q_UNUSED(index); }
void Form1::CheckInsertion() {}
void Form1::TypeSeparator() {}
void Form1::RestoreCaret() {}
void Form1::setMessagePanel(const QString &text) { Q_UNUSED(text); }
