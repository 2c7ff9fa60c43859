/*
 * Turns a solve record into the texts of the result boxes, and values a double cannot hold into
 * regional text. ShownOf replays the record's writes into one struct, which ResultColumns arranges
 * by row and ResultLines prints. ValueText and WideValue share one test for a value lost in
 * rounding. RootText joins both paths: the box first, the root's value second.
 */
#include "steps/record_texts.h"

#include "entry/numeric_text.h"
#include "steps/graph_scale.h"

#include <cstdlib>
#include <string>

namespace pasos {

ShownFields ShownOf(const solver::SolveRecord &record)
{
    ShownFields f;
    // A later write to the same box replaces the earlier text; a box never written stays empty.
    for (const solver::FieldWrite &w : record.writes) {
        const int i = w.index == 1 ? 1 : 0;
        switch (w.field) {
        case solver::Field::Text2: f.decimal[0] = w.text; break;
        case solver::Field::Text3: f.decimal[1] = w.text; break;
        case solver::Field::Lblarri: f.fractionNum[i] = w.text; break;
        case solver::Field::Lblaba: f.fractionDen[i] = w.text; break;
        case solver::Field::Lblarri2: f.exactNum[i] = w.text; break;
        case solver::Field::lbl2: f.exactDen[i] = w.text; break;
        case solver::Field::Label3:
        case solver::Field::lblpantalla1:
        case solver::Field::Lblpantalla2: break;
        }
    }
    return f;
}

std::array<QString, 6> ResultColumns(const ShownFields &shown, bool complex)
{
    const auto fraction = [](const QString &numerator, const QString &denominator) {
        // An empty denominator leaves the numerator alone, with no dangling slash.
        if (denominator.isEmpty())
            return numerator;
        return numerator + QLatin1Char('/') + denominator;
    };
    std::array<QString, 6> columns;
    for (int row = 0; row < 2; ++row) {
        columns[3 * row] = shown.decimal[row];
        columns[3 * row + 1] = fraction(shown.fractionNum[row], shown.fractionDen[row]);
        columns[3 * row + 2] =
            complex ? shown.exactNum[row] : fraction(shown.exactNum[row], shown.exactDen[row]);
    }
    return columns;
}

QString ResultLines(const ShownFields &shown, bool complex)
{
    const std::array<QString, 6> columns = ResultColumns(shown, complex);
    QString out;
    for (int row = 0; row < 2; ++row) {
        out += QStringLiteral("Solución %1:").arg(row + 1) + QLatin1Char('\t') + columns[3 * row]
               + QLatin1Char('\t') + columns[3 * row + 1] + QLatin1Char('\t')
               + columns[3 * row + 2] + QLatin1Char('\n');
    }
    return out;
}

namespace {

// A nonzero value that rounds to 0 or to an infinity, with its exact value to go by.
bool beyondTheDouble(const solver::RoundedValue &value)
{
    // Without an exact text there is nothing better than the double, even an infinite one.
    if (value.exact.isEmpty())
        return false;
    // An exact 1/10^400 rounds to 0 and counts as beyond; a true zero, exact "0", does not.
    return !value.finite || (value.value == 0 && value.exact != QLatin1String("0"));
}

} // namespace

long double WideValue(const solver::RoundedValue &value)
{
    if (!beyondTheDouble(value))
        return value.value;
    // "p" or "p/q" in C form; long double reaches far past the double range.
    const std::string exact = value.exact.toStdString();
    const std::size_t slash = exact.find('/');
    // With no slash, find gives npos and substr takes the whole text; "-3/4" gives -3 here, then
    // -0.75 after the division.
    long double q = std::strtold(exact.substr(0, slash).c_str(), nullptr);
    if (slash != std::string::npos)
        q /= std::strtold(exact.substr(slash + 1).c_str(), nullptr);
    return q;
}

QString ValueText(const solver::RoundedValue &value, const QLocale &locale)
{
    // Inside the range the double says it all.
    if (!beyondTheDouble(value))
        return entry::NumberToText(value.value, locale);
    return ScaleText(WideValue(value), locale);
}

QString RootText(const solver::SolveRecord &run, int row, const QLocale &locale)
{
    const QString shown = ShownOf(run).decimal[row];
    // A complex pair returns its box even when empty, so the real-root fallback below is never
    // applied to it.
    if (!shown.isEmpty() || run.rootKind == solver::RootKind::ComplexPair)
        return shown;
    const solver::RoundedValue &root = row == 0 ? run.root1 : run.root2;
    // An overflowed root with no exact text has nothing to print, so the result is empty rather
    // than an infinity.
    if (!root.defined || (!root.finite && root.exact.isEmpty()))
        return QString();
    return ValueText(root, locale);
}

} // namespace pasos
