#include "entry/numeric_text.h"

#include "common/failure.h"
#include "common/unshared_locale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string>

namespace entry {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The decimal and grouping symbols of a locale. Qt builds each one anew whenever it is asked,
// and a calculation reads and writes a few dozen numbers; they are asked once per locale.
struct NumberSymbols
{
    QLocale locale;
    QString decimal;
    QString group; // empty when the locale's grouping is not accepted
};

NumberSymbols symbolsOf(const QLocale &locale)
{
    NumberSymbols s{locale, locale.decimalPoint(), locale.groupSeparator()};
    if (s.group == s.decimal || locale.numberOptions().testFlag(QLocale::RejectGroupSeparator))
        s.group.clear();
    return s;
}

// Two are kept: the equation reader reads its numbers in the C form and writes the boxes in
// the regional one, turn about, which would otherwise have one evict the other at every
// number (and copy a locale each time, whose counted data the threads of a batch share).
const NumberSymbols &numberSymbols(const QLocale &locale)
{
    thread_local NumberSymbols cached[2] = {symbolsOf(common::UnsharedLocale(locale)),
                                            symbolsOf(common::UnsharedLocale(QLocale::c()))};
    thread_local int latest = 0;
    if (cached[latest].locale == locale)
        return cached[latest];
    latest = 1 - latest;
    if (!(cached[latest].locale == locale))
        cached[latest] = symbolsOf(common::UnsharedLocale(locale));
    return cached[latest];
}

// The text rewritten in the C form that strtod reads ("-1000.5e3"), or nothing when the
// text is not a number by the entry rules. The grouping symbol is dropped; it is accepted
// only in the integer part, with a digit on each side, and without any check of the group
// sizes ("1.5" and "1.000.000" are both fine under a point grouping, "1..5", "1.", ".5" and
// "1,5.3" are not). A locale that asks for grouping to be rejected gets none.
} // namespace

std::optional<std::string> CNumberText(QStringView text, const QLocale &locale)
{
    const NumberSymbols &symbols = numberSymbols(locale);
    const QString &decimal = symbols.decimal;
    const QString &group = symbols.group;

    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) + 1);
    qsizetype pos = 0;
    const qsizetype n = text.size();
    const auto takeDigits = [&] {
        qsizetype count = 0;
        while (pos < n && isAsciiDigit(text[pos])) {
            out.push_back(static_cast<char>(text[pos].unicode()));
            ++pos;
            ++count;
        }
        return count;
    };

    if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
        out.push_back(static_cast<char>(text[pos++].unicode()));

    qsizetype digits = takeDigits();
    while (digits > 0 && !group.isEmpty() && text.mid(pos).startsWith(group)
           && pos + group.size() < n && isAsciiDigit(text[pos + group.size()])) {
        pos += group.size();
        digits += takeDigits();
    }
    if (!decimal.isEmpty() && text.mid(pos).startsWith(decimal)) {
        pos += decimal.size();
        out.push_back('.');
        digits += takeDigits();
    }
    if (digits == 0)
        return std::nullopt;

    if (pos < n && (text[pos] == QLatin1Char('E') || text[pos] == QLatin1Char('e'))) {
        out.push_back('e');
        ++pos;
        if (pos < n && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-')))
            out.push_back(static_cast<char>(text[pos++].unicode()));
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (pos != n)
        return std::nullopt;
    return out;
}

namespace {

// The process locale follows the user's settings (the application sets it from the
// environment), so plain strtod could read "1,5"; the C locale keeps the point.
double strtodC(const std::string &cText)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(cText.c_str(), nullptr, cLocale);
}

// A finite value, or nothing. A magnitude below the smallest double reads as 0 or a
// subnormal: it is inside the range, unlike one beyond the largest.
std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    const auto cText = CNumberText(text, locale);
    if (!cText)
        return std::nullopt;
    const double value = strtodC(*cText);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// The solver never produces these; they are written plainly so that nothing breaks and
// the text cannot be taken for a number.
std::optional<QString> nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    return std::nullopt;
}

// Buffer for the fixed form of any double: 309 integer digits, sign, point, 15 decimals.
using FormatBuffer = std::array<char, 352>;

