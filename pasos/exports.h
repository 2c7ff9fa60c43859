#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

class Grafica;
class QPainter;

// The graph and the worksheet written to files with Qt's own painters.
namespace pasos {

// The size the graph is drawn at in a picture file.
inline constexpr QSize graphFileSize{800, 600};

// A PNG picture, or an SVG drawing when the name ends in ".svg". False when the file could
// not be written.
bool SaveGraph(const Grafica &graph, const QString &path);

// The worksheet drawn into a page of `size` (in the painter's units): the title, the steps
// and the graph below them, the steps shrunk when they would not leave the graph a third.
void PaintWorksheet(QPainter &painter, const QSizeF &size, const QString &title,
                    const QString &stepsHtml, const Grafica &graph);

// One A4 page: the title, the steps (rich text) and the graph below them, shrunk to fit.
bool SaveWorksheet(const QString &title, const QString &stepsHtml, const Grafica &graph,
                   const QString &path);

} // namespace pasos
