/*
 * Turns kinds, equations and roots into text, and exact roots into floating-point parts.
 * WrittenEquation fixes the order of terms, the signs and what is left out, while its caller
 * supplies the notation, so plain text and LaTeX share one layout. Exact root texts are built from
 * the integers of ExactRoot; decimal ones go through re() and im() and are then rounded. Nothing
 * here keeps state between calls.
 */
#include "exercises/generator.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The texts of the kinds, the equations and their roots: what the window, the sheets and the
// answer check share, apart from the generator and its solve.
namespace exercises {

namespace {

struct Names
{
    Kind kind;
    const char *name;
    const char *caption;
};
// One table serves the lookups in both directions. A kind without a row would get an empty name
// and caption, and could not be read back from a list.
const Names names[] = {
    {Kind::Enteras, "enteras", "Raíces enteras"},
    {Kind::Racionales, "racionales", "Raíces racionales"},
    {Kind::Doble, "doble", "Raíz doble"},
    {Kind::Irracionales, "irracionales", "Raíces irracionales"},
    {Kind::Complejas, "complejas", "Raíces complejas"},
};

QString significant(long double value, const QLocale &locale)
{
    QLocale l = locale;
    // A grouping mark could be read back as a decimal separator, since the answer box takes both
    // comma and point.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Zero has no logarithm, so it has to leave before the exponent is computed.
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Six significant digits in fixed notation: 2.618… has exponent 0 and gets 5 decimals, 0.5 has
    // exponent −1 and gets 6. From a million up no decimals remain, but the whole part is still
    // written in full.
    const int decimals = std::max(0, 5 - exponent);
    QString text = l.toString(static_cast<double>(value), 'f', decimals);
    const QString point = l.decimalPoint();
    // Zeros at the end go, except that a decimal that is not the exact value keeps two
    // places: 2,00 for 2,000004, which the answer check takes as rounded, not as exact.
    const long double shown = std::round(value * std::pow(10.0L, decimals)) / std::pow(10.0L, decimals);
    // The tolerance absorbs the rounding of the long double arithmetic. 5/2 counts as exact and
    // 2,50000 shrinks to 2,5; 1/3 does not, as 0,333333 is a rounding.
    const bool exact = std::fabs(shown - value) <= 1e-15L * std::fabs(value);
    const int keep = exact ? 0 : std::min(2, decimals);
    if (decimals > keep) {
        int kept = decimals;
        while (kept > keep && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            --kept;
        }
        // A whole value loses all its decimals, and the separator left hanging goes with them:
        // 2,00000 ends as 2.
        if (kept == 0 && text.endsWith(point))
            text.chop(point.size());
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString TenthsText(std::int64_t tenths, const QString &point)
{
    const std::int64_t whole = std::abs(tenths) / 10;
    const std::int64_t tenth = std::abs(tenths) % 10;
    // The sign is written apart because the whole part of −5 tenths is 0 and would lose it: −5
    // gives -0.5, −20 gives -2.
    QString text = tenths < 0 ? QStringLiteral("-") : QString();
    text += QString::number(whole);
    if (tenth != 0)
        text += point + QString::number(tenth);
    return text;
}

QString KindName(Kind kind)
{
    for (const Names &n : names) {
        if (n.kind == kind)
            return QLatin1String(n.name);
    }
    return QString();
}

QString KindCaption(Kind kind)
{
    for (const Names &n : names) {
        // Captions hold accented letters and are read as UTF-8; the names are plain ASCII.
        if (n.kind == kind)
            return QString::fromUtf8(n.caption);
    }
    return QString();
}

std::optional<Kind> KindFromName(const QString &name)
{
    for (const Names &n : names) {
        // Case and surrounding spaces are ignored, so "Doble, enteras" is accepted with its space
        // after the comma.
        if (name.trimmed().compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.kind;
    }
    return std::nullopt;
}

std::optional<std::vector<Kind>> KindsFromList(const QString &list)
{
    std::vector<Kind> kinds;
    // Doubled or trailing commas are skipped, but a part made only of spaces is kept, matches no
    // name and makes the whole list fail.
    for (const QString &name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<Kind> kind = KindFromName(name);
        if (!kind)
            return std::nullopt;
        // Repeats are dropped, keeping the first position; otherwise Generate would give that kind
        // extra turns in each round.
        if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end())
            kinds.push_back(*kind);
    }
    return kinds;
}

QString KindsList(const std::vector<Kind> &kinds)
{
    QStringList list;
    for (Kind kind : kinds)
        list << KindName(kind);
    return list.join(QLatin1Char(','));
}

long double ExactRoot::re() const
{
    long double value = static_cast<long double>(p);
    // For an imaginary root k·√m belongs to im(), and the real part is just p/q.
    if (!imaginary && k != 0)
        value += static_cast<long double>(k) * std::sqrt(static_cast<long double>(m));
    return value / static_cast<long double>(q);
}

long double ExactRoot::im() const
{
    if (!imaginary)
        return 0;
    // The sign is that of k, because q is positive.
    return static_cast<long double>(k) * std::sqrt(static_cast<long double>(m))
           / static_cast<long double>(q);
}

std::array<QString, 4> RegionalCoefficients(const Exercise &exercise, const QLocale &locale)
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = TenthsText(exercise.tenths[i], locale.decimalPoint());
    return texts;
}

QString WrittenEquation(const Exercise &exercise, const EquationNotation &notation)
{
    const QString &minus = notation.minus;
    QString text;
    // Appends one signed term. The first carries its minus without spaces, later ones get a spaced
    // sign, so tenths of 20, −30, −50 and 0 come out as 2X² − 3X − 5 = 0.
    const auto term = [&](std::int64_t tenths, const QString &letter) {
        if (tenths == 0)
            return;
        const bool first = text.isEmpty();
        if (tenths < 0)
            text += first ? minus : QStringLiteral(" ") + minus + QStringLiteral(" ");
        else if (!first)
            text += QStringLiteral(" + ");
        // Ten tenths are a coefficient of 1, dropped before a letter but kept for the constant,
        // which would otherwise vanish.
        if (std::abs(tenths) != 10 || letter.isEmpty())
            text += notation.magnitude(std::abs(tenths));
        text += letter;
    };
    term(exercise.tenths[0], notation.square);
    term(exercise.tenths[1], QStringLiteral("X"));
    term(exercise.tenths[2], QString());
    const std::int64_t d = exercise.tenths[3];
    // The right side is written even when d is 0, unlike the terms on the left.
    text += QStringLiteral(" = ") + (d < 0 ? minus : QString()) + notation.magnitude(std::abs(d));
    return text;
}

QString EquationText(const Exercise &exercise, const QLocale &locale, bool plainMinus)
{
    const QString point = locale.decimalPoint();
    // The lambda holds point by reference, which is enough because the notation is used up before
    // this function returns.
    return WrittenEquation(exercise, {plainMinus ? QStringLiteral("-") : QStringLiteral("−"),
                                      QStringLiteral("X²"), [&](std::int64_t tenths) {
                                          return TenthsText(tenths, point);
                                      }});
}

QString RootText(const ExactRoot &root, const QLocale &)
{
    // Rational roots are recognised by k = 0, so a perfect-square discriminant must already be
    // folded into p.
    if (root.k == 0 && !root.imaginary) {
        if (root.q == 1)
            return QString::number(root.p);
        return QString::number(root.p) + QLatin1Char('/') + QString::number(root.q);
    }
    QString text = root.p != 0 ? QString::number(root.p) : QString();
    if (root.k < 0)
        text += QLatin1Char('-');
    else if (root.p != 0)
        text += QLatin1Char('+');
    const std::int64_t k = std::abs(root.k);
    const QString radical = root.m == 1 ? QString() : QStringLiteral("√") + QString::number(root.m);
    // A k of 1 is left unwritten. In the real case that relies on m being above 1, or nothing
    // would stand for the term.
    if (root.imaginary)
        text += (k == 1 ? QString() : QString::number(k)) + QLatin1Char('i') + radical;
    else
        text += (k == 1 ? QString() : QString::number(k)) + radical;
    if (root.q == 1)
        return text;
    // Brackets are needed only when two terms share the denominator: √5/2 goes without them,
    // (1-i√3)/2 needs them.
    if (root.p == 0)
        return text + QLatin1Char('/') + QString::number(root.q);
    return QLatin1Char('(') + text + QStringLiteral(")/") + QString::number(root.q);
}

QString RootDecimal(const ExactRoot &root, const QLocale &locale)
{
    if (!root.imaginary)
        return significant(root.re(), locale);
    const long double im = root.im();
    // The magnitude is formatted without its sign, which is written by hand below so that it can
    // also join the two parts. (−1 + i√7)/2 gives -0,5 and 1,32288i joined by a plus.
    const QString imaginary = significant(std::fabs(im), locale) + QLatin1Char('i');
    if (root.p == 0)
        return im < 0 ? QStringLiteral("-") + imaginary : imaginary;
    return significant(root.re(), locale) + (im < 0 ? QStringLiteral("-") : QStringLiteral("+"))
           + imaginary;
}

} // namespace exercises
