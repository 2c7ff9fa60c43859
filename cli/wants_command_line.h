#pragma once

// Whether the program's arguments ask for the command line rather than the window. The
// launcher decides it before any library of the program is loaded, so this file uses neither
// Qt nor the C++ library: the launcher links against the C library alone.
namespace cli {

// `arguments` are the `count` arguments after the program's name. True when one of them is
// an option of the program's own; a mistyped long option too, so that it gets its usage
// message rather than an unasked-for window. Qt's own options (-platform, --style=...) go to
// the window, and so does `--ejercicios ... --pdf`, whose drawing needs the window's libraries
// (the window's module writes the file and opens no window).
bool WantsCommandLine(int count, const char *const arguments[]);

} // namespace cli
