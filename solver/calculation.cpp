#include "solver/calculation.h"

#include "common/failure.h"
#include "entry/numeric_text.h"

namespace solver {

WorkingValue WorkingValue::fromText(QString text)
{
    WorkingValue value;
    value.m_kind = Kind::Text;
    value.m_text = std::move(text);
    return value;
}

WorkingValue WorkingValue::fromNumber(double number)
{
    WorkingValue value;
    value.m_kind = Kind::Number;
    value.m_number = number;
    return value;
}

double WorkingValue::number(const QLocale &locale) const
{
    switch (m_kind) {
    case Kind::Text:
        return entry::TextToNumber(m_text, locale);
    case Kind::Number:
        return m_number;
    case Kind::Unassigned:
        break;
    }
    return 0;
}

QString WorkingValue::text(const QLocale &locale) const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return entry::NumberToText(m_number, locale);
    case Kind::Unassigned:
        break;
    }
    return QString();
}

Discriminant ComputeDiscriminant(double a, double b, double c)
{
    const double bb = common::mul(b, b);
    const double fourA = common::mul(4, a);
    Discriminant result;
    result.fourAC = common::mul(fourA, c);
    result.D = common::sub(bb, result.fourAC);
    return result;
}

Numerators RootNumerators(double b, double c, double D, double minusB, double rootD,
                          double fourAC)
{
    Numerators n;
    if (b == 0 || c == 0 || D == 0) {
        n.num0 = common::add(minusB, rootD);
        n.num1 = common::sub(minusB, rootD);
    } else if (b < 0) {
        // -b > 0: the sum is safe, the difference is not.
        n.num0 = common::add(minusB, rootD);
        n.num1 = common::div(fourAC, n.num0);
    } else {
        n.num1 = common::sub(minusB, rootD);
        n.num0 = common::div(fourAC, n.num1);
    }
    return n;
}

FailureAction CalculateFailureAction(int failureNumber, bool firstSolutionShown)
{
    switch (failureNumber) {
    case common::DivisionByZero:
        return FailureAction::SkipStep;
    case common::Overflow:
        return firstSolutionShown ? FailureAction::CloseSolve : FailureAction::Cancel;
    case common::InvalidArgument:
        return FailureAction::RefocusAndClose;
    case common::TypeMismatch:
        return FailureAction::ReportAndUnlock;
    default:
        return FailureAction::CloseSolve;
    }
}

} // namespace solver
