#pragma once

#include <QString>

#include <optional>

namespace window {

// The clipboard's plain text (nullopt: none), asked for only when Paste, the Edit menu or the
// paste check needs it and kept until the clipboard reports a change, so that typing never
// waits on another program's clipboard.
class ClipboardText
{
public:
    std::optional<QString> get();
    void forget() { known = false; }

private:
    std::optional<QString> text;
    bool known = false;
};

} // namespace window
