/*
 * Gives Qt's accessibility layer its descriptions of two kinds of object: menu items with a stored
 * fallback name and labels that act as switches. Both public functions register the factory, mark
 * the object with a dynamic property and then drop any description made before the mark. When Qt
 * asks for a description, the factory picks the class by that mark. The descriptions keep no state
 * of their own: names, states and positions are read from the live action or label at each
 * request, so later changes need no update here.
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

// Parks each doubled ampersand on U+FFFE, a code point reserved as a noncharacter, while the lone
// ones are removed. "Co&rtar" becomes "Cortar" and "A && B" becomes "A & B"; removing first would
// lose both ampersands of the pair.
QString withoutMnemonic(QString caption)
{
    // "&&" stands for a literal ampersand; a lone "&" marks the access key.
    caption.replace(QLatin1String("&&"), QString(QChar(0xfffe)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0xfffe), QLatin1Char('&'));
    return caption;
}

// The menu or menu bar that shows the item.
QWidget *ownerOf(const QAction *item)
{
    // An action may be attached to other objects too, such as a toolbar; those are passed over and
    // the first menu or menu bar wins. Callers must expect null for an item that none shows.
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
    explicit NamedMenuItem(QAction *item) : QAccessibleObject(item) {}

    QAction *item() const { return static_cast<QAction *>(object()); }

    QAccessibleInterface *parent() const override
    {
        QWidget *owner = ownerOf(item());
        return owner ? QAccessible::queryAccessibleInterface(owner) : nullptr;
    }
    int childCount() const override { return item()->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        // An item's one possible child is its submenu, so index 0 is the sole valid index, in step
        // with childCount and indexOfChild.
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
            const QString caption = withoutMnemonic(item()->text());
            // The caption is read at each request, so one written later replaces the stored name
            // without further notice.
            return caption.isEmpty() ? item()->property(menuNameProperty).toString() : caption;
        }
        case QAccessible::Accelerator: return item()->shortcut().toString(QKeySequence::NativeText);
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        QWidget *owner = ownerOf(item());
        QRect place;
        if (auto *menu = qobject_cast<QMenu *>(owner))
            place = menu->actionGeometry(item());
        else if (auto *bar = qobject_cast<QMenuBar *>(owner))
            place = bar->actionGeometry(item());
        // actionGeometry answers in the owner's coordinates, while assistive tools expect screen
        // ones: an item at (0, 40) in a menu whose corner is at (100, 200) is reported at (100,
        // 240).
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
        s.invisible = !item()->isVisible() || !owner || !owner->isVisible();
        s.disabled = !item()->isEnabled();
        s.checkable = item()->isCheckable();
        s.checked = item()->isChecked();
        if (const auto *menu = qobject_cast<const QMenu *>(owner))
            s.focused = menu->activeAction() == item();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as a void pointer, so it must already point at the action interface
        // base; a plain "this" would have the wrong address under multiple inheritance.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }
    QStringList actionNames() const override
    {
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
        s.checked = !label()->text().isEmpty();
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
    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString &name) override
    {
        if ((name != pressAction() && name != toggleAction()) || !widget()->isEnabled())
            return;
        // The window reacts to the label's click; an assistive press is that click.
        const QPointF middle = QRectF(widget()->rect()).center();
        const QPointF global = widget()->mapToGlobal(middle);
        // The press lists the left button as held and the release lists none, as with a real
        // mouse. The form's click test wants a left release inside the label, which the centre
        // meets: a label of 23 by 19 pixels gives (11.5, 9.5), rounded to (12, 10).
        QMouseEvent press(QEvent::MouseButtonPress, middle, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, middle, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget(), &press);
        QApplication::sendEvent(widget(), &release);
    }
};

// Returning null leaves the object to Qt's other descriptions. A menu item counts as marked even
// with an empty stored name, since the property is then still valid. Qt owns what is returned.
QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (auto *item = qobject_cast<QAction *>(object)) {
        if (item->property(menuNameProperty).isValid())
            return new NamedMenuItem(item);
    } else if (auto *label = qobject_cast<QLabel *>(object)) {
        if (label->property(toggleProperty).toBool())
            return new ToggleLabel(label);
    }
    return nullptr;
}

void installDescriptions()
{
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
    // This lookup makes a description when there is none yet, so the object must be marked
    // beforehand. One already of the wanted class is kept, as it reads its object afresh.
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

void exposeAsToggleButton(QLabel *label, const QString &name)
{
    installDescriptions();
    label->setProperty(toggleProperty, true);
    label->setAccessibleName(name);
    replaceEarlierDescription<ToggleLabel>(label);
}

} // namespace window
