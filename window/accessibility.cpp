/*
 * Replaces Qt's accessible description of chosen menu items, labels and views with one of its own.
 * The public functions mark an object with a dynamic property, and the factory `describe` reads
 * that mark to pick the class that answers for the object. Each marking function works in a fixed
 * order: install the factory, set the mark, then drop a description Qt made earlier. The classes
 * keep almost no state and read the live object at every question, so a change needs only an event
 * to tell readers to ask again.
 */
#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVariant>

namespace {

// Where the names live: a menu item has no accessible name of its own, and a label's
// switch role is a matter of this window alone.
const char menuNameProperty[] = "cuadrixAccessibleName";
const char toggleProperty[] = "cuadrixToggleButton";
const char announcerProperty[] = "cuadrixAnnouncer";
// Holds the text itself and not a flag. Its presence is the mark, so a view with an empty text
// still counts as marked.
const char plainTextProperty[] = "cuadrixPlainText";

QString withoutMnemonic(QString caption)
{
    // "&&" stands for a literal ampersand; a lone "&" marks the access key.
    caption.replace(QLatin1String("&&"), QString(QChar(0xfffe)));
    // The literal ampersands must be parked before this removal, or they would go too. "&Uno &&
    // dos" ends as "Uno & dos".
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xfffe), QLatin1Char('&'));
    return caption;
}

// The menu or menu bar that shows the item.
QWidget *ownerOf(const QAction *item)
{
    // An action can be shown in several places; the first menu or menu bar found answers for it.
    // An action in neither has no owner, and callers must expect null.
    const QList<QObject *> shownIn = item->associatedObjects();
    for (QObject *object : shownIn) {
        if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
            return static_cast<QWidget *>(object);
    }
    return nullptr;
}

// A menu item as Qt describes one, with the stored name while the caption is empty.
class NamedMenuItem : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    // An action is a QObject but no widget, so the parent, place and state that QAccessibleWidget
    // would supply are worked out below from its owner.
    explicit NamedMenuItem(QAction *item) : QAccessibleObject(item) {}

    QAction *item() const { return static_cast<QAction *>(object()); }

    QAccessibleInterface *parent() const override
    {
        QWidget *owner = ownerOf(item());
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    // The only child an item can have is its submenu, at index 0; child and indexOfChild keep to
    // the same rule.
    int childCount() const override { return item()->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && item()->menu() ? QAccessible::queryAccessibleInterface(item()->menu())
                                            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && item()->menu() && child->object() == item()->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            // The caption wins as soon as it has any text; the stored name only fills in while it
            // is empty.
            const QString caption = withoutMnemonic(item()->text());
            return caption.isEmpty() ? item()->property(menuNameProperty).toString() : caption;
        }
        case QAccessible::Accelerator: return item()->shortcut().toString(QKeySequence::NativeText);
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // actionGeometry is relative to the owner, while accessibility wants screen coordinates.
        // With the owner at (100, 50), an item at (0, 20) is reported at (100, 70). Without an
        // owner the rectangle stays empty.
        QWidget *owner = ownerOf(item());
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(owner))
            place = menu->actionGeometry(item());
        else if (auto *bar = qobject_cast<QMenuBar *>(owner))
            place = bar->actionGeometry(item());
        return owner ? place.translated(owner->mapToGlobal(QPoint(0, 0))) : place;
    }
    QAccessible::Role role() const override
    {
        return item()->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QWidget *owner = ownerOf(item());
        // An item in a closed menu is itself still "visible" to Qt, so the owner's visibility has
        // to count as well.
        s.invisible = !item()->isVisible() || !owner || !owner->isVisible();
        s.disabled = !item()->isEnabled();
        s.checkable = item()->isCheckable();
        s.checked = item()->isChecked();
        // The highlighted item is reported as focused, since an action cannot hold the keyboard
        // focus itself.
        if (const auto *menu = qobject_cast<const QMenu *>(owner))
            s.focused = menu->activeAction() == item();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt reaches the action methods below only through this cast; without it a reader would
        // find no press action.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override
    {
        // A separator does nothing, and an item with a submenu offers that submenu as its child
        // instead of a press.
        return item()->isSeparator() || item()->menu() ? QStringList() : QStringList{pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && item()->isEnabled())
            item()->trigger();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// The clickable label as a switch: a checkable button whose press is a click.
class ToggleLabel : public QAccessibleWidget
{
public:
    explicit ToggleLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::Button) {}

    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // The label's text is the switch's only state, so there is no second flag to keep in step.
        s.checked = !label()->text().isEmpty();
        // Readers that know it as a button say "pressed" for a switch that is on.
        s.pressed = s.checked;
        // Reached by its key (not by Tab), and then it holds the focus like any switch.
        s.focusable = true;
        s.focused = widget()->hasFocus();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        if (t == QAccessible::Description)
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }
    // Press and toggle are two names for the same click, for readers that look for either one.
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !widget()->isEnabled())
            return;
        // The window reacts to the label's click; an assistive press is that click.
        const QPointF middle = QRectF(widget()->rect()).center();
        const QPointF global = widget()->mapToGlobal(middle);
        QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The release names the left button as its cause but lists no button as still held, as a
        // real release does. sendEvent returns only after delivery, so both events can live on the
        // stack.
        QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget(), &press);
        QApplication::sendEvent(widget(), &release);
    }
};

