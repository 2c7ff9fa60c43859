#pragma once

#include "common/failure.h"
#include "common/services.h"

#include <QString>

#include <cstdio>

// Answers every request at once and starts nothing: dialogs are answered as if cancelled or
// confirmed, and the calculator is one that is not installed.
class QuietServices : public common::Services
{
public:
    // Set where the measured paths show no message: one that comes anyway is told on stderr.
    bool tellMessages = false;

    common::MessageAnswer message(QWidget *, const QString &text, const QString &,
                                  common::MessageIcon, common::MessageButtons) override
    {
        if (tellMessages)
            std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return common::MessageAnswer::Ok;
    }
    QString inputBox(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void beep() override {}
    bool openUrl(const QUrl &) override { return true; }
    qint64 startProgram(const QString &) override { throw common::Failure(common::FileNotFound); }
    void bringToFront(qint64) override {}
    void sendKeys(qint64, const QString &) override {}
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
};
