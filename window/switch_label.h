#pragma once

#include <QObject>

#include <functional>

class QKeySequence;
class QLabel;
class QWidget;

// A label clicked to switch something on and off, made a switch for the keyboard alone: its
// own key gives it the focus and flips it, so that Space or Enter flip it again and a reader
// says where it is; its frame thickens while it holds the focus. Its place in the Tab order
// (none) stays. The click itself is the window's.
class SwitchLabel : public QObject
{
    Q_OBJECT

public:
    // The key is the window's shortcut, named after the label with ":tecla".
    SwitchLabel(QLabel *label, QWidget *window, const QKeySequence &key,
                std::function<void()> flip);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *const label;
    const std::function<void()> flip;
};
