#pragma once

namespace window {

// The program's version, shown in the window's caption and in the About box.
inline constexpr int versionMajor = 2;
inline constexpr int versionMinor = 3;
inline constexpr int versionRevision = 32;

} // namespace window
