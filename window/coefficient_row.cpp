#include "window/coefficient_row.h"

#include "entry/focus_rules.h"
#include "entry/key_filter.h"
#include "entry/numeric_text.h"
#include "window/colours.h"
#include "window/control_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// Light yellow while edited, white otherwise; under a dark palette a tint of its base, with
// a text that reads on it.
void setBackground(QLineEdit *box, bool edited)
{
    box->setPalette(window::coefficientBoxPalette(box->parentWidget()->palette(), edited));
}

entry::BoxText boxText(const QLineEdit *box)
{
    if (box->hasSelectedText())
        return {box->text(), box->selectionStart(), box->selectionLength()};
    return {box->text(), box->cursorPosition(), 0};
}

bool isCharacter(QChar c, const QString &separator)
{
    return separator.size() == 1 && c == separator.front();
}

void caretToEnd(QLineEdit *box) { box->setCursorPosition(int(box->text().size())); }

} // namespace

CoefficientRow::CoefficientRow(QWidget *window, const std::array<QLineEdit *, 4> &boxes,
                               common::Services &services, const QLocale &locale,
                               WindowHooks hooks)
    : window(window), boxes(boxes), services(services), locale(locale),
      hooks(std::move(hooks))
{}

void CoefficientRow::watch()
{
    for (int i = 0; i < 4; ++i) {
        connect(boxes[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
        boxes[i]->installEventFilter(this);
    }
}

void CoefficientRow::setSeparators(const entry::Separators &separators)
{
    decimalSeparator = separators.decimal;
    foreignSeparator = separators.foreign;
    pasteSeparatorMessage = entry::composePasteSeparatorMessage(decimalSeparator);
}

bool CoefficientRow::isCoefficientBox(const QObject *object) const
{
    return object && std::find(boxes.begin(), boxes.end(), object) != boxes.end();
}

QString CoefficientRow::text(int index) const { return boxes.at(index)->text(); }

void CoefficientRow::setText(int index, const QString &text) { boxes.at(index)->setText(text); }

QStringList CoefficientRow::comparableTexts() const
{
    QStringList texts;
    for (const QLineEdit *box : boxes) {
        const QString text = box->text();
        texts << (entry::IsNumericText(text, locale)
                      ? QString::number(entry::TextToNumber(text, locale), 'g', 17)
                      : text);
    }
    return texts;
}

bool CoefficientRow::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched == boxes[i])
            return Text1_Event(i, event);
    }
    return QObject::eventFilter(watched, event);
}

