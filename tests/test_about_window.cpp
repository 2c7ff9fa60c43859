#include "window_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>

#include <memory>

// The About box, the web link, and the toolbar and pop-up menu where they meet other commands.
class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBox_data();
    void aboutBox();

    void linkOpensTheAddress_data();
    void linkOpensTheAddress();
    void linkKeepsTheFocusWhereItWas();
    void linkFailureIsReported_data();
    void linkFailureIsReported();

    void toolbarSwitchesActAsTheirKeys_data();
    void toolbarSwitchesActAsTheirKeys();
    void toolbarUndoIgnoresTheItemState();

    void panelClickTellsTimeAndDate_data();
    void panelClickTellsTimeAndDate();

    void choosingMostrarDoesNothing();
    void rightClickWhereACoverLay_data();
    void rightClickWhereACoverLay();

private:
    QWidget *client() const { return fx->form->centralWidget(); }
    void clickToolbar(const QString &key);
    void clickLink();
    // Right-presses `where` of the client area as the window system would deliver it, and
    // runs `whileOpen` on the pop-up that opens, whose name goes into `opened`.
    void rightPress(const QPoint &where, const std::function<void(QMenu *)> &whileOpen,
                    QString &opened);

    std::unique_ptr<WindowFixture> fx;
};

void TestAboutWindow::init()
{
    fx = std::make_unique<WindowFixture>();
    // Every option off, so that each switch starts from the same state.
    for (const char *key : {"ontop", "sieg", "nota", "simpli", "simplireal", "avan"})
        fx->preset(QString::fromLatin1(key), QStringLiteral("0"));
    fx->open();
}

void TestAboutWindow::cleanup() { fx.reset(); }

void TestAboutWindow::clickToolbar(const QString &key)
{
    auto *toolbar = fx->child<QToolBar>(QStringLiteral("Toolbar1"));
    QAction *button = fx->action(QStringLiteral("Toolbar1:") + key);
    QVERIFY(toolbar && button);
    QTest::mouseClick(toolbar->widgetForAction(button), Qt::LeftButton);
}

void TestAboutWindow::clickLink()
{
    auto *link = fx->child<QLabel>(QStringLiteral("Label1"));
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
}

void TestAboutWindow::rightPress(const QPoint &where, const std::function<void(QMenu *)> &whileOpen,
                                 QString &opened)
{
    // The pop-up runs its own event loop; it is dealt with from a timer.
    opened.clear();
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup)
            return;
        opened = popup->objectName();
        whileOpen(popup);
        if (popup->isVisible())
            popup->close();
    });
    closer.start();
    QWidget *target = client()->childAt(where);
    QWidget *receiver = target ? target : client();
    const QPoint local = receiver->mapFrom(client(), where);
    QTest::mousePress(receiver, Qt::RightButton, {}, local);
    QTest::mouseRelease(receiver, Qt::RightButton, {}, local);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.isEmpty(), 1000);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// ---- About box ----

void TestAboutWindow::aboutBox_data()
{
    QTest::addColumn<QString>("from"); // a menu item, or a toolbar key
    QTest::newRow("Help menu item") << "mnuAcerca";
    QTest::newRow("toolbar button Ace") << "Ace";
}

void TestAboutWindow::aboutBox()
{
    QFETCH(QString, from);
    if (from.startsWith(QLatin1String("mnu")))
        fx->action(from)->trigger();
    else
        clickToolbar(from);

    QCOMPARE(fx->services.messages.size(), size_t(1));
    const ShownMessage &shown = fx->services.messages.front();
    QCOMPARE(shown.title, QStringLiteral("Acerca de..."));
    QCOMPARE(shown.icon, common::MessageIcon::Information);
    QCOMPARE(shown.buttons, common::MessageButtons::Ok);
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(), QStringLiteral("Cuadrix v2.3.32"));
    QCOMPARE(lines.last(), QStringLiteral("Usa UPX v1.24"));
    for (const QString &line : lines)
        QVERIFY2(!line.trimmed().isEmpty(), qPrintable(shown.text));
    // The contact address is at the site the link opens.
    const QString site = QUrl(fx->child<QLabel>(QStringLiteral("Label1"))->text()).host();
    QVERIFY(!site.isEmpty());
    QVERIFY2(lines.at(3).contains(site), qPrintable(lines.at(3)));
    // The caption names the same version.
    QVERIFY(fx->form->windowTitle().startsWith(lines.first() + QLatin1Char(' ')));
}

