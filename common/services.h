#pragma once

#include <QString>
#include <QtGlobal>

class QUrl;
class QWidget;

namespace common {

enum class MessageIcon { Critical, Question, Information, Exclamation };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Everything the window asks of the desktop that would block, make noise or start another
// program: modal message boxes, input and file dialogs, beeps, the browser and the external
// calculator. The program uses DesktopServices (window/desktop_services.h); tests hand in a
// recorder that notes what would be shown and answers it, since a real modal box would wait
// forever on a headless display. No request has a default: a stand-in says what each one
// does, and cannot start a real program by leaving one out.
class Services
{
public:
    virtual ~Services() = default;

    virtual MessageAnswer message(QWidget *parent, const QString &text, const QString &title,
                                  MessageIcon icon, MessageButtons buttons) = 0;
    // The typed text; an empty text when the box is cancelled.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText) = 0;
    virtual void beep() = 0;
    // Opens the address with the desktop's default handler; false when nothing could.
    virtual bool openUrl(const QUrl &url) = 0;

    // The external calculator; each throws common::Failure when the desktop refuses.
    // Starts a command line as a program of its own and returns its process id.
    virtual qint64 startProgram(const QString &commandLine) = 0;
    // Brings the window of that process to the front, holding the keyboard focus.
    virtual void bringToFront(qint64 pid) = 0;
    // Types keys into the window of that process, which holds the focus: "{-}" is the minus
    // key, digits and separators stand for themselves. Throws as soon as the focus has left
    // the process's windows.
    virtual void sendKeys(qint64 pid, const QString &keys) = 0;

    // The modal save-file dialog: the chosen path, or an empty text when cancelled. A name
    // typed without an extension comes back with the one of the file kind chosen.
    // `filters` as Qt writes them ("Imagen PNG (*.png);;Imagen SVG (*.svg)").
    virtual QString saveFileName(QWidget *parent, const QString &title,
                                 const QString &suggestedName, const QString &filters) = 0;
};

} // namespace common
