#include "exercises/sheet_pdf.h"

#include "common/safe_save.h"

#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace exercises {

namespace {

class Pages
{
public:
    Pages(QPainter &painter, QPdfWriter &pdf, const QSizeF &page)
        : painter(painter), pdf(pdf), page(page), body(page.height() - footerRoom)
    {
    }

    // The blocks one below the other, from a new page; a block goes whole to the next page
    // when it does not fit on this one.
    void paint(const QStringList &blocks, const QString &footer)
    {
        if (started)
            pdf.newPage();
        started = true;
        qreal y = 0;
        for (const QString &html : blocks) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setHtml(html);
            doc.setTextWidth(page.width());
            const qreal height = doc.size().height();
            if (y > 0 && y + height > body) {
                endPage(footer);
                y = 0;
            }
            if (height <= body) {
                painter.save();
                painter.translate(0, y);
                doc.drawContents(&painter);
                painter.restore();
                y += height;
                continue;
            }
            // Only a block longer than a page is cut, at page height.
            for (qreal top = 0; top < height; top += body) {
                if (top > 0)
                    endPage(footer);
                painter.save();
                painter.translate(0, -top);
                doc.drawContents(&painter, QRectF(0, top, page.width(), body));
                painter.restore();
                y = height - top;
            }
        }
        drawFooter(footer);
    }

private:
    void endPage(const QString &footer)
    {
        drawFooter(footer);
        pdf.newPage();
    }

    void drawFooter(const QString &footer)
    {
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(12); // logical pixels, as the blocks are laid out
        painter.setFont(font);
        painter.drawText(QRectF(0, body, page.width(), footerRoom),
                         Qt::AlignHCenter | Qt::AlignBottom, footer);
        painter.restore();
    }

    static constexpr qreal footerRoom = 28;
    QPainter &painter;
    QPdfWriter &pdf;
    const QSizeF page;
    const qreal body;
    bool started = false;
};

} // namespace

bool WriteSheetPdf(const Sheet &sheet, const std::vector<Exercise> &exercises,
                   const QLocale &locale, const QString &path)
{
    // The text is laid out with the fonts of a GUI application, which needs no display.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        static int argc = 3;
        static char name[] = "cuadrix", option[] = "-platform", platform[] = "offscreen";
        static char *argv[] = {name, option, platform, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    // Written beside an existing sheet and put in its place only once whole, so a full disk
    // leaves the old sheet as it was. The PDF engine does not tell a write that failed: the
    // device is ours, and its error is asked once the pages are written.
    return common::SaveWhole(path, [&](QIODevice &file) {
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(sheet.title);
        pdf.setCreator(QStringLiteral("Cuadrix"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        // Laid out at 96 logical dots per inch and scaled to the page, so that the type has
        // the size it has on the screen.
        const QRect viewport = painter.viewport();
        const qreal scale = pdf.resolution() / 96.0;
        painter.scale(scale, scale);
        Pages pages(painter, pdf, QSizeF(viewport.width() / scale, viewport.height() / scale));
        const QString footer = FooterText(sheet);
        pages.paint(ExerciseBlocks(sheet, exercises, locale),
                    footer + QStringLiteral(" · ejercicios"));
        pages.paint(SolutionBlocks(sheet, exercises, locale),
                    footer + QStringLiteral(" · soluciones"));
        return painter.end();
    });
}

} // namespace exercises
