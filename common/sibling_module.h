#pragma once

// Modules of the program that the window's module opens when a feature first needs them,
// rather than with the window: each brings libraries that no start-up calls.
namespace common {

// Opens the module `file` that lies beside the module this code is linked into, by its full
// path only, and returns its entry point `entry`; null (after saying why on the error output,
// naming `what`) when it cannot. Once opened, a module stays open for the rest of the run.
void *openSiblingModule(const char *file, const char *entry, const char *what);

} // namespace common
