#include "window/result_panel.h"

#include "steps/record_texts.h"
#include "window/control_helpers.h"

#include "entry/focus_rules.h"
#include "entry/numeric_text.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>
#include <array>
#include <optional>
#include <vector>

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
int measuredTextRoom(const QLineEdit *box)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.rect = box->contentsRect();
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
                               .marginsRemoved(box->textMargins());
    constexpr int lineEditSideMargin = 2;
    return contents.width() - 2 * lineEditSideMargin;
}

// The room depends only on what the key holds, and the window's boxes come in a few sizes:
// each is asked of the style once rather than at every write.
int textRoom(const QLineEdit *box)
{
    struct Known
    {
        QSize size;
        bool frame;
        QMargins margins;
        Qt::LayoutDirection direction;
        const QStyle *style;
        int room;
    };
    static std::vector<Known> known;
    const QSize size = box->size();
    const bool frame = box->hasFrame();
    const QMargins margins = box->textMargins();
    const Qt::LayoutDirection direction = box->layoutDirection();
    const QStyle *style = box->style();
    for (const Known &k : known) {
        if (k.size == size && k.frame == frame && k.margins == margins && k.direction == direction
            && k.style == style)
            return k.room;
    }
    const int room = measuredTextRoom(box);
    if (known.size() < 16)
        known.push_back({size, frame, margins, direction, style, room});
    return room;
}

// Laying a text out to measure it costs as much as the box's own layout of it, for each of
// the dozen writes of a calculation; most results are far narrower than their box, which the
// widths of their characters can tell. Laid out, a text takes the widths of its characters
// and what the font puts between each two of them (kerning, a ligature): each character and
// each pair is measured once per font, and only the pairs that spread apart count. An eighth
// of the line height more covers what a font might do across three characters or more.
// Characters whose shaping may do more (marks, tabs and other controls, scripts that join or
// reorder, characters outside the basic plane) leave the question to the full layout.
class CharacterWidths
{
public:
    CharacterWidths() { latinWidths.fill(-1); }

    // A width `text` cannot exceed in `font`, or nothing when its characters cannot tell.
    std::optional<qreal> upperBound(const QString &text, const QFont &font)
    {
        if (font.letterSpacing() != 0 || font.wordSpacing() != 0)
            return std::nullopt;
        const QFontMetricsF metrics(font);
        if (!(font == measuredFont) || metrics.height() != height) {
            measuredFont = font;
            height = metrics.height();
            latinWidths.fill(-1);
            widths.clear();
            spreads.clear();
        }
        qreal sum = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!isPlain(c))
                return std::nullopt;
            sum += width(c, metrics);
            if (i > 0)
                sum += spread(text[i - 1], c, metrics);
        }
        return sum + height / 8;
    }

private:
    static bool isPlain(QChar c)
    {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned: return false;
        default: break;
        }
        const QChar::Script script = c.script();
        return script == QChar::Script_Common || script == QChar::Script_Latin
               || script == QChar::Script_Greek;
    }

    qreal width(QChar c, const QFontMetricsF &metrics)
    {
        if (c.unicode() < latinWidths.size()) {
            qreal &known = latinWidths[c.unicode()];
            if (known < 0)
                known = metrics.horizontalAdvance(c);
            return known;
        }
        auto it = widths.constFind(c.unicode());
        if (it == widths.cend())
            it = widths.insert(c.unicode(), metrics.horizontalAdvance(c));
        return *it;
    }

    // How much wider the pair is laid out than its two characters alone; 0 when narrower.
    qreal spread(QChar first, QChar second, const QFontMetricsF &metrics)
    {
        const quint32 key = quint32(first.unicode()) << 16 | second.unicode();
        auto it = spreads.constFind(key);
        if (it == spreads.cend()) {
            const QChar both[] = {first, second};
            const qreal pair = metrics.horizontalAdvance(QString(both, 2));
            it = spreads.insert(
                key, std::max<qreal>(0, pair - width(first, metrics) - width(second, metrics)));
        }
        return *it;
    }

    QFont measuredFont;
    qreal height = 0;
    std::array<qreal, 0x180> latinWidths; // -1 while not measured
    QHash<char16_t, qreal> widths;        // the other characters
    QHash<quint32, qreal> spreads;
};

} // namespace

ResultPanel::ResultPanel(const Boxes &boxes, common::Services &services,
                         const QLocale &locale,
                         std::function<bool(const QKeyEvent *)> menuOwnsShortcut)
    : b(boxes), services(services), locale(locale),
      menuOwnsShortcut(std::move(menuOwnsShortcut))
{}

