#pragma once

// Whether the program's arguments ask for the command line rather than the window. It is
// decided on the raw arguments, before any Qt object exists: the command line starts no
// QApplication.
namespace cli {

// `arguments` are the `count` arguments after the program's name. True when one of them is
// an option of the program's own; a mistyped long option too, so that it gets its usage
// message rather than an unasked-for window. Qt's own options (-platform, --style=...) go to
// the window.
bool WantsCommandLine(int count, const char *const arguments[]);

} // namespace cli