// The spoken region: a notification named by the text it last said.
class AnnouncerLabel : public QAccessibleWidget
{
public:
    explicit AnnouncerLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        // Name and description are both the label's current text, so a reader that asks for either
        // one gets the message.
        if (t == QAccessible::Name || t == QAccessible::Description)
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// A read-only view whose text, for readers, is the plain text stored with it.
class PlainTextView : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PlainTextView(QWidget *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    QString plain() const { return widget()->property(plainTextProperty).toString(); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The role is EditableText, so this flag is what tells readers that the text cannot be
        // changed.
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        // The other kinds of text, such as the name, still come from the widget.
        if (t == QAccessible::Value)
            return plain();
        return QAccessibleWidget::text(t);
    }

    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    // No selection is offered: the count is zero, the offsets are zero and requests to select are
    // ignored.
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return caret; }
    void setCursorPosition(int position) override
    {
        // This caret belongs to the reader alone and moves nothing in the view. The position after
        // the last character is allowed.
        caret = qBound(0, position, characterCount());
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = plain();
        startOffset = qBound(0, startOffset, int(all.size()));
        // A negative end means the end of the text, and an end before the start is raised to it.
        // In a text of 10 characters, (4, -1) gives the last six and (8, 3) gives an empty string.
        endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(plain().size()); }
    // The plain text has no layout of its own on screen, so there is no place to give for a
    // character and no character to give for a point.
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

private:
    int caret = 0;
};

// Qt calls this when it needs a description it does not yet hold. The class name is ignored
// because the marks decide; null leaves the object to Qt's own description. A label marked both as
// switch and as announcer becomes a switch.
QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (auto *item = qobject_cast<QAction *>(object)) {
        if (item->property(menuNameProperty).isValid())
            return new NamedMenuItem(item);
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        if (label->property(toggleProperty).toBool())
            return new ToggleLabel(label);
        if (label->property(announcerProperty).toBool())
            return new AnnouncerLabel(label);
    }
    if (object && object->isWidgetType() && object->property(plainTextProperty).isValid())
        return new PlainTextView(static_cast<QWidget *>(object));
    return nullptr;
}

void installDescriptions()
{
    // The static initializer runs once, so every marking function can call this without adding the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt keeps the first description it made of an object (setting a tooltip may already have
// asked for one): one made before the object was marked is dropped, so that the next
// request gets this window's.
template <typename Description>
void replaceEarlierDescription(QObject *object)
{
    // This query may itself create the description. As the mark is already set, that one has the
    // right class and passes the cast below; only one of another class is deleted. Calling this
    // before setting the mark would keep the wrong one.
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    if (made && !dynamic_cast<Description *>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

namespace window {

void setAccessibleMenuName(QAction *item, const QString &name)
{
    installDescriptions();
    item->setProperty(menuNameProperty, name);
    replaceEarlierDescription<NamedMenuItem>(item);
}

void exposeAsAnnouncer(QLabel *label)
{
    installDescriptions();
    label->setProperty(announcerProperty, true);
    replaceEarlierDescription<AnnouncerLabel>(label);
}

void announce(QLabel *announcer, const QString &text)
{
    // The text must be in place before the label reappears, because a reader may ask for the name
    // at that moment. Hiding comes first because showing a label that is already visible would
    // make nothing appear.
    announcer->setText(text);
    // Appearing is what a reader presents of a notification; the name change and the alert
    // are for those that follow the region instead.
    announcer->hide();
    announcer->show();
    QAccessibleEvent named(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(announcer, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void notifyToggled(QLabel *label)
{
    QAccessible::State changed;
    // In a change event a set flag means "this one changed", not "this is now on". It is therefore
    // set for switching off as well, and the reader takes the new value from ToggleLabel::state.
    // The label's text must be changed before this call.
    changed.checked = true;
    QAccessibleStateChangeEvent event(label, changed);
    QAccessible::updateAccessibility(&event);
}

void exposePlainText(QWidget *view, const QString &plainText)
{
    installDescriptions();
    // Read before the property is set, since setting it makes the view marked. The first call only
    // swaps the description; later calls send the event instead.
    const bool first = !view->property(plainTextProperty).isValid();
    view->setProperty(plainTextProperty, plainText);
    if (first) {
        replaceEarlierDescription<PlainTextView>(view);
        return;
    }
    // The property already holds the new text here, so a reader that answers the event by asking
    // gets the new one.
    QAccessibleTextUpdateEvent event(view, 0, QString(), plainText);
    QAccessible::updateAccessibility(&event);
}

void exposeAsToggleButton(QLabel *label, const QString &name)
{
    installDescriptions();
    label->setProperty(toggleProperty, true);
    // Stored as the widget's own accessible name, which is where ToggleLabel::text looks for it.
    label->setAccessibleName(name);
    replaceEarlierDescription<ToggleLabel>(label);
}

} // namespace window