// ---- web link ----

void TestAboutWindow::linkOpensTheAddress_data()
{
    QTest::addColumn<bool>("openable");
    QTest::newRow("a browser opens it") << true;
    QTest::newRow("nothing can open it") << false;
}

void TestAboutWindow::linkOpensTheAddress()
{
    QFETCH(bool, openable);
    fx->services.openUrlResult = openable;
    bool enabledWhileOpening = true;
    bool pendingRan = false;
    bool enabledWhenPendingRan = true;
    fx->services.onOpenUrl = [&] {
        enabledWhileOpening = fx->form->isEnabled();
        // An event posted now runs before the link is done only if the link lets events run.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                pendingRan = true;
                enabledWhenPendingRan = fx->form->isEnabled();
            },
            Qt::QueuedConnection);
    };

    clickLink();

    QCOMPARE(fx->services.openedUrls.size(), size_t(1));
    const QString address = fx->child<QLabel>(QStringLiteral("Label1"))->text();
    QCOMPARE(fx->services.openedUrls.front(), QUrl(address));
    QVERIFY(!enabledWhileOpening);
    QVERIFY(pendingRan);
    QVERIFY(!enabledWhenPendingRan);
    QVERIFY(fx->form->isEnabled());
    QVERIFY(fx->services.messages.empty());
}

// Disabling a window makes Qt take the focus from its controls; the link must not look to the
// boxes like the user leaving one, and typing goes on in the same box afterwards.
void TestAboutWindow::linkKeepsTheFocusWhereItWas()
{
    QLineEdit *box = fx->box(QStringLiteral("Text1(2)"));
    box->setText(QStringLiteral("12"));
    box->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->setCursorPosition(int(box->text().size())); // the focus selected it all
    const auto panel = fx->child<QLabel>(QStringLiteral("StatusBar1:1"));
    panel->setText(QStringLiteral("Introduzca el signo"));

    clickLink();

    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(fx->editedBox(), 2);
    // Neither a lost focus (which empties the message panel) nor a new one (which selects the
    // text) was seen by the box.
    QCOMPARE(panel->text(), QStringLiteral("Introduzca el signo"));
    QVERIFY(box->selectedText().isEmpty());
    QTest::keyClick(box, Qt::Key_3);
    QCOMPARE(box->text(), QStringLiteral("123"));
}

void TestAboutWindow::linkFailureIsReported_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid argument shows its description")
        << int(common::InvalidArgument)
        << QStringLiteral("Error: No se puede continuar con la operación.\n")
               + common::Failure::standardDescription(common::InvalidArgument);
    QTest::newRow("overflow shows the abort message")
        << int(common::Overflow)
        << QStringLiteral("Imposible continuar con la operación.\nOperación cancelada.");
}

void TestAboutWindow::linkFailureIsReported()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    // The queued call may run after this test has returned: it holds its flag itself.
    const auto pendingRan = std::make_shared<bool>(false);
    bool pendingRanBeforeMessage = false;
    bool enabledDuringMessage = false;
    fx->services.onOpenUrl = [&] {
        QMetaObject::invokeMethod(
            qApp, [pendingRan] { *pendingRan = true; }, Qt::QueuedConnection);
        throw common::Failure(static_cast<common::FailureNumber>(number));
    };
    fx->services.onMessage = [&](const ShownMessage &) {
        pendingRanBeforeMessage = *pendingRan;
        enabledDuringMessage = fx->form->isEnabled();
    };

    clickLink();

    QCOMPARE(fx->services.messages.size(), size_t(1));
    QCOMPARE(fx->services.messages.front().text, text);
    QCOMPARE(fx->services.messages.front().title, QStringLiteral("Error"));
    QCOMPARE(fx->services.messages.front().icon, common::MessageIcon::Critical);
    // The failed request skips letting events run; the window is enabled only afterwards.
    QVERIFY(!pendingRanBeforeMessage);
    QVERIFY(!enabledDuringMessage);
    QVERIFY(fx->form->isEnabled());
}