// Rounding to the digits shown can carry the top of the range past the largest double
// (1,7976931348623157E308 to 15 digits is 1,79769313486232E+308). Such a text would not read
// back, and a box restored with it would be repaired again and again; the digits are cut
// instead, giving the largest value of the same form that is inside the range.
void keepInsideRange(const char *&first, const char *&last, bool negative,
                     const char *signedCutText)
{
    if (std::isfinite(strtodC(std::string(first, last))))
        return;
    first = negative ? signedCutText : signedCutText + 1;
    last = signedCutText + std::strlen(signedCutText);
}

// The %.15g text of a value within rounding of a decimal of at most fifteen digits. When the
// value times 10^k rounds to a whole N below 10^15, N / 10^k is within 2^-53 of the value,
// relatively, while the fifteen-digit decimals around it lie at least 10^-15 of it apart:
// N / 10^k is the one nearest to the value, the one %.15g writes. Between 10^-4 and 10^15
// %.15g writes no exponent. Coefficients and most of the values made from them are such
// decimals, and their digits come from a whole number at a fraction of to_chars' cost.
bool shortDecimal(double value, FormatBuffer &buffer, const char *&last)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return false;
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                        1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                        1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    for (int places = 1; places < int(std::size(powers)); ++places) {
        const double scaled = magnitude * powers[places];
        if (scaled >= 1e15)
            return false;
        if (scaled != std::trunc(scaled))
            continue;
        char digits[24];
        const char *end = std::to_chars(digits, digits + sizeof digits, qint64(scaled)).ptr;
        int count = int(end - digits);
        int fraction = places;
        while (digits[count - 1] == '0') { // %g drops them
            --count;
            --fraction;
        }
        char *out = buffer.data();
        if (value < 0)
            *out++ = '-';
        if (count > fraction) {
            out = std::copy(digits, digits + count - fraction, out);
        } else {
            *out++ = '0';
        }
        *out++ = '.';
        if (count < fraction)
            out = std::fill_n(out, fraction - count, '0');
        out = std::copy(digits + std::max(0, count - fraction), digits + count, out);
        last = out;
        return true;
    }
    return false;
}

QString regional(const char *first, const char *last, const QLocale &locale)
{
    const QString &decimal = numberSymbols(locale).decimal;
    const qsizetype length = last - first;
    // The solve writes a dozen numbers a line: the text is laid out in place rather than
    // grown a character at a time.
    if (decimal.size() == 1) {
        QString result(length, Qt::Uninitialized);
        QChar *out = result.data();
        const QChar point = decimal.front();
        for (const char *p = first; p != last; ++p)
            *out++ = *p == '.' ? point : *p == 'e' ? QChar(u'E') : QChar(QLatin1Char(*p));
        return result;
    }
    QString result;
    result.reserve(length + decimal.size());
    for (const char *p = first; p != last; ++p) {
        if (*p == '.')
            result += decimal;
        else if (*p == 'e')
            result += QLatin1Char('E');
        else
            result += QLatin1Char(*p);
    }
    return result;
}

} // namespace

Separators deriveSeparators(const QLocale &locale)
{
    Separators separators;
    separators.decimal = locale.decimalPoint();
    separators.foreign =
        separators.decimal == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
    return separators;
}

QString composePasteSeparatorMessage(const QString &decimalSeparator)
{
    return QStringLiteral("No puede copiar el texto del portapapeles porque") + QLatin1Char('\n')
           + QStringLiteral("el texto numérico actual ya contiene un separador decimal")
           + QStringLiteral(" (") + decimalSeparator + QStringLiteral(").");
}

bool IsNumericText(QStringView text, const QLocale &locale)
{
    const std::optional<std::string> cText = CNumberText(text, locale);
    if (!cText)
        return false;
    // Only an exponent or some three hundred digits can take a number beyond the range.
    if (cText->size() <= 300 && cText->find('e') == std::string::npos)
        return true;
    return std::isfinite(strtodC(*cText));
}

double TextToNumber(QStringView text, const QLocale &locale)
{
    const auto value = readNumber(text, locale);
    if (!value)
        throw common::Failure(common::TypeMismatch);
    return *value;
}

