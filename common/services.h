#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace common {

enum class MessageIcon { Critical, Question, Information, Exclamation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Everything the window asks of the desktop that would block or make noise: modal message
// boxes, input boxes and beeps. The program uses DesktopServices; tests hand in a recorder
// that notes what would be shown and answers it, since a real modal box would wait forever
// on a headless display.
class Services
{
public:
    virtual ~Services();

    virtual MessageAnswer message(QWidget *parent, const QString &text, const QString &title,
                                  MessageIcon icon, MessageButtons buttons) = 0;
    // The typed text; an empty text when the box is cancelled.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    virtual void beep() = 0;
    // Opens the address with the desktop's default handler; false when nothing could.
    virtual bool openUrl(const QUrl &url) = 0;
};

class DesktopServices : public Services
{
public:
    MessageAnswer message(QWidget *parent, const QString &text, const QString &title,
                          MessageIcon icon, MessageButtons buttons) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    void beep() override;
    bool openUrl(const QUrl &url) override;
};

} // namespace common
