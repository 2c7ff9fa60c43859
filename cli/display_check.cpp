/*
 * Tells from the environment and the raw arguments whether a window could open, and holds the text
 * for when it could not. HasDisplay first settles on one platform text, where the last -platform
 * argument wins over QT_QPA_PLATFORM, then checks its entries against DISPLAY and WAYLAND_DISPLAY.
 * No connection is tried: a variable that is set and not empty is enough.
 */
#include "cli/display_check.h"

#include <string.h>

namespace cli {

const char NoDisplayMessage[] =
    "cuadrix: la ventana necesita una sesión gráfica y aquí no hay ninguna (ni DISPLAY ni "
    "WAYLAND_DISPLAY).\n"
    "Para resolver sin ventana: cuadrix --resolver A B C [D] (cuadrix --help lo explica).\n";

namespace {

bool isSet(const char *value) { return value && value[0] != '\0'; }

bool startsWith(const char *text, const char *prefix)
{
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

} // namespace

bool HasDisplay(int count, const char *const arguments[],
                const char *(*environment)(const char *name))
{
    const char *platform = environment("QT_QPA_PLATFORM");
    for (int i = 0; i < count; ++i) {
        if ((strcmp(arguments[i], "-platform") == 0 || strcmp(arguments[i], "--platform") == 0)
            && i + 1 < count)
            platform = arguments[i + 1];
    }
    const bool x11 = isSet(environment("DISPLAY"));
    const bool wayland = isSet(environment("WAYLAND_DISPLAY"));
    if (!isSet(platform))
        return x11 || wayland;
    // A list such as "wayland;xcb" is tried in order: any one that can connect will do.
    bool named = false;
    // With "wayland;xcb" and only DISPLAY set, the first entry fails and the second returns true.
    // Empty entries are skipped, so ";" names nothing and falls back to either variable.
    for (const char *p = platform; *p;) {
        const char *end = strchr(p, ';');
        const size_t length = end ? size_t(end - p) : strlen(p);
        if (length > 0) {
            named = true;
            if (startsWith(p, "xcb")) {
                if (x11)
                    return true;
            } else if (startsWith(p, "wayland")) {
                if (wayland)
                    return true;
            } else {
                return true;
            }
        }
        p += length + (end ? 1 : 0);
    }
    return !named && (x11 || wayland);
}

} // namespace cli
