#pragma once

#include "common/services.h"

#include <memory>

class QInputDialog;

namespace common {

// The input box as inputBox shows it: the prompt is also the answer box's accessible
// description, so that a reader says the question along with the box it lands in.
std::unique_ptr<QInputDialog> makeInputBox(QWidget *parent, const QString &prompt,
                                           const QString &title, const QString &defaultText);

// The desktop itself: Qt's dialogs, the desktop's URL handler, and the calculator started and
// typed into through commands/calculator_link.h and window/x11_keys.h.
class DesktopServices : public Services
{
public:
    MessageAnswer message(QWidget *parent, const QString &text, const QString &title,
                          MessageIcon icon, MessageButtons buttons) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultText) override;
    void beep() override;
    bool openUrl(const QUrl &url) override;
    qint64 startProgram(const QString &commandLine) override;
    void bringToFront(qint64 pid) override;
    void sendKeys(qint64 pid, const QString &keys) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &suggestedName,
                         const QString &filters) override;
};

} // namespace common
