/*
 * Hands the window's module the two SVG functions through one unmangled entry point.
 */
#include "common/version.h"
#include "pasos/svg_export.h"
#include "window/picture_drawing.h"
#include "window/svg_module.h"

extern "C" Q_DECL_EXPORT const window::SvgModule *cuadrix_svg_entry()
{
    // Static, because the loader keeps the returned pointer.
    static const window::SvgModule module{common::versionText, &window::drawPicture,
                                          &pasos::WriteSvg};
    return &module;
}
