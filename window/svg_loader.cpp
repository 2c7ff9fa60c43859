#include "common/sibling_module.h"
#include "common/version.h"
#include "pasos/svg_export.h"
#include "window/picture_drawing.h"
#include "window/svg_module.h"

#include <cstdio>
#include <cstring>

// The window's module has no SVG library of its own: its pictures come ready drawn for
// screens of scale 1 and 2, and only another scale, or writing the graph as an SVG drawing,
// needs Qt SVG. The SVG module beside this one, which brings it, is opened then, once per run.
namespace {

const window::SvgModule *openModule()
{
    auto entry = reinterpret_cast<CuadrixSvgEntry>(common::openSiblingModule(
        CUADRIX_SVG_MODULE, CUADRIX_SVG_ENTRY, "el módulo de SVG (" CUADRIX_SVG_MODULE ")"));
    if (!entry)
        return nullptr;
    const window::SvgModule *module = entry();
    if (!module || std::strcmp(module->version, common::versionText) != 0) {
        std::fprintf(stderr, "cuadrix: el módulo de SVG (%s) es de otra versión del programa\n",
                     CUADRIX_SVG_MODULE);
        return nullptr;
    }
    return module;
}

// Null when the module cannot be opened; it is looked for again at the next use.
const window::SvgModule *module()
{
    static const window::SvgModule *opened = nullptr;
    if (!opened)
        opened = openModule();
    return opened;
}

} // namespace

namespace window {

// Without the module, a picture stays empty: the toolbar shows its buttons without it.
QImage drawPicture(const QString &path, const QSize &size, qreal devicePixelRatio)
{
    const SvgModule *svg = module();
    return svg ? svg->drawPicture(path, size, devicePixelRatio) : QImage();
}

} // namespace window

namespace pasos {

bool WriteSvg(const QString &path, const QSize &size, const QRectF &area, const QString &title,
              const QString &description, const std::function<void(QPainter &)> &paint)
{
    const window::SvgModule *svg = module();
    return svg && svg->writeSvg(path, size, area, title, description, paint);
}

} // namespace pasos
