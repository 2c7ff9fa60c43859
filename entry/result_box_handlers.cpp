#include "window/form1.h"

#include <QEvent>
#include <QLineEdit>

bool Form1::resultBox_Event(QLineEdit *box, QEvent *event)
{
    Q_UNUSED(box);
    Q_UNUSED(event);
    return false;
}

bool Form1::displayBox_Event(QLineEdit *box, QEvent *event)
{
    Q_UNUSED(box);
    Q_UNUSED(event);
    return false;
}

void Form1::Text2_Change() {}
void Form1::Text3_Change() {}
