// Typed equations under several regional settings: the reader never fails on its own, a
// refusal points inside the text, and an equation it reads gives boxes that are numbers,
// an x² term, and the coefficients again when the boxes are read back (times the factor).

#include "entry/numeric_text.h"
#include "equation/equation.h"
#include "fuzz_input.h"
#include "memory_limit.h"
#include "solver/exact_number.h"

#include <gmpxx.h>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what, const QString &text, const QLocale &locale)
{
    std::fprintf(stderr, "%s: \"%s\" under %s\n", what, qPrintable(text),
                 qPrintable(locale.name()));
    std::abort();
}

// ASCII bytes stand for themselves; the others pick the characters of equations beyond it.
QString equationText(fuzzing::Input &in)
{
    static const char16_t extra[] = {u'x', u'X', u'^', u'*', u'(', u')', u'=', u'/', u'²',
                                     u'³', u'·', u'×', u'\u2212', u'\u2013', u'⁻', u'⁵',
                                     u'√', u'÷', u'x', u'2'};
    QString text;
    while (!in.empty()) {
        const uint8_t b = in.byte();
        if (b >= 0x80)
            text += QChar(extra[b % (sizeof extra / sizeof *extra)]);
        else
            text += QChar(char16_t(b));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::Input in(data, size);
    const QLocale locale = in.locale();
    const QString text = equationText(in);
    const equation::Parsed p = equation::Parse(text, locale);
    if (!p.ok) {
        if (p.error.isEmpty())
            broken("a refusal without a reason", text, locale);
        if (p.position < -1 || p.position > text.size() || p.length < 0
            || p.position + p.length > text.size())
            broken("a refusal points outside the text", text, locale);
        return 0;
    }
    if (p.exact[0] == QLatin1String("0"))
        broken("an equation without x² was read", text, locale);
    const mpz_class factor(p.factor.isEmpty() ? std::string("1") : p.factor.toStdString());
    for (int k = 0; k < 4; ++k) {
        if (!entry::IsNumericText(p.boxes[k], locale))
            broken("a box text is not a number", p.boxes[k], locale);
        const mpq_class box = solver::exact::FromText(p.boxes[k], locale);
        const mpq_class exact(k < 3 ? p.exact[k].toStdString() : std::string("0"));
        if (box != exact * factor)
            broken("a box does not hold its coefficient", text, locale);
    }
    return 0;
}