// ---- toolbar ----

void TestAboutWindow::toolbarSwitchesActAsTheirKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("functionKey");
    QTest::newRow("Not is F7") << "Not"
                               << "mnuNota" << int(Qt::Key_F7);
    QTest::newRow("Sie is F8") << "Sie"
                               << "mnuVisible1" << int(Qt::Key_F8);
    QTest::newRow("Si=0 is F9") << "Si=0"
                                << "mnuIgualacero" << int(Qt::Key_F9);
    QTest::newRow("Sim is F11") << "Sim"
                                << "mnusimpli" << int(Qt::Key_F11);
    QTest::newRow("Ava is F12") << "Ava"
                                << "mnuAvanzado" << int(Qt::Key_F12);
}

// The button switches the option on and its key switches it off again: both reach one
// switch, which keeps the item and the button in step whichever way it is reached.
void TestAboutWindow::toolbarSwitchesActAsTheirKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(int, functionKey);
    QAction *option = fx->action(item);
    QAction *button = fx->action(QStringLiteral("Toolbar1:") + key);
    QVERIFY(option && button);
    QVERIFY(!option->isChecked());
    QVERIFY(!button->isChecked());

    clickToolbar(key);
    QVERIFY(option->isChecked());
    QVERIFY(button->isChecked());

    QLineEdit *first = fx->box(QStringLiteral("Text1(0)"));
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key(functionKey));
    QVERIFY(!option->isChecked());
    QVERIFY(!button->isChecked());
    QVERIFY(fx->services.messages.empty());
}

void TestAboutWindow::toolbarUndoIgnoresTheItemState()
{
    QLineEdit *box = fx->box(QStringLiteral("Text1(0)"));
    box->setText(QStringLiteral("25"));
    box->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("7"));
    QAction *undo = fx->action(QStringLiteral("mnuDeshacer"));
    undo->setEnabled(false);

    clickToolbar(QStringLiteral("Des"));

    QCOMPARE(box->text(), QStringLiteral("25"));
    QVERIFY(!undo->isEnabled());
}

// ---- status bar ----

void TestAboutWindow::panelClickTellsTimeAndDate_data()
{
    QTest::addColumn<int>("panel");
    QTest::newRow("message panel") << 1;
    QTest::newRow("date panel") << 3;
    QTest::newRow("insert panel") << 6;
}

// The time with seconds and the short date as the regional settings write them, with the day
// and month in two digits and the year in four: "Son las 17:05:09 del día 09/09/2003" under
// Spanish settings. Only the clicked panel gets the text.
void TestAboutWindow::panelClickTellsTimeAndDate()
{
    QFETCH(int, panel);
    const bool spanish = testLocale().name() == QLatin1String("es_ES");
    const QString timeFormat = spanish ? QStringLiteral("H:mm:ss") : QStringLiteral("h:mm:ss AP");
    const QString dateFormat =
        spanish ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
    const auto expectedAt = [&](const QDateTime &when) {
        return QStringLiteral("Son las ") + testLocale().toString(when.time(), timeFormat)
               + QStringLiteral(" del día ") + testLocale().toString(when.date(), dateFormat);
    };
    auto *clicked = fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(panel));
    QVERIFY(clicked);

    const QString before = expectedAt(QDateTime::currentDateTime());
    QTest::mouseClick(clicked, Qt::LeftButton);
    const QString after = expectedAt(QDateTime::currentDateTime());

    QVERIFY2(clicked->toolTip() == before || clicked->toolTip() == after,
             qPrintable(clicked->toolTip() + QStringLiteral(" / ") + before));
    for (int other = 1; other <= 7; ++other) {
        if (other != panel)
            QCOMPARE(fx->child<QLabel>(QStringLiteral("StatusBar1:%1").arg(other))->toolTip(),
                     QString());
    }
}