ResultPanel::~ResultPanel() = default;

std::array<QLineEdit *, 12> ResultPanel::allBoxes() const
{
    return {b.Text2,       b.Text3,       b.Label4,   b.Label5,   b.Lblarri[0],  b.Lblarri[1],
            b.Lblaba[0],   b.Lblaba[1],   b.Lblarri2[0], b.Lblarri2[1], b.lbl2[0], b.lbl2[1]};
}

bool ResultPanel::isCover(const QObject *object) const
{
    return object
           && (object == b.lblpantalla1 || object == b.Lblpantalla2[0]
               || object == b.Lblpantalla2[1]);
}

void ResultPanel::watch()
{
    connect(b.Text2, &QLineEdit::textChanged, this, &ResultPanel::Text2_Change);
    connect(b.Text3, &QLineEdit::textChanged, this, &ResultPanel::Text3_Change);
    // A solution wider than its box (a complex one, or a long quotient) is read from its
    // start: a written text leaves the caret at 0, not at the end where the line edit puts it.
    // Its whole text is offered as the tooltip, and the arrows, Home and End of a clicked box
    // scroll through it.
    for (QLineEdit *box : allBoxes()) {
        connect(box, &QLineEdit::textChanged, box, [box] {
            box->setCursorPosition(0);
            offerWholeTextIfCut(box);
        });
    }
    for (QLineEdit *box : allBoxes())
        box->installEventFilter(this);
}

bool ResultPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == b.Text2 || watched == b.Text3)
        return resultBox_Event(static_cast<QLineEdit *>(watched), event);
    for (QLineEdit *box : allBoxes()) {
        if (watched == box)
            return displayBox_Event(box, event);
    }
    return QObject::eventFilter(watched, event);
}

void ResultPanel::beginRun()
{
    setCoverVisible(b.lblpantalla1, true);
    // While a run lasts, the display boxes it empties are emptied only when something could
    // show them: a message of the run, or its end. A box written again before that is written
    // once, and not at all when it gets back the text it held. Nothing can paint the window in
    // between, and a display box has no change handling of its own.
    emptyingDeferred = true;
    // Qt raises no change for an empty text written over an empty one: only the boxes that
    // hold a text need the write.
    const auto clear = [this](QLineEdit *box) { writeDisplayBox(box, QString()); };
    for (int i = 0; i < 2; ++i) {
        clear(b.Lblarri[i]);
        clear(b.Lblaba[i]);
        clear(b.lbl2[i]);
        clear(b.Lblarri2[i]);
        setCoverVisible(b.Lblpantalla2[i], true);
    }
    // Qt raises no change for a text that is already empty, but an echo may still show the
    // "Operación cancelada." of the last run: the echo follows the write regardless.
    const auto empty = [this](QLineEdit *box, void (ResultPanel::*change)()) {
        if (box->text().isEmpty())
            (this->*change)();
        else
            box->setText(QString());
    };
    empty(b.Text2, &ResultPanel::Text2_Change);
    empty(b.Text3, &ResultPanel::Text3_Change);
}

void ResultPanel::apply(const solver::FieldWrite &write) { showField(write); }

void ResultPanel::showField(const solver::FieldWrite &write)
{
    using solver::Field;
    switch (write.field) {
    case Field::Label3: break; // the equation row's, not the panel's
    case Field::Text2: b.Text2->setText(write.text); break;
    case Field::Text3: b.Text3->setText(write.text); break;
    case Field::Lblarri: writeDisplayBox(b.Lblarri[write.index], write.text); break;
    case Field::Lblaba: writeDisplayBox(b.Lblaba[write.index], write.text); break;
    case Field::Lblarri2: writeDisplayBox(b.Lblarri2[write.index], write.text); break;
    case Field::lbl2: writeDisplayBox(b.lbl2[write.index], write.text); break;
    case Field::lblpantalla1: setCoverVisible(b.lblpantalla1, false); break;
    case Field::Lblpantalla2: setCoverVisible(b.Lblpantalla2[write.index], false); break;
    }
}

void ResultPanel::endRun()
{
    emptyingDeferred = false;
    showEmptied();
}

void ResultPanel::showEmptied()
{
    for (QLineEdit *box : std::exchange(emptiesDue, {}))
        box->setText(QString());
}

void ResultPanel::showCancelled()
{
    const QString cancelled = QStringLiteral("Operación cancelada.");
    b.Label4->setText(cancelled);
    b.Label5->setText(cancelled);
}

