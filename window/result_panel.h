#pragma once

#include "common/services.h"
#include "solver/exact_forms.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// The result area: the twelve boxes a calculation writes (the decimal solutions Text2 and
// Text3 with their scientific echoes Label4 and Label5, and the display boxes of the fraction
// and exact columns) and the covers over the two columns. The window builds them where its
// layout puts them and hands them over; a run then goes through beginRun(), apply() for each
// of its writes and endRun().
class ResultPanel : public QObject
{
    Q_OBJECT

public:
    struct Boxes
    {
        QLineEdit *Text2 = nullptr;
        QLineEdit *Text3 = nullptr;
        QLineEdit *Label4 = nullptr;
        QLineEdit *Label5 = nullptr;
        std::array<QLineEdit *, 2> Lblarri{};
        std::array<QLineEdit *, 2> Lblaba{};
        std::array<QLineEdit *, 2> Lblarri2{};
        std::array<QLineEdit *, 2> lbl2{};
        QLabel *lblpantalla1 = nullptr;
        std::array<QLabel *, 2> Lblpantalla2{};
    };

    ResultPanel(const Boxes &boxes, common::Services &services,
                const QLocale &locale, std::function<bool(const QKeyEvent *)> menuOwnsShortcut);
    ~ResultPanel() override;

    // From now on the panel follows its boxes' changes and events.
    void watch();

    // A run: the earlier results go, every cover goes up; the display boxes it empties are
    // emptied only when something could show them (a message of the run, or its end).
    void beginRun();
    void apply(const solver::FieldWrite &write);
    void endRun();
    // Empties now the display boxes the run has emptied so far, for a message to show them.
    void showEmptied();
    // Both echoes say the run was cancelled.
    void showCancelled();
    // Text2 holds a solution.
    bool hasSolution() const;
    // Both solutions' rows as the boxes hold them, as the command line prints them; the
    // exact form of a complex pair is read as such.
    QString resultLines(bool complexPair) const;

    // The covers, which take the window's pop-up menu.
    std::array<QLabel *, 3> covers() const
    {
        return {b.lblpantalla1, b.Lblpantalla2[0], b.Lblpantalla2[1]};
    }
    bool isCover(const QObject *object) const;
    // The twelve boxes, in the window's order.
    std::array<QLineEdit *, 12> allBoxes() const;
    const Boxes &boxes() const { return b; }
    // The ten display boxes' colours, worked out from the window's palette.
    void setDisplayPalette(const QPalette &palette);

signals:
    // A result box (true) or a display box (false) took the focus: the send command offers a
    // result box's value, never a display box's.
    void valueBoxFocused(bool valueBox);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showField(const solver::FieldWrite &write);
    bool resultBox_Event(QLineEdit *box, QEvent *event);
    bool displayBox_Event(QLineEdit *box, QEvent *event);
    void Text2_Change();
    void Text3_Change();
    // A display box's text, written as a run writes it.
    void writeDisplayBox(QLineEdit *box, const QString &text);
    // Shows or hides a cover label without asking the X server where the pointer is.
    void setCoverVisible(QLabel *cover, bool visible);
    // A text wider than its box is offered whole as the box's tooltip and accessible
    // description; a text that fits needs neither.
    static void offerWholeTextIfCut(QLineEdit *box);

    const Boxes b;
    common::Services &services;
    const QLocale locale;
    const std::function<bool(const QKeyEvent *)> menuOwnsShortcut;

    bool emptyingDeferred = false;
    std::vector<QLineEdit *> emptiesDue; // emptied by the run and not yet written again
    std::unique_ptr<QWidget> coverPointerHold; // made on first use, never shown
};
