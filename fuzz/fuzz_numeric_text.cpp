// Number texts under several regional settings: a text that reads as a number gives a number
// whose text reads back as the same text, and as the number to the 15 digits it shows.

#include "entry/numeric_text.h"
#include "fuzz_input.h"
#include "memory_limit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const QString &text, const QLocale &locale)
{
    std::fprintf(stderr, "%s: \"%s\" under %s\n", what, qPrintable(text),
                 qPrintable(locale.name()));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::Input in(data, size);
    const QLocale locale = in.locale();
    const QString text = in.rest();
    if (!entry::IsNumericText(text, locale))
        return 0;

    const double value = entry::TextToNumber(text, locale);
    if (!std::isfinite(value))
        broken("a numeric text reads as no finite number", text, locale);
    const QString shown = entry::NumberToText(value, locale);
    if (!entry::IsNumericText(shown, locale))
        broken("the text of a number does not read back", shown, locale);
    const double back = entry::TextToNumber(shown, locale);
    if (entry::NumberToText(back, locale) != shown)
        broken("the text of a number reads back as another text", shown, locale);
    if (std::fabs(back - value) > std::fabs(value) * 1e-14)
        broken("the text of a number reads back as another number", shown, locale);

    const QString scientific = entry::ScientificText(value, locale);
    if (!entry::IsNumericText(scientific, locale))
        broken("the scientific text of a number does not read back", scientific, locale);
    return 0;
}
