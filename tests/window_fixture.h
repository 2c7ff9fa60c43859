#pragma once

// Shared by the window tests: a services recorder that answers dialogs, a temporary settings
// file, the locale of the run, ways to read from the controls what the window keeps, and access
// to the little it keeps that no control shows.

#include "common/failure.h"
#include "common/services.h"
#include "settings/store.h"
#include "window/coefficient_row.h"
#include "window/form1.h"
#include "window/window_style.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <deque>
#include <functional>
#include <memory>

// What a dialog would have shown.
struct ShownMessage
{
    QString text;
    QString title;
    common::MessageIcon icon;
    common::MessageButtons buttons;
};

struct ShownInput
{
    QString prompt;
    QString title;
    QString defaultText;
};

class RecordingServices : public common::Services
{
public:
    common::MessageAnswer message(QWidget *, const QString &text, const QString &title,
                                  common::MessageIcon icon, common::MessageButtons buttons) override
    {
        messages.push_back({text, title, icon, buttons});
        if (onMessage)
            onMessage(messages.back());
        if (buttons == common::MessageButtons::YesNo) {
            if (!yesNoAnswers.empty()) {
                const auto answer = yesNoAnswers.front();
                yesNoAnswers.pop_front();
                return answer;
            }
            return common::MessageAnswer::No;
        }
        return common::MessageAnswer::Ok;
    }

    QString inputBox(QWidget *, const QString &prompt, const QString &title,
                     const QString &defaultText) override
    {
        inputs.push_back({prompt, title, defaultText});
        if (!inputAnswers.empty()) {
            const QString answer = inputAnswers.front();
            inputAnswers.pop_front();
            return answer;
        }
        return QString();
    }

    void beep() override { ++beeps; }

    bool openUrl(const QUrl &url) override
    {
        openedUrls.push_back(url);
        if (onOpenUrl)
            onOpenUrl();
        return openUrlResult;
    }

    // The calculator: nothing is started; each start takes the next of startFailures (0 or
    // none left: it succeeds with the process id startedPid).
    qint64 startProgram(const QString &commandLine) override
    {
        startedPrograms.push_back(commandLine);
        if (!startFailures.empty()) {
            const int number = startFailures.front();
            startFailures.pop_front();
            if (number != 0)
                throw common::Failure(number, common::Failure::standardDescription(number));
        }
        return startedPid;
    }

    void bringToFront(qint64 pid) override
    {
        frontPids.push_back(pid);
        if (bringToFrontFailure)
            throw *bringToFrontFailure;
    }

    void sendKeys(qint64 pid, const QString &keys) override
    {
        keysPids.push_back(pid);
        if (sendKeysFailureAfter && int(sentKeys.size()) >= *sendKeysFailureAfter)
            throw common::Failure(common::InvalidArgument,
                                  QStringLiteral("La calculadora ya no tiene el foco"));
        sentKeys.push_back(keys);
    }

    // Save dialogs: each takes the next of saveAnswers (none left: cancelled).
    QString saveFileName(QWidget *, const QString &title, const QString &suggestedName,
                         const QString &filters) override
    {
        saveDialogs.push_back({title, suggestedName, filters});
        if (saveAnswers.empty())
            return QString();
        const QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : messages)
            texts << m.text;
        return texts;
    }

    void clear()
    {
        messages.clear();
        inputs.clear();
        beeps = 0;
    }

    std::vector<ShownMessage> messages;
    std::vector<ShownInput> inputs;
    std::deque<common::MessageAnswer> yesNoAnswers;      // default No
    std::deque<QString> inputAnswers;                    // default: cancelled
    std::function<void(const ShownMessage &)> onMessage; // runs while the "dialog" is open
    int beeps = 0;
    std::vector<QUrl> openedUrls;
    bool openUrlResult = true;
    QStringList startedPrograms;
    std::deque<int> startFailures;
    qint64 startedPid = 4242;
    std::vector<qint64> frontPids;
    std::optional<common::Failure> bringToFrontFailure;
    QStringList sentKeys;
    std::vector<qint64> keysPids;            // the process each key was meant for
    std::optional<int> sendKeysFailureAfter; // keys typed before the focus is lost
    std::function<void()> onOpenUrl;         // runs while the address is being opened; may throw
    struct SaveDialog
    {
        QString title;
        QString suggestedName;
        QString filters;
    };
    std::vector<SaveDialog> saveDialogs;
    std::deque<QString> saveAnswers;
};

// The locale a window test runs under: CUADRIX_TEST_LOCALE (es_ES or en_US), es_ES if unset.
inline QLocale testLocale()
{
    const QByteArray name = qgetenv("CUADRIX_TEST_LOCALE");
    return QLocale(name.isEmpty() ? QStringLiteral("es_ES") : QString::fromLatin1(name));
}

