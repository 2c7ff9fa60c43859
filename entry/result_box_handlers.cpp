#include "window/form1.h"

#include "window/control_helpers.h"

#include "entry/focus_rules.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// What the echo above a result box shows: a number in scientific form, anything else (the
// empty text, a complex solution) as it is.
QString echoText(const QString &text, const QLocale &locale)
{
    if (!entry::IsNumericText(text, locale))
        return text;
    return entry::ScientificText(entry::TextToNumber(text, locale), locale);
}

// The width the line edit gives its text: inside its frame and text margins, less the
// small margin it keeps on either side of the text.
int textRoom(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    frame.lineWidth = box->hasFrame()
                          ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box)
            .marginsRemoved(box->textMargins());
    constexpr int lineEditSideMargin = 2;
    return contents.width() - 2 * lineEditSideMargin;
}

} // namespace

bool Form1::resultBox_Event(QLineEdit *box, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (entry::isControlFocusChange(static_cast<QFocusEvent *>(event)->reason()))
            valueBoxFocused = true;
        return false;
    case QEvent::KeyPress:
        // A menu item's key arrives here only while the item is disabled: it does nothing.
        if (menuOwnsShortcut(static_cast<QKeyEvent *>(event)))
            return true;
        if (window::hasCharacterCode(static_cast<QKeyEvent *>(event))) {
            services.beep();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton
            || !box->rect().contains(mouse->position().toPoint()))
            return false;
        // The box ends its own click first (a release that ends a drag clears the selection);
        // then the whole text is selected, ready to be copied.
        static_cast<QObject *>(box)->event(event);
        box->setSelection(0, int(box->text().length()));
        return true;
    }
    default:
        return false;
    }
}

bool Form1::displayBox_Event(QLineEdit *box, QEvent *event)
{
    Q_UNUSED(box);
    // The key of a disabled item does nothing, not even the line edit's own copy.
    if (event->type() == QEvent::KeyPress && menuOwnsShortcut(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::FocusIn
        && entry::isControlFocusChange(static_cast<QFocusEvent *>(event)->reason()))
        valueBoxFocused = false;
    return false;
}

void Form1::Text2_Change()
{
    Label4->setText(echoText(Text2->text(), locale));
}

void Form1::Text3_Change()
{
    Label5->setText(echoText(Text3->text(), locale));
}

void Form1::offerWholeTextIfCut(QLineEdit *box)
{
    const QString text = box->text();
    const bool cut = box->fontMetrics().horizontalAdvance(text) > textRoom(box);
    const QString whole = cut ? text : QString();
    if (box->toolTip() != whole)
        box->setToolTip(whole);
    if (box->accessibleDescription() != whole)
        box->setAccessibleDescription(whole);
}
