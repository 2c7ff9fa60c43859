#include "window/pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace window {
namespace {

constexpr int side = 32;

const QColor ink(0x20, 0x20, 0x20);
const QColor blue(0x1f, 0x4e, 0xb4);
const QColor red(0xc0, 0x20, 0x20);
const QColor green(0x1e, 0x8c, 0x3a);

void paintLetters(QPainter &p, const QString &text, const QColor &colour, qreal pixelSize)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(qRound(pixelSize));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
}

void paintSheet(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    for (qreal y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void paintCross(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(red, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void paintImage(QPainter &p, int image)
{
    switch (image) {
    case 1: // calculate: a run arrow
        p.setPen(QPen(green.darker(130), 1.5));
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(26, 16), QPointF(10, 26)}));
        break;
    case 2: { // undo: a curved arrow turning back to the left
        QPainterPath arc;
        arc.moveTo(9, 14);
        arc.cubicTo(14, 5, 28, 8, 26, 19);
        arc.cubicTo(25, 24, 20, 26, 16, 26);
        p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(14, 12), QPointF(6, 19)}));
        break;
    }
    case 3: // cut: scissors
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 5), QPointF(20, 21));
        p.drawLine(QPointF(21, 5), QPointF(12, 21));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(red, 2));
        p.drawEllipse(QPointF(10, 24), 4, 4);
        p.drawEllipse(QPointF(22, 24), 4, 4);
        break;
    case 4: // copy: two sheets
        paintSheet(p, QRectF(5, 4, 15, 19));
        paintSheet(p, QRectF(12, 10, 15, 19));
        break;
    case 5: // paste: a sheet on a clipboard
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(0xc8, 0x96, 0x50));
        p.drawRoundedRect(QRectF(5, 5, 18, 23), 2, 2);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(10, 3, 8, 4));
        paintSheet(p, QRectF(14, 12, 13, 16));
        break;
    case 6: // clear: a cross over one sheet
        paintSheet(p, QRectF(7, 4, 18, 24));
        paintCross(p, QRectF(10, 10, 12, 12));
        break;
    case 7: // clear all: a cross over a stack of sheets
        paintSheet(p, QRectF(4, 3, 16, 21));
        paintSheet(p, QRectF(12, 8, 16, 21));
        paintCross(p, QRectF(8, 10, 16, 16));
        break;
    case 8: // centre: a frame with a window in its middle
        p.setPen(QPen(ink, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3, 3, 26, 26));
        p.setPen(QPen(blue.darker(120), 1.5));
        p.setBrush(QColor(0xa8, 0xc4, 0xf0));
        p.drawRect(QRectF(10, 10, 12, 12));
        break;
    case 9: // calculator
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(0xd8, 0xd8, 0xd0));
        p.drawRoundedRect(QRectF(7, 3, 18, 26), 2, 2);
        p.setBrush(QColor(0xb4, 0xdc, 0xb4));
        p.drawRect(QRectF(10, 6, 12, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(10 + col * 4.5, 15 + row * 4.5, 3, 3));
        break;
    case 10: // scientific notation
        paintLetters(p, QStringLiteral("1E"), blue, 17);
        break;
    case 11: // always on top: a window above another
        p.setPen(QPen(ink, 1.5));
        p.setBrush(QColor(0xd0, 0xd0, 0xd0));
        p.drawRect(QRectF(3, 12, 17, 15));
        p.setBrush(QColor(0xa8, 0xc4, 0xf0));
        p.drawRect(QRectF(11, 5, 18, 15));
        p.setBrush(blue);
        p.drawRect(QRectF(11, 5, 18, 4));
        break;
    case 12: // right-hand side always 0
        paintLetters(p, QStringLiteral("=0"), ink, 17);
        break;
    case 13: { // simplify complex roots: a radical sign over i
        QPainterPath root;
        root.moveTo(3, 18);
        root.lineTo(7, 16);
        root.lineTo(11, 27);
        root.lineTo(17, 5);
        root.lineTo(29, 5);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(root);
        QFont font;
        font.setStyleHint(QFont::Serif);
        font.setItalic(true);
        font.setBold(true);
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(red);
        p.drawText(QRect(16, 8, 14, 20), Qt::AlignCenter, QStringLiteral("i"));
        break;
    }
    case 14: // advanced menu: a menu with extra lines
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 4, 22, 24));
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(9, 10), QPointF(23, 10));
        p.drawLine(QPointF(9, 15), QPointF(23, 15));
        p.setPen(QPen(green, 2));
        p.drawLine(QPointF(9, 20), QPointF(18, 20));
        p.drawLine(QPointF(21, 17), QPointF(21, 23));
        p.drawLine(QPointF(18, 20), QPointF(24, 20));
        break;
    case 15: // about: an i in a circle
        p.setPen(QPen(blue.darker(130), 1.5));
        p.setBrush(blue);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        paintLetters(p, QStringLiteral("i"), Qt::white, 18);
        break;
    default:
        break;
    }
}

} // namespace

QIcon toolbarPicture(int image)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xfa, 0xfa, 0xf2));
    p.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), 5, 5);
    paintImage(p, image);
    p.end();
    return QIcon(pixmap);
}

QIcon windowPicture()
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(blue.darker(140), 1));
        p.setBrush(QColor(0xf4, 0xf4, 0xe8));
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(4, 22), QPointF(28, 22));
        p.drawLine(QPointF(16, 4), QPointF(16, 28));
        QPainterPath parabola;
        parabola.moveTo(6, 4);
        parabola.quadTo(16, 40, 26, 4);
        p.setPen(QPen(red, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(parabola);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace window