// The regional decimal separator of the run, for writing expected texts: "2,5" with a comma
// locale becomes "2.5" with a point locale.
inline QString localized(QString text)
{
    const QString point = testLocale().decimalPoint();
    if (point != QLatin1String(","))
        text.replace(QLatin1Char(','), point);
    return text;
}

// Reaches into the window for the little that no control shows.
class Form1TestAccess
{
public:
    explicit Form1TestAccess(Form1 &form) : f(form) {}
    // The caret a refused key is put back to. Every key that puts it back empties or rewrites
    // the box first, so no caret shows the value that focus and insertion checks leave here.
    int savedLength() const { return f.coefficientRow->savedLength; }
    // Before its first activation no box has been edited and the menus fall back to the
    // first one; a window that can open a menu has always entered Text1(0) by then.
    void forgetEditedBox() { f.coefficientRow->activeField.reset(); }
    // The outer size captured at load, in twips: the size the window keeps shows it only to
    // the nearest pixel.
    qint16 initialWidth() const { return f.initialWidth; }
    double initialHeight() const { return f.initialHeight; }

private:
    Form1 &f;
};

// A window on a fresh settings file, with recorded dialogs, under the run's locale.
class WindowFixture
{
public:
    WindowFixture()
    {
        QLocale::setDefault(testLocale());
        // The program's own style, set once before the first window as the program does.
        static const bool styled = (window::useWindowStyle(), true);
        (void)styled;
    }

    // Settings to be in place before the window loads, as key/value pairs in "Valors".
    void preset(const QString &key, const QString &value) { settingsStore().write(key, value); }

    settings::Store &settingsStore()
    {
        if (!store)
            store = std::make_unique<settings::Store>(dir.filePath(QStringLiteral("Cdx.conf")));
        return *store;
    }

    // Builds and shows the window and waits until it is active, so that keys reach it.
    Form1 &open()
    {
        form = std::make_unique<Form1>(services, settingsStore(), testLocale());
        form->show();
        activate();
        return *form;
    }

    // Offscreen there is no window manager: after a dialog nothing is active until the
    // window asks again.
    void activate()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *w = form->findChild<T *>(name);
        if (!w)
            qWarning("no child named %s", qPrintable(name));
        return w;
    }

    QLineEdit *box(const QString &name) const { return child<QLineEdit>(name); }
    QAction *action(const QString &name) const { return child<QAction>(name); }
    Form1TestAccess access() { return Form1TestAccess(*form); }

    // The Options menu as the platform drops it down: its captions and states are worked out
    // then.
    void openOptionsMenu() { emit child<QMenu>(QStringLiteral("mnuOpci"))->aboutToShow(); }

    // The coefficient box the value tools act on, by the number the Options menu gives it in
    // their captions: "Multiplicar por PI (3º)" works on Text1(2). -1 when none is named.
    int editedBox()
    {
        openOptionsMenu();
        static const QRegularExpression numbered(QStringLiteral(" \\((\\d)º\\)$"));
        const QRegularExpressionMatch match =
            numbered.match(action(QStringLiteral("mnuPorpi"))->text());
        return match.hasMatch() ? match.captured(1).toInt() - 1 : -1;
    }

    // Whether the Options menu offers to send a value to the calculator, with the scientific
    // notation off: it does while the focus last entered a box that holds a value (a
    // coefficient or a result), not one that only displays.
    bool sendOffered()
    {
        openOptionsMenu();
        return action(QStringLiteral("mnuEnviarCalc"))->isEnabled();
    }

    // What a repair puts back into `box`, the coefficient box being edited: the last valid
    // value the window keeps. A text with the other decimal separator is always repaired, so
    // one is written; the box is left holding the repaired text and the repair's message is
    // not kept.
    QString repairedText(QLineEdit *box)
    {
        const QString other = testLocale().decimalPoint() == QLatin1String(".")
                                  ? QStringLiteral(",")
                                  : QStringLiteral(".");
        const size_t shown = services.messages.size();
        box->setText(QStringLiteral("1") + other + QStringLiteral("5"));
        if (services.messages.size() != shown + 1) {
            qWarning("%s was not repaired", qPrintable(box->objectName()));
            return QStringLiteral("(not repaired)");
        }
        services.messages.pop_back();
        return box->text();
    }

    QTemporaryDir dir;
    RecordingServices services;
    std::unique_ptr<settings::Store> store;
    std::unique_ptr<Form1> form;
};

// The coefficient box at index i (0..3) and the four boxes' texts, in order.
inline QLineEdit *coefficient(WindowFixture &fx, int i)
{
    return fx.box(QStringLiteral("Text1(%1)").arg(i));
}

inline QStringList coefficients(WindowFixture &fx)
{
    QStringList texts;
    for (int i = 0; i < 4; ++i)
        texts << coefficient(fx, i)->text();
    return texts;
}
