#include "cli/wants_command_line.h"

#include <string.h>

namespace cli {
namespace {

const char *const ownOptions[] = {
    "--resolver",
    "--solve",
    "--pasos",
    "--latex",
    "--help",
    "-h",
    "--version",
    "--simplificar-real",
    "--no-simplificar-real",
    "--simplificar-compleja",
    "--no-simplificar-compleja",
    "--lote",
    "--formato",
    "--hilos",
};

// The options Qt takes for the window itself, which it also accepts with two dashes
// ("--platform offscreen", "--style=Fusion").
const char *const qtOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "qwindowicon",
    "qwindowtitle",
    "reverse",
    "session",
    "display",
    "geometry",
    "title",
    "name",
    "style",
    "stylesheet",
    "widgetcount",
    "qmljsdebugger",
    "testability",
    "nograb",
    "dograb",
    "sync",
    "visual",
    "ncols",
    "cmap",
    "fn",
    "font",
    "bg",
    "background",
    "fg",
    "foreground",
    "btn",
    "button",
    "im",
    "inputstyle",
};

// An equation given as the program's argument ("2x^2 - 3x = 5"): it holds an x or an "=".
// Quick to tell: the launcher has no Qt to read it with.
bool looksLikeEquation(const char *argument)
{
    return strpbrk(argument, "xX=") != nullptr;
}

// Qt's options that take the next argument as their value ("-geometry 640x480").
bool takesQtValue(const char *argument)
{
    static const char *const withValue[] = {"platform", "platformpluginpath", "platformtheme",
                                            "plugin", "qwindowgeometry", "qwindowicon",
                                            "qwindowtitle", "session", "display", "geometry",
                                            "title", "name", "style", "stylesheet", "fn", "font",
                                            "bg", "background", "fg", "foreground", "btn",
                                            "button", "im", "inputstyle", "ncols", "visual",
                                            "qmljsdebugger"};
    if (argument[0] != '-')
        return false;
    const char *name = argument + (argument[1] == '-' ? 2 : 1);
    if (strchr(name, '='))
        return false;
    for (const char *option : withValue) {
        if (strcmp(name, option) == 0)
            return true;
    }
    return false;
}

bool isOwnOption(const char *argument)
{
    for (const char *option : ownOptions) {
        if (strcmp(argument, option) == 0)
            return true;
    }
    return false;
}

// `argument` starts with "--".
bool isQtsOwnOption(const char *argument)
{
    const char *name = argument + 2;
    // For "--style=Fusion" the length is 5, which fits "style" but not "stylesheet". Requiring
    // equal lengths also keeps a mere beginning such as "--sty" from passing as Qt's.
    const size_t length = strcspn(name, "=");
    for (const char *option : qtOptions) {
        if (strlen(option) == length && strncmp(name, option, length) == 0)
            return true;
    }
    return false;
}

} // namespace

bool WantsCommandLine(int count, const char *const arguments[])
{
    for (int i = 0; i < count; ++i) {
        const char *a = arguments[i];
        if (isOwnOption(a))
            return true;
        if (i > 0 && takesQtValue(arguments[i - 1]))
            continue;
        // "--" before an equation that starts like an option.
        if (strcmp(a, "--") == 0 && i + 1 < count && looksLikeEquation(arguments[i + 1]))
            return true;
        // An equation, "-x^2 + 1" included; Qt's options are words after the dash.
        const bool negative = a[0] == '-' && strchr("xX0123456789 .,(", a[1]) && a[1] != '\0';
        if ((a[0] != '-' || negative) && looksLikeEquation(a))
            return true;
        if (strncmp(a, "--", 2) == 0 && a[2] != '\0' && !isQtsOwnOption(a))
            return true;
    }
    return false;
}

} // namespace cli
