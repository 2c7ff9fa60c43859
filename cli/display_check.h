#pragma once

// Whether the window can have a display to open on. Without one, Qt's platform plugin ends the
// process with an English hint about reinstalling; the launcher asks this first and says in
// Spanish what the program needs instead. No Qt, no C++ library: the launcher links against
// the C library alone.
namespace cli {

// `arguments` are the `count` arguments after the program's name (Qt's own "-platform NAME"
// among them); `environment` reads a variable (getenv in the program). False only when the
// platform asked for, or the one Qt would pick, has nothing to connect to: an X11 platform
// without DISPLAY, a Wayland one without WAYLAND_DISPLAY, or no platform named and neither
// set. Platforms that need no session (offscreen, vnc, a framebuffer) always have a display.
bool HasDisplay(int count, const char *const arguments[],
                const char *(*environment)(const char *name));

// The message and exit status of a start without a display.
extern const char NoDisplayMessage[];
constexpr int NoDisplayStatus = 1;

} // namespace cli
