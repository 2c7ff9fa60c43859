// The answer box's text: any text is read or refused without harm, and an exact root written
// as the key writes it reads back as that very root.

#include "exercises/answers.h"
#include "fuzz_input.h"
#include "memory_limit.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s: \"%s\"\n", what, qPrintable(text));
    std::abort();
}

std::int64_t small(fuzzing::Input &in, int low, int high)
{
    return low + in.byte() % (high - low + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::Input in(data, size);
    // A root of a sheet's size, as the generator makes them: (p + k·√m)/q, m free of squares.
    exercises::ExactRoot root;
    root.p = small(in, -200, 200);
    root.k = small(in, -30, 30);
    static const std::int64_t squareFree[] = {1, 2, 3, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 21, 4099};
    root.m = squareFree[in.byte() % (sizeof squareFree / sizeof *squareFree)];
    root.q = small(in, 1, 60);
    root.imaginary = in.byte() % 2 == 1 && root.k != 0;
    if (root.m == 1 && !root.imaginary) {
        root.p += root.k;
        root.k = 0;
    }
    const std::int64_t g = std::gcd(std::gcd(std::abs(root.p), std::abs(root.k)), root.q);
    root.p /= g;
    root.k /= g;
    root.q /= g;
    const QString written = exercises::RootText(root, QLocale::c());
    const std::optional<exercises::ExactValue> back = exercises::ParseAnswer(written);
    if (!back || !(*back == exercises::ValueOf(root)))
        broken("a root as the key writes it does not read back", written);
    if (exercises::Judge(written, root) != exercises::Verdict::Right)
        broken("a root as the key writes it is not right", written);

    // Anything else typed: judged or refused, never more.
    const QString typed = in.rest();
    const exercises::Verdict verdict = exercises::Judge(typed, root);
    const std::optional<exercises::ExactValue> value = exercises::ParseAnswer(typed);
    if (value && *value == exercises::ValueOf(root) && verdict != exercises::Verdict::Right)
        broken("the root's own value is not right", typed);
    if (!value && verdict != exercises::Verdict::Unreadable && verdict != exercises::Verdict::Empty)
        broken("an unreadable answer was judged", typed);
    return 0;
}
