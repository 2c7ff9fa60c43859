#include "window/announcer.h"

#include "window/accessibility.h"

#include <QAction>
#include <QLabel>
#include <QStringList>
#include <QTimer>

namespace {

QString withoutMnemonic(QString caption)
{
    caption.remove(QLatin1Char('&'));
    return caption;
}

} // namespace

Announcer::Announcer(QLabel *region) : region(region) { window::exposeAsAnnouncer(region); }

void Announcer::say(const QString &text) { window::announce(region, text); }

void Announcer::sayResults(const QString &resultLines)
{
    // Each row's three columns named, as a reader says them.
    QStringList said;
    for (const QString &line : resultLines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList c = line.split(QLatin1Char('\t'));
        if (c.size() < 4)
            continue;
        said << c[0] + QStringLiteral(" ") + c[1] + QStringLiteral("; fracción ") + c[2]
                    + QStringLiteral("; forma exacta ") + c[3];
    }
    say(said.join(QStringLiteral(". ")));
}

void Announcer::followOptions(std::initializer_list<QAction *> options)
{
    // What an option is now, said once its switch has run: the switch itself flips its items
    // after Qt did, and the notation switch may refuse.
    for (const QAction *option : options) {
        announcedOptions[option] = option->isChecked();
        connect(option, &QAction::toggled, this, [this] {
            if (optionCheckDue)
                return;
            optionCheckDue = true;
            QTimer::singleShot(0, this, &Announcer::sayOptionChanges);
        });
    }
}

void Announcer::sayOptionChanges()
{
    optionCheckDue = false;
    QStringList said;
    for (auto &[option, was] : announcedOptions) {
        if (option->isChecked() == was)
            continue;
        was = option->isChecked();
        said << withoutMnemonic(option->text())
                    + (was ? QStringLiteral(", activado") : QStringLiteral(", desactivado"));
    }
    if (!said.isEmpty())
        say(said.join(QStringLiteral(". ")));
}