bool ResultPanel::hasSolution() const { return !b.Text2->text().isEmpty(); }

QString ResultPanel::resultLines(bool complexPair) const
{
    pasos::ShownFields shown;
    for (int row = 0; row < 2; ++row) {
        shown.decimal[row] = (row == 0 ? b.Text2 : b.Text3)->text();
        shown.fractionNum[row] = b.Lblarri[row]->text();
        shown.fractionDen[row] = b.Lblaba[row]->text();
        shown.exactNum[row] = b.Lblarri2[row]->text();
        shown.exactDen[row] = b.lbl2[row]->text();
    }
    return pasos::ResultLines(shown, complexPair);
}

void ResultPanel::writeDisplayBox(QLineEdit *box, const QString &text)
{
    const auto due = std::find(emptiesDue.begin(), emptiesDue.end(), box);
    if (emptyingDeferred && text.isEmpty()) {
        if (due == emptiesDue.end() && !box->text().isEmpty())
            emptiesDue.push_back(box);
        return;
    }
    if (due != emptiesDue.end()) {
        emptiesDue.erase(due);
        if (box->text() == text) {
            // Emptied and written again, the box would show its text from the start.
            box->setCursorPosition(0);
            return;
        }
    }
    box->setText(text);
}

// Showing or hiding a control makes Qt work out which control is now under the pointer, and
// to know where the pointer is it asks the X server and waits for the answer: a round trip
// for each cover on the way of every calculation. The covers lie over nothing but lines and
// dash labels, which neither shape the pointer nor react to it, so the pointer's next move
// can tell them it arrived just as well. Qt leaves that work out while another widget holds
// the mouse; a widget that never has a window of its own holds it for the moment of the
// change, which sends nothing to the server. (If anything holds the mouse already, Qt
// leaves the work out anyway.)
void ResultPanel::setCoverVisible(QLabel *cover, bool visible)
{
    if (QWidget::mouseGrabber()) {
        cover->setVisible(visible);
        return;
    }
    if (!coverPointerHold)
        coverPointerHold = std::make_unique<QWidget>();
    coverPointerHold->grabMouse();
    cover->setVisible(visible);
    coverPointerHold->releaseMouse();
}

bool ResultPanel::resultBox_Event(QLineEdit *box, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (entry::isControlFocusChange(static_cast<QFocusEvent *>(event)->reason()))
            emit valueBoxFocused(true);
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
        if (mouse->button() != Qt::LeftButton || !box->rect().contains(mouse->position().toPoint()))
            return false;
        // The box ends its own click first (a release that ends a drag clears the selection);
        // then the whole text is selected, ready to be copied.
        static_cast<QObject *>(box)->event(event);
        box->setSelection(0, int(box->text().length()));
        return true;
    }
    default: return false;
    }
}

bool ResultPanel::displayBox_Event(QLineEdit *box, QEvent *event)
{
    Q_UNUSED(box);
    // The key of a disabled item does nothing, not even the line edit's own copy.
    if (event->type() == QEvent::KeyPress && menuOwnsShortcut(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::FocusIn
        && entry::isControlFocusChange(static_cast<QFocusEvent *>(event)->reason()))
        emit valueBoxFocused(false);
    return false;
}

void ResultPanel::Text2_Change()
{
    writeDisplayBox(b.Label4, echoText(b.Text2->text(), locale));
}

void ResultPanel::Text3_Change()
{
    writeDisplayBox(b.Label5, echoText(b.Text3->text(), locale));
}

void ResultPanel::offerWholeTextIfCut(QLineEdit *box)
{
    static CharacterWidths characterWidths;
    const QString text = box->text();
    // An empty text offers nothing, cut or not.
    bool cut = false;
    if (!text.isEmpty()) {
        const int room = textRoom(box);
        const std::optional<qreal> bound = characterWidths.upperBound(text, box->font());
        cut = !(bound && *bound <= room) && box->fontMetrics().horizontalAdvance(text) > room;
    }
    const QString whole = cut ? text : QString();
    if (box->toolTip() != whole)
        box->setToolTip(whole);
    if (box->accessibleDescription() != whole)
        box->setAccessibleDescription(whole);
}

void ResultPanel::setDisplayPalette(const QPalette &palette)
{
    for (QLineEdit *box : {b.Label4, b.Label5, b.Lblarri[0], b.Lblarri[1], b.Lblaba[0], b.Lblaba[1],
                           b.Lblarri2[0], b.Lblarri2[1], b.lbl2[0], b.lbl2[1]})
        box->setPalette(palette);
}
