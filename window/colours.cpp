/*
 * Derives the colours of boxes, links, dimmed text and icon plates from a palette, judging text by
 * its contrast ratio. Luminance feeds contrastRatio(), and readableOn() and dimmedText() walk
 * along mix() in twentieths until that ratio crosses a limit. The palette functions work on a copy
 * and return it. State is kept just in FocusTint, which holds a box's palette from focus-in to
 * focus-out.
 */
#include "window/colours.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace window {

namespace {

// Undoes the sRGB coding of one channel in 0..1, since the weights in luminance() apply to linear
// light: a coded 0.5 becomes about 0.214.
double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Alpha is ignored.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// Blends the coded channels, not linear light: t = 0 gives `from`, t = 1 gives `to`. The result is
// opaque whatever alpha came in.
QColor mix(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// What a line edit shows: active and inactive groups alike.
void setBoth(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
}

} // namespace

namespace {

class FocusTint : public QObject
{
public:
    explicit FocusTint(QWidget *box) : QObject(box) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QWidget *>(watched);
        // Without the flag, a second FocusIn would save the tinted palette as the unfocused one,
        // and the tint would never come off.
        if (event->type() == QEvent::FocusIn && !tintedNow) {
            unfocused = box->palette();
            QPalette tinted = unfocused;
            const QColor base = mix(unfocused.color(QPalette::Active, QPalette::Base),
                                    unfocused.color(QPalette::Active, QPalette::Highlight), 0.18);
            setBoth(tinted, QPalette::Base, base);
            setBoth(tinted, QPalette::Text,
                    readableOn(base, unfocused.color(QPalette::Active, QPalette::Text), 7.0));
            box->setPalette(tinted);
            tintedNow = true;
        } else if (event->type() == QEvent::FocusOut && tintedNow) {
            box->setPalette(unfocused);
            tintedNow = false;
        }
        // False lets the box handle its focus events as usual.
        return false;
    }

private:
    QPalette unfocused;
    bool tintedNow = false;
};

} // namespace

// The order of the arguments does not matter. White and black give 1.05 / 0.05 = 21, equal colours
// 1.
double contrastRatio(const QColor &one, const QColor &other)
{
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isDark(const QPalette &palette)
{
    return luminance(palette.color(QPalette::Active, QPalette::Base))
           < luminance(palette.color(QPalette::Active, QPalette::Text));
}

QColor readableOn(const QColor &background, const QColor &preferred, double minimum)
{
    if (contrastRatio(background, preferred) >= minimum)
        return preferred;
    // Near luminance 0.18 black and white read about equally well: 0.23 / 0.05 = 4.6 against 1.05
    // / 0.23 = 4.57.
    const QColor extreme = luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // The least step towards the extreme that reads.
    for (int step = 1; step <= 20; ++step) {
        const QColor c = mix(preferred, extreme, step / 20.0);
        if (contrastRatio(background, c) >= minimum)
            return c;
    }
    // Reached when even the extreme misses the minimum, as with 7.0 on a mid grey; callers then
    // get the extreme at whatever ratio it has.
    return extreme;
}

// A dark base of (30, 30, 30) becomes roughly (80, 74, 23) while edited. The dark tint starts from
// the palette's own base, so pass the plain palette: an already edited one would be tinted again.
BoxColours coefficientBoxColours(const QPalette &palette, bool edited)
{
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    QColor base;
    if (!isDark(palette))
        base = edited ? QColor(255, 255, 192) : QColor(Qt::white);
    else
        base = edited ? mix(palette.color(QPalette::Active, QPalette::Base), QColor(255, 230, 0),
                            0.22)
                      : palette.color(QPalette::Active, QPalette::Base);
    return {base, readableOn(base, text, 7.0)};
}

QPalette coefficientBoxPalette(QPalette palette, bool edited)
{
    // Worked out before the base is overwritten, because isDark() reads that base.
    const BoxColours c = coefficientBoxColours(palette, edited);
    palette.setColor(QPalette::Base, c.base); // switched off too, as it always was
    setBoth(palette, QPalette::Text, c.text);
    // Switched off (Siempre = 0) its text looks it, and its 0 still reads.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     readableOn(c.base, palette.color(QPalette::Disabled, QPalette::Text), 3.2));
    return palette;
}

QPalette displayBoxPalette(QPalette palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    setBoth(palette, QPalette::Base, window);
    setBoth(palette, QPalette::Text,
            readableOn(window, palette.color(QPalette::Active, QPalette::WindowText), 7.0));
    return palette;
}

QColor linkColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor classic(0x00, 0x00, 0xff);
    // Blue has luminance 0.0722: on white it reaches 1.05 / 0.1222 = 8.6 and stays, on black just
    // 2.4, so the palette's link colour takes over.
    if (contrastRatio(window, classic) >= 4.6)
        return classic;
    return readableOn(window, palette.color(QPalette::Active, QPalette::Link), 4.6);
}

QColor dimmedText(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    // As far towards the window's colour as still reads.
    QColor dimmed = text;
    // Black on white stops after step 9, a grey of 0.45 at about 4.8, as step 10 falls to about
    // 4.0. If step 1 already fails, the text colour comes back undimmed.
    for (int step = 1; step < 20; ++step) {
        const QColor c = mix(text, window, step / 20.0);
        if (contrastRatio(window, c) < 4.6)
            break;
        dimmed = c;
    }
    return dimmed;
}

QIcon onLightPlate(const QIcon &picture, const QSize &size, qreal devicePixelRatio)
{
    QIcon plated;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        QPixmap out(size * devicePixelRatio);
        // Set before the painter opens, so that drawing is in logical units: size 16 at ratio 2
        // fills 32 pixels.
        out.setDevicePixelRatio(devicePixelRatio);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), 4, 4);
        painter.fillPath(plate, mode == QIcon::Disabled ? QColor(150, 150, 150)
                                                        : QColor(236, 236, 236));
        painter.drawPixmap(QPoint(0, 0), picture.pixmap(size, devicePixelRatio, mode));
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        plated.addPixmap(out, mode);
    }
    return plated;
}

// Call once per box: a second filter would save the first one's tint as the unfocused palette and
// leave it on after focus-out.
void showFocusByTint(QWidget *box) { box->installEventFilter(new FocusTint(box)); }

} // namespace window
