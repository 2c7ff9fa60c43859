#pragma once

#include <cstddef>

// The command line's writes, checked: a full disk or a closed pipe must not pass for
// success.
namespace cli {

enum class WriteResult {
    Written,
    BrokenPipe, // the reader went away (cuadrix ... | head): the run ends without a word
    Failed,     // any other error, already reported on standard error
};

// A closed pipe then shows as an error of the write rather than as a signal that ends the
// process before it can say how it ended.
void IgnoreBrokenPipeSignal();

// All of `size` bytes to standard output.
WriteResult WriteOutput(const char *data, std::size_t size);

// To standard error; nothing is left to tell if that fails.
void WriteError(const char *data, std::size_t size);

} // namespace cli
