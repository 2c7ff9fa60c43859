#pragma once

#include <QObject>
#include <QString>

#include <initializer_list>
#include <map>

class QAction;
class QLabel;

// The window's spoken region and what it says: the messages readers are to hear wherever the
// focus is, the solutions of a completed solve with their columns named, and the options'
// new states once a switch has run. The window builds the region's label where its layout
// puts it and hands it over.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QLabel *region);

    void say(const QString &text);
    // `resultLines` as the result area gives them: each row's three columns, named.
    void sayResults(const QString &resultLines);
    // From now on a change of these options is said, once the switch that changed it has
    // returned; their states now are the ones known to be said.
    void followOptions(std::initializer_list<QAction *> options);

private:
    void sayOptionChanges();

    QLabel *const region;
    std::map<const QAction *, bool> announcedOptions;
    bool optionCheckDue = false;
};