bool CoefficientRow::Text1_Event(int index, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // «Seleccionar todo» of the box's own menu, as a key.
        if (keyEvent->matches(QKeySequence::SelectAll)) {
            boxes[index]->selectAll();
            return true;
        }
        // A menu item's key only arrives here when the item is disabled; the box's own
        // binding of it (paste, cut, copy, undo) must not act in the item's place.
        const bool disabledItemsKey = hooks.menuOwnsShortcut(keyEvent);
        // Shift+Insert (and Ctrl+V where no menu item takes it) pastes inside the box; a
        // paste is checked whatever key came before it.
        if (!disabledItemsKey && keyEvent->matches(QKeySequence::Paste))
            specialKeyTyped = false;
        if (!window::hasCharacterCode(keyEvent))
            return disabledItemsKey;
        const QString typed = keyEvent->text();
        const QList<uint> characters = typed.toUcs4();
        if (characters.size() == 1) {
            QString key = typed;
            Text1_KeyPress(index, key);
            if (key == typed)
                return disabledItemsKey; // otherwise the box inserts it as usual
            if (!key.isEmpty())
                boxes[index]->insert(key);
            return true;
        }
        // Several characters at once (an input method): each passes the filter in turn.
        for (const uint character : characters) {
            const char32_t point = character;
            QString key = QString::fromUcs4(&point, 1);
            Text1_KeyPress(index, key);
            if (!key.isEmpty())
                boxes[index]->insert(key);
        }
        return true;
    }

    case QEvent::KeyRelease: Text1_KeyUp(index); return false;

    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool alreadyHeld = activeFieldFocused && activeField == index;
        // The focus can also arrive while the window is inactive (a box focused while a
        // message box is up, or the box Qt picks when the window first opens); it shows up
        // when the window is activated again, as a focus change all the same.
        if (entry::isControlFocusChange(reason) || !alreadyHeld) {
            if (activeFieldFocused && activeField && *activeField != index)
                Text1_LostFocus(*activeField);
            Text1_GotFocus(index);
        }
        return false;
    }

    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (entry::isControlFocusChange(reason)) {
            Text1_LostFocus(index);
            return false;
        }
        // The line edit drops its selection when the menu bar takes the keyboard (Alt, or
        // Alt+E opening the Edit menu), though not while a menu is open; the Edit commands
        // act on that selection, so the box hears of it as of a menu.
        if (reason == Qt::MenuBarFocusReason) {
            QFocusEvent asMenu(QEvent::FocusOut, Qt::PopupFocusReason);
            QCoreApplication::sendEvent(boxes[index], &asMenu);
            return true;
        }
        return false;
    }

    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton)
            Text1_Click(index);
        // Under X11 the middle button inserts the primary selection: a paste, checked as one
        // against the text it brings.
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (button == Qt::MiddleButton && clipboard->supportsSelection())
            return takeTextFromOutside(index, event, clipboard->text(QClipboard::Selection));
        return false;
    }

    case QEvent::Drop:
        if (const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData())
            return takeTextFromOutside(index, event, data->text());
        return false;

    case QEvent::ContextMenu:
        // The box's own menu may paste: checked as any paste, whatever key came before.
        specialKeyTyped = false;
        return false;

    default: return false;
    }
}

bool CoefficientRow::takeTextFromOutside(int index, QEvent *event, const QString &text)
{
    specialKeyTyped = false;
    textFromOutside = text;
    // The box's own handling inserts the text; delivered here, past this filter, so that the
    // change handling it sets off knows where the text came from.
    static_cast<QObject *>(boxes[index])->event(event);
    textFromOutside.reset();
    return true;
}

void CoefficientRow::Text1_KeyPress(int index, QString &key)
{
    QLineEdit *box = boxes[index];
    entry::KeyInput input;
    input.box = boxText(box);
    input.key = key;
    input.decimalSeparator = decimalSeparator;
    input.separatorSeeded = separatorSeeded;
    input.locale = locale;
    const entry::KeyVerdict verdict = entry::judgeKey(input);

    try {
        for (const entry::KeyStep &step : verdict.steps) {
            switch (step.kind) {
            case entry::KeyStep::SetSpecialKeyTyped: specialKeyTyped = step.flag; break;
            case entry::KeyStep::SetPanel: emit statusMessage(step.text); break;
            case entry::KeyStep::TypeSeparator:
                if (step.flag) {
                    separatorSeeded = true;
                    startText(box, step.text);
                    break;
                }
                [[fallthrough]];
            case entry::KeyStep::CheckInsertion:
                savedLength = int(box->text().size());
                if (!step.allowed)
                    hooks.showError(step.message);
                break;
            case entry::KeyStep::DeleteSelection: box->del(); break;
            case entry::KeyStep::RestoreCaret: RestoreCaret(box); break;
            case entry::KeyStep::StartText: startText(box, step.text); break;
            case entry::KeyStep::Beep:
                for (int i = 0; i < step.count; ++i)
                    services.beep();
                break;
            case entry::KeyStep::Send: SendKeys(step.text); break;
            }
        }
    } catch (const common::Failure &failure) {
        key.clear();
        hooks.handleError(failure);
        return;
    }
    key = verdict.insert;
}

void CoefficientRow::startText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    RestoreCaret(box);
    // The next key must be judged behind the new text, not inside it.
    caretToEnd(box);
}

void CoefficientRow::RestoreCaret(QLineEdit *box)
{
    box->setCursorPosition(qBound(0, savedLength, int(box->text().size())));
    box->setFocus();
}