bool UnderflowsToZero(QStringView text, const QLocale &locale)
{
    // Below the smallest double takes an exponent, or some three hundred digits: the texts
    // of every day are told apart without being read.
    if (text.size() < 300 && !text.contains(u'E') && !text.contains(u'e'))
        return false;
    const std::optional<std::string> c = CNumberText(text, locale);
    if (!c || !IsNumericText(text, locale) || TextToNumber(text, locale) != 0)
        return false;
    for (const char digit : *c) {
        if (digit == 'e')
            break;
        if (digit >= '1' && digit <= '9')
            return true;
    }
    return false;
}

QString RegionalNumber(QString text, const QLocale &locale)
{
    const QString &decimal = numberSymbols(locale).decimal;
    const auto foreign = [&](QChar c) {
        return (c == u'.' || c == u',') && !(decimal.size() == 1 && decimal.front() == c);
    };
    // Most texts have no separator to change, and are passed on without a copy.
    if (std::none_of(text.cbegin(), text.cend(), foreign))
        return text;
    if (decimal.size() == 1) {
        for (QChar &c : text) {
            if (foreign(c))
                c = decimal.front();
        }
        return text;
    }
    for (const QLatin1Char separator : {QLatin1Char('.'), QLatin1Char(',')})
        text.replace(separator, decimal);
    return text;
}

QString NumberToText(double value, const QLocale &locale)
{
    if (const auto plain = nonFiniteText(value))
        return *plain;
    if (value == 0)
        return QStringLiteral("0");
    // A whole number of at most fifteen digits is written as it is, which is what %.15g
    // writes; results and coefficients mostly are such numbers.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    // to_chars with a precision writes exactly what printf's %.15g writes in the C locale.
    FormatBuffer buffer;
    const char *first = buffer.data();
    const char *last = nullptr;
    if (!shortDecimal(value, buffer, last))
        last = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                             std::chars_format::general, 15)
                   .ptr;
    // Only a magnitude that rounds to 1,79769313486232E+308 can leave the range; the check
    // reads the text back, which the solver's many values need not pay for.
    if (std::fabs(value) >= 1.7976931348623e308)
        keepInsideRange(first, last, value < 0, "-1.79769313486231e+308");
    return regional(first, last, locale);
}

QString ScientificText(double value, const QLocale &locale)
{
    if (const auto plain = nonFiniteText(value))
        return *plain;
    // The three digits are rounded from the fifteen that NumberToText shows, a half away from
    // zero: the echo of 1,125 is 1,13E+00, as the solution beside it reads, where rounding
    // the binary value would give 1,12E+00.
    FormatBuffer digits;
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       std::fabs(value), std::chars_format::scientific, 14);
    const std::string fifteen(digits.data(), written.ptr); // "d.dddddddddddddde+xx"
    int leading = (fifteen[0] - '0') * 100 + (fifteen[2] - '0') * 10 + (fifteen[3] - '0');
    int exponent = std::atoi(fifteen.c_str() + fifteen.find('e') + 1);
    if (fifteen[4] >= '5')
        ++leading;
    if (leading == 1000) {
        leading = 100;
        ++exponent;
    }
    const bool negative = value < 0; // a negative zero shows no sign
    FormatBuffer buffer;
    const int length =
        std::snprintf(buffer.data(), buffer.size(), "%s%d.%02de%c%02d", negative ? "-" : "",
                      leading / 100, leading % 100, exponent < 0 ? '-' : '+', std::abs(exponent));
    const char *first = buffer.data();
    const char *last = buffer.data() + length;
    keepInsideRange(first, last, negative, "-1.79e+308");
    return regional(first, last, locale);
}

QString FixedPatternText(double value, const QLocale &locale)
{
    if (const auto plain = nonFiniteText(value))
        return *plain;
    FormatBuffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 15);
    const char *first = buffer.data();
    const char *last = result.ptr;
    while (last[-1] == '0' && last[-2] != '.')
        --last;
    // A negative value too small to show any digit (-1E-20) is written "0,0", not "-0,0":
    // a minus in front of nothing but zeros reads as a number that is not there.
    if (*first == '-' && std::string(first + 1, last) == "0.0")
        ++first;
    return regional(first, last, locale);
}

} // namespace entry