// ---- pop-up menu ----

void TestAboutWindow::choosingMostrarDoesNothing()
{
    QAction *mostrar = fx->action(QStringLiteral("mnuMostrar"));
    QVERIFY(mostrar && mostrar->isVisible());
    QSignalSpy chosen(mostrar, &QAction::triggered);
    QStringList texts;
    for (QLineEdit *b : fx->form->findChildren<QLineEdit *>())
        texts << b->objectName() + QLatin1Char('=') + b->text();
    const QPoint place = fx->form->pos();
    QStringList checked;
    for (QAction *a : fx->form->findChildren<QAction *>()) {
        if (a->isChecked())
            checked << a->objectName();
    }

    QString opened;
    rightPress(
        QPoint(450, 200),
        [mostrar](QMenu *popup) {
            popup->setActiveAction(mostrar);
            QTest::keyClick(popup, Qt::Key_Return);
        },
        opened);

    QCOMPARE(opened, QStringLiteral("mnuTarea"));
    QCOMPARE(chosen.count(), 1);
    QVERIFY(mostrar->isVisible());
    QVERIFY(fx->services.messages.empty());
    QVERIFY(fx->services.inputs.empty());
    QCOMPARE(fx->form->pos(), place);
    QVERIFY(fx->form->isVisible());
    QStringList textsAfter;
    for (QLineEdit *b : fx->form->findChildren<QLineEdit *>())
        textsAfter << b->objectName() + QLatin1Char('=') + b->text();
    QCOMPARE(textsAfter, texts);
    QStringList checkedAfter;
    for (QAction *a : fx->form->findChildren<QAction *>()) {
        if (a->isChecked())
            checkedAfter << a->objectName();
    }
    QCOMPARE(checkedAfter, checked);
}

void TestAboutWindow::rightClickWhereACoverLay_data()
{
    QTest::addColumn<QString>("cover");
    QTest::addColumn<QPoint>("where"); // inside the cover, where nothing else lies
    QTest::newRow("fraction cover") << "lblpantalla1" << QPoint(300, 130);
    QTest::newRow("exact cover of row 0") << "Lblpantalla2(0)" << QPoint(540, 128);
    QTest::newRow("exact cover of row 1") << "Lblpantalla2(1)" << QPoint(540, 190);
}

// The calculate command hides the covers over results it has written; a right click there
// then lands on the window itself, which leaves "Mostrar" in its menu.
void TestAboutWindow::rightClickWhereACoverLay()
{
    QFETCH(QString, cover);
    QFETCH(QPoint, where);
    QWidget *c = fx->child(cover);
    QVERIFY(c);
    QVERIFY(c->geometry().contains(where));
    QCOMPARE(client()->childAt(where), c);

    // x² - 2 = 0: two irrational roots, written in radical form, so every cover goes.
    fx->box(QStringLiteral("Text1(0)"))->setText(QStringLiteral("1"));
    fx->box(QStringLiteral("Text1(1)"))->setText(QStringLiteral("0"));
    fx->box(QStringLiteral("Text1(2)"))->setText(QStringLiteral("-2"));
    fx->box(QStringLiteral("Text1(3)"))->setText(QStringLiteral("0"));
    fx->form->CmdCal_Click();
    QVERIFY(fx->services.messages.empty());
    QVERIFY(!c->isVisible());
    QCOMPARE(client()->childAt(where), nullptr);

    bool mostrarOffered = false;
    QString opened;
    rightPress(
        where,
        [&mostrarOffered](QMenu *popup) {
            QAction *first = popup->actions().value(0);
            mostrarOffered =
                first && first->objectName() == QLatin1String("mnuMostrar") && first->isVisible();
        },
        opened);

    QCOMPARE(opened, QStringLiteral("mnuTarea"));
    QVERIFY(mostrarOffered);
    QVERIFY(fx->action(QStringLiteral("mnuMostrar"))->isVisible());
}

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
