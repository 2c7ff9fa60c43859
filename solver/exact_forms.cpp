#include "solver/exact_forms.h"

#include "entry/numeric_text.h"

namespace solver {

BranchResult RealExactForms(const Working &w, bool simplifyReal, const QLocale &locale)
{
    Q_UNUSED(simplifyReal);
    BranchResult result;
    ResultFields &f = result.fields;
    f.lblarri[0] = entry::NumberToText(w.num0, locale);
    f.lblaba[0] = entry::NumberToText(w.twoA, locale);
    f.lblarri[1] = entry::NumberToText(w.num1, locale);
    f.lblaba[1] = entry::NumberToText(w.twoA, locale);
    return result;
}

BranchResult ComplexSolutions(const Working &w, bool simplifyComplex, const QLocale &locale)
{
    Q_UNUSED(w);
    Q_UNUSED(simplifyComplex);
    Q_UNUSED(locale);
    return {};
}

} // namespace solver
