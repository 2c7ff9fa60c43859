#include "exercises/sheet_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

namespace exercises {

namespace {

// Draws `html` over as many pages as it takes, each with the footer; the first page is the
// current one.
void paintPages(QPainter &painter, QPdfWriter &pdf, const QSizeF &page, const QString &html,
                const QString &footer, bool &firstPage)
{
    const qreal footerRoom = 28;
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    doc.setPageSize(QSizeF(page.width(), page.height() - footerRoom));
    const int pages = doc.pageCount();
    const qreal body = page.height() - footerRoom;
    for (int i = 0; i < pages; ++i) {
        if (!firstPage)
            pdf.newPage();
        firstPage = false;
        painter.save();
        painter.translate(0, -i * body);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * body, page.width(), body);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.drawText(QRectF(0, page.height() - footerRoom + 8, page.width(), footerRoom - 8),
                         Qt::AlignHCenter | Qt::AlignBottom, footer);
    }
}

} // namespace

bool WriteSheetPdf(const Sheet &sheet, const std::vector<Exercise> &exercises,
                   const QLocale &locale, const QString &path)
{
    // The PDF engine does not tell a write that failed (a full disk): the file is ours, and
    // its error is asked once the pages are written.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QPdfWriter pdf(&file);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter);
    pdf.setResolution(300);
    pdf.setTitle(sheet.title);
    pdf.setCreator(QStringLiteral("Cuadrix"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    // Laid out at 96 logical dots per inch and scaled to the page, so that the type has the
    // size it has on the screen.
    const QRect viewport = painter.viewport();
    const qreal scale = pdf.resolution() / 96.0;
    painter.scale(scale, scale);
    const QSizeF page(viewport.width() / scale, viewport.height() / scale);
    const QString footer = FooterText(sheet);
    bool first = true;
    paintPages(painter, pdf, page, ExercisesHtml(sheet, exercises, locale),
               footer + QStringLiteral(" · ejercicios"), first);
    paintPages(painter, pdf, page, SolutionsHtml(sheet, exercises, locale),
               footer + QStringLiteral(" · soluciones"), first);
    const bool drawn = painter.end();
    return drawn && file.flush() && file.error() == QFileDevice::NoError;
}

} // namespace exercises
