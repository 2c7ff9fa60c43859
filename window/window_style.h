#pragma once

#include <QProxyStyle>

namespace window {

// The desktop's style with one difference: the arrows of the menu bar's and the toolbar's
// extension buttons are drawn here instead of read from the style's PNG files. Both bars
// ask for them while they are built, and reading a file in a format named by its suffix
// makes Qt load every image-format plugin to ask each whether it reads it, with the SVG one
// bringing the SVG library into the start-up, for buttons that a window of fixed size never
// shows.
class WindowStyle : public QProxyStyle
{
public:
    WindowStyle(); // on the style Qt would have chosen (desktop, or -style)

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // A pressed two-state button of a toolbar: a fill and a border that tell it from a
    // released one on any palette, where some styles draw it a shade away from the bar.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

// Makes WindowStyle the application's style; before the first widget is built.
void useWindowStyle();

} // namespace window