void CoefficientRow::SendKeys(const QString &keys)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = boxes[activeField.value_or(0)];
    const auto post = [target](int key, const QString &text) {
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(target,
                                    new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    };
    if (keys == QLatin1String("{tab}")) {
        post(Qt::Key_Tab, QStringLiteral("\t"));
        return;
    }
    for (const QChar c : keys)
        post(c.toUpper().unicode(), QString(c));
}

void CoefficientRow::Text1_GotFocus(int index)
{
    QLineEdit *box = boxes[index];
    box->setSelection(0, int(box->text().size()));
    setBackground(box, true);
    activeField = index;
    activeFieldFocused = true;
    savedLength = int(box->text().size());
    if (entry::IsNumericText(box->text(), locale))
        lastValidValue = entry::TextToNumber(box->text(), locale);
    emit valueBoxFocused();

    // The focus can also leave a box for another control while the window is inactive (a
    // command moving it while a message box is up); no focus-out reaches the box then, but
    // the application still reports the move once the window is active again.
    if (!focusMovesWatched) {
        focusMovesWatched = true;
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget *, QWidget *now) {
                    if (!activeFieldFocused || !activeField || !now || now->window() != window
                        || now == boxes[*activeField] || qobject_cast<QMenuBar *>(now))
                        return;
                    Text1_LostFocus(*activeField);
                });
    }
}

void CoefficientRow::Text1_LostFocus(int index)
{
    setBackground(boxes[index], false);
    emit statusMessage(QString());
    if (activeField == index)
        activeFieldFocused = false;
}

void CoefficientRow::Text1_Click(int index)
{
    const QString text = boxes[index]->text();
    if (entry::IsNumericText(text, locale))
        lastValidValue = entry::TextToNumber(text, locale);
}

void CoefficientRow::Text1_KeyUp(int index)
{
    Q_UNUSED(index); // the box with the focus is completed, whichever reported the key
    QLineEdit *box = boxes[activeField.value_or(0)];
    const QString old = box->text();
    if (const std::optional<QString> completed =
            entry::completedLeadingSeparator(old, decimalSeparator)) {
        box->setText(*completed);
        box->setCursorPosition(qMin(int(old.size()) + 1, int(box->text().size())));
        box->setFocus();
    }
}

void CoefficientRow::Text1_Change(int index)
{
    QLineEdit *box = boxes[index];
    QLineEdit *scanned = boxes[activeField.value_or(0)];
    if (!box || !scanned)
        return; // still being built
    const auto restore = [&] { box->setText(entry::NumberToText(lastValidValue, locale)); };

    // The scan keeps the length it started with while repairs below rewrite the text; a
    // position past the new end holds no character.
    const qsizetype length = scanned->text().size();
    int separators = 0;
    for (qsizetype position = 0; position < length; ++position) {
        const QString now = scanned->text();
        if (position >= now.size())
            continue;
        const QChar c = now.at(position);
        if (isCharacter(c, foreignSeparator)) {
            hooks.showError(entry::foreignSeparatorMessage());
            restore();
        }
        if (activeField && isCharacter(c, decimalSeparator) && ++separators == 2) {
            hooks.showError(pasteSeparatorMessage);
            restore();
        }
    }

    if (entry::IsNumericText(box->text(), locale))
        lastValidValue = entry::TextToNumber(box->text(), locale);

    if (specialKeyTyped)
        return;

    // Only a text that is no number can be a rejected paste, so typing a number asks
    // nothing of the clipboard.
    const QString text = box->text();
    if (box->isEnabledTo(window) && !text.isEmpty() && !entry::IsNumericText(text, locale)) {
        const std::optional<QString> clipboardText =
            textFromOutside ? textFromOutside : hooks.clipboardText();
        if (entry::looksLikeRejectedPaste(text, clipboardText.has_value(),
                                          clipboardText.value_or(QString()), locale)) {
            hooks.showError(entry::invalidTextMessage(index + 1));
            restore();
        }
    }
    specialKeyTyped = false;
}

void CoefficientRow::followPalette(const QPalette &inherited)
{
    for (int i = 0; i < 4; ++i) {
        const bool edited = activeFieldFocused && activeField == i;
        boxes[i]->setPalette(window::coefficientBoxPalette(inherited, edited));
    }
}
