#include "steps/steps.h"

#include "entry/numeric_text.h"
#include "steps/graph_scale.h"
#include "steps/record_texts.h"

#include <QRegularExpression>

#include <utility>

namespace pasos {

namespace {

using Kind = Node::Kind;

Node leaf(Kind kind, QString text)
{
    Node n;
    n.kind = kind;
    n.text = std::move(text);
    return n;
}

Node num(const QString &text) { return leaf(Kind::Number, text); }
Node sym(const QString &text) { return leaf(Kind::Symbol, text); }
Node op(const QString &text) { return leaf(Kind::Operator, text); }
Node words(const QString &text) { return leaf(Kind::Words, text); }
Node sign() { return leaf(Kind::Sign, QStringLiteral("-")); }
Node imaginary() { return leaf(Kind::Imaginary, QStringLiteral("i")); }

Node fraction(Math over, Math under)
{
    Node n;
    n.kind = Kind::Fraction;
    n.first = std::move(over);
    n.second = std::move(under);
    return n;
}

Node root(Math radicand)
{
    Node n;
    n.kind = Kind::Root;
    n.first = std::move(radicand);
    return n;
}

Node power(Math base, const QString &exponent)
{
    Node n;
    n.kind = Kind::Power;
    n.first = std::move(base);
    n.text = exponent;
    return n;
}

Node indexed(const QString &symbol, const QString &index)
{
    Node n;
    n.kind = Kind::Index;
    n.first = {sym(symbol)};
    n.text = index;
    return n;
}

Node group(Math inner)
{
    Node n;
    n.kind = Kind::Group;
    n.first = std::move(inner);
    return n;
}

void append(Math &to, const Math &more) { to.insert(to.end(), more.begin(), more.end()); }

bool negative(const QString &text) { return text.startsWith(QLatin1Char('-')); }

// A negative number inside a product or under a power keeps its sign in parentheses.
Node factor(const QString &text)
{
    if (negative(text))
        return group({num(text)});
    return num(text);
}

// −v, exact value and all.
solver::RoundedValue negated(solver::RoundedValue v)
{
    v.value = -v.value;
    if (v.exact.startsWith(QLatin1Char('-')))
        v.exact.remove(0, 1);
    else if (!v.exact.isEmpty() && v.exact != QLatin1String("0"))
        v.exact.prepend(QLatin1Char('-'));
    return v;
}

// A number under a power: a sign or an exponent of its own puts it in parentheses, (-3)² and
// (1E-300)², never -3² or 1E-300².
Node powerBase(const QString &text)
{
    if (negative(text) || text.contains(QLatin1Char('E')))
        return group({num(text)});
    return num(text);
}

// "+ 3" or "− 3" after an earlier term, the number without its own sign.
Math signedTerm(const QString &text)
{
    if (negative(text))
        return {op(QStringLiteral("-")), num(text.mid(1))};
    return {op(QStringLiteral("+")), num(text.startsWith(QLatin1Char('+')) ? text.mid(1) : text)};
}

QString magnitude(const QString &text)
{
    return negative(text) || text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
}

// One term k·X^n of the left-hand side; the first term carries its own sign. A unit
// coefficient is left out, as a textbook writes X² and −X.
Math term(const QString &coefficient, const Node &variable, bool first)
{
    Math m;
    const QString size = magnitude(coefficient);
    if (first) {
        if (negative(coefficient))
            m.push_back(sign());
    } else {
        m.push_back(op(negative(coefficient) ? QStringLiteral("-") : QStringLiteral("+")));
    }
    if (size != QLatin1String("1")) {
        m.push_back(num(size));
        m.push_back(op(QStringLiteral("·")));
    }
    m.push_back(variable);
    return m;
}

bool isZero(const QString &text, const QLocale &locale)
{
    return entry::IsNumericText(text, locale) && entry::TextToNumber(text, locale) == 0;
}

Node xSquared() { return power({sym(QStringLiteral("X"))}, QStringLiteral("2")); }

// a·X² + b·X + c = d with the coefficients' texts; terms that are 0 are left out.
Math equation(const std::array<QString, 4> &texts, const QLocale &locale)
{
    Math m = term(texts[0], xSquared(), true);
    if (!isZero(texts[1], locale))
        append(m, term(texts[1], sym(QStringLiteral("X")), false));
    if (!isZero(texts[2], locale))
        append(m, signedTerm(texts[2]));
    m.push_back(op(QStringLiteral("=")));
    m.push_back(num(texts[3]));
    return m;
}

// The number texts that NumberToText writes, as the result boxes join them.
const QString numberPattern = QStringLiteral("(-?[0-9][0-9.,]*(?:E[+-][0-9]+)?)");

QRegularExpression anchored(const QString &pattern)
{
    return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
}

// "P+(Q)^½" over "R": the radical form of a real root.
std::optional<Math> radicalForm(const QString &numerator, const QString &denominator)
{
    static const QRegularExpression re = anchored(numberPattern + QStringLiteral("([+-])\\(")
                                                  + numberPattern + QStringLiteral("\\)\\^½"));
    const auto m = re.match(numerator);
    if (!m.hasMatch())
        return std::nullopt;
    return Math{fraction({num(m.captured(1)), op(m.captured(2)), root({num(m.captured(3))})},
                         {num(denominator)})};
}

// "p/q+r/s i(R)^½": a complex root in the fraction or exact column.
std::optional<Math> complexForm(const QString &text)
{
    static const QRegularExpression re =
        anchored(numberPattern + QLatin1Char('/') + numberPattern + QStringLiteral("([+-])")
                 + numberPattern + QLatin1Char('/') + numberPattern + QStringLiteral(" i\\(")
                 + numberPattern + QStringLiteral("\\)\\^½"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Math{fraction({num(m.captured(1))}, {num(m.captured(2))}),
                op(m.captured(3)),
                fraction({num(m.captured(4))}, {num(m.captured(5))}),
                op(QStringLiteral("·")),
                imaginary(),
                op(QStringLiteral("·")),
                root({num(m.captured(6))})};
}

// Any other text of a column (one a failed step left part-written, "/+1/2E-300 i(0)^½"):
// its radicals typeset, the rest as it stands.
Math looseForm(const QString &text)
{
    static const QRegularExpression radical(QStringLiteral("\\(([^()]*)\\)\\^½"));
    Math m;
    qsizetype at = 0;
    for (auto it = radical.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        if (match.capturedStart() > at)
            m.push_back(words(text.mid(at, match.capturedStart() - at)));
        m.push_back(root({num(match.captured(1))}));
        at = match.capturedEnd();
    }
    if (at < text.size())
        m.push_back(words(text.mid(at)));
    return m;
}

// "re+ iim": the decimal column of a complex root.
std::optional<Math> complexDecimal(const QString &text)
{
    static const QRegularExpression re =
        anchored(numberPattern + QStringLiteral("([+-]) i") + numberPattern);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Math{num(m.captured(1)), op(m.captured(2)), num(m.captured(3)), op(QStringLiteral("·")),
                imaginary()};
}

// A column's text as a number, or, where it holds a radical the patterns above did not
// take, typeset loosely.
Math columnText(const QString &text)
{
    if (text.contains(QStringLiteral("^½")))
        return looseForm(text);
    return {num(text)};
}

// A decimal text with fifteen significant digits was rounded; a shorter one, of a rational
// root, is the root itself.
bool roundedDecimal(const QString &text) { return SignificantDigits(text) >= 15; }

// "=" before a text that is the value itself, "≈" before a rounding of it (7/3 ≈ 2,333…).
Node relation(bool exact) { return op(exact ? QStringLiteral("=") : QStringLiteral("≈")); }

// Whether a root's decimal text (re+ iim for a complex one) is a rounding of the root.
bool roundedRoot(const solver::SolveRecord &run, const QString &text)
{
    if (run.rootKind != solver::RootKind::ComplexPair)
        return !run.rootDExact || roundedDecimal(text);
    if (!run.rootMinusDExact)
        return true;
    for (const QString &part : text.split(QStringLiteral(" i"))) {
        if (roundedDecimal(part))
            return true;
    }
    return false;
}

Math rootName(int row, solver::RootKind kind)
{
    if (kind == solver::RootKind::Double)
        return {indexed(QStringLiteral("X"), QStringLiteral("1")), op(QStringLiteral("=")),
                indexed(QStringLiteral("X"), QStringLiteral("2"))};
    return {indexed(QStringLiteral("X"), row == 0 ? QStringLiteral("1") : QStringLiteral("2"))};
}

Math realRootLine(int row, const solver::SolveRecord &run, const ShownFields &shown,
                  const QString &decimal)
{
    Math m = rootName(row, run.rootKind);
    const std::size_t named = m.size();
    const QString &exactNum = shown.exactNum[row];
    const QString &exactDen = shown.exactDen[row];
    const std::optional<Math> radical = radicalForm(exactNum, exactDen);
    if (radical) {
        m.push_back(op(QStringLiteral("=")));
        append(m, *radical);
    }
    if (!shown.fractionNum[row].isEmpty()) {
        m.push_back(op(QStringLiteral("=")));
        m.push_back(fraction({num(shown.fractionNum[row])}, {num(shown.fractionDen[row])}));
    }
    if (!radical && !exactNum.isEmpty() && !exactDen.isEmpty()) {
        m.push_back(op(QStringLiteral("=")));
        m.push_back(fraction(columnText(exactNum), {num(exactDen)}));
    }
    if (!decimal.isEmpty()) {
        m.push_back(op(roundedRoot(run, decimal) ? QStringLiteral("≈") : QStringLiteral("=")));
        m.push_back(num(decimal));
    } else if (m.size() == named) {
        m.push_back(
            words(QStringLiteral(": fuera del intervalo de los números de doble precisión")));
    }
    return m;
}

Math complexRootLine(int row, const solver::SolveRecord &run, const ShownFields &shown)
{
    Math m = rootName(row, run.rootKind);
    for (const QString &column : {shown.fractionNum[row], shown.exactNum[row]}) {
        if (column.isEmpty())
            continue;
        m.push_back(op(QStringLiteral("=")));
        append(m, complexForm(column).value_or(looseForm(column)));
    }
    const QString &decimal = shown.decimal[row];
    m.push_back(op(roundedRoot(run, decimal) ? QStringLiteral("≈") : QStringLiteral("=")));
    append(m, complexDecimal(decimal).value_or(looseForm(decimal)));
    return m;
}

// A root inside a sum or a product: a negative number, or a complex root, in parentheses.
Node rootTerm(const solver::SolveRecord &run, const QString &text)
{
    if (run.rootKind == solver::RootKind::ComplexPair)
        return group(complexDecimal(text).value_or(looseForm(text)));
    return factor(text);
}

// (X − r), or (X + |r|) for a negative root.
Node rootFactor(const QString &rootText)
{
    Math inner{sym(QStringLiteral("X"))};
    if (negative(rootText)) {
        inner.push_back(op(QStringLiteral("+")));
        inner.push_back(num(rootText.mid(1)));
    } else {
        inner.push_back(op(QStringLiteral("-")));
        inner.push_back(num(rootText));
    }
    return group(std::move(inner));
}

} // namespace

std::vector<Step> BuildSteps(const solver::SolveRecord &run, const QLocale &locale)
{
    using solver::RootKind;
    const auto text = [&](const solver::RoundedValue &value) { return ValueText(value, locale); };
    const ShownFields shown = ShownOf(run);
    // The coefficients as the boxes show them once the run is over.
    const QString &a = run.writeBack[0];
    const QString &b = run.writeBack[1];
    const QString &c = run.writeBack[2];
    // Whether those texts are the coefficients the run solved: a text as typed is; one the
    // run wrote (c - d, and all three after the sign flip) may be a rounding of it.
    const auto exact = [&](const solver::RoundedValue &value) {
        return ValueTextExact(value, locale);
    };
    const bool aExact = !run.signFlipped || exact(run.a);
    const bool bExact = !run.signFlipped || exact(run.b);
    const bool cExact = (!run.dMoved && !run.signFlipped) || exact(run.c);
    std::vector<Step> steps;

    // The equation, and how it was brought to a·X² + b·X + c = 0 with a > 0.
    Step eq{QStringLiteral("Ecuación"), {}};
    eq.lines.push_back(equation(run.given, locale));
    if (run.dMoved) {
        Math moved{words(QStringLiteral("Se pasa d al primer miembro: ")),
                   sym(QStringLiteral("c")),
                   op(QStringLiteral("-")),
                   sym(QStringLiteral("d")),
                   op(QStringLiteral("=")),
                   num(run.given[2]),
                   op(QStringLiteral("-")),
                   factor(run.given[3]),
                   relation(exact(run.c)),
                   num(run.afterMoveD[2])};
        eq.lines.push_back(moved);
        eq.lines.push_back(equation(run.afterMoveD, locale));
    }
    if (run.signFlipped) {
        Math times{words(QStringLiteral("Se multiplica por ")), num(QStringLiteral("-1")),
                   words(QStringLiteral(" para que a sea positivo:"))};
        eq.lines.push_back(times);
        eq.lines.push_back(equation(run.afterSignFlip, locale));
    }
    eq.lines.push_back({sym(QStringLiteral("a")), relation(aExact), num(a),
                        op(QStringLiteral(";")), sym(QStringLiteral("b")), relation(bExact),
                        num(b), op(QStringLiteral(";")), sym(QStringLiteral("c")),
                        relation(cExact), num(c)});
    steps.push_back(eq);
    if (run.rootKind == RootKind::NotReached)
        return steps;

    // The discriminant and what its sign says.
    Step disc{QStringLiteral("Discriminante"), {}};
    Math d{sym(QStringLiteral("D")),
           op(QStringLiteral("=")),
           power({sym(QStringLiteral("b"))}, QStringLiteral("2")),
           op(QStringLiteral("-")),
           num(QStringLiteral("4")),
           op(QStringLiteral("·")),
           sym(QStringLiteral("a")),
           op(QStringLiteral("·")),
           sym(QStringLiteral("c")),
           relation(aExact && bExact && cExact),
           power({powerBase(b)}, QStringLiteral("2")),
           op(QStringLiteral("-")),
           num(QStringLiteral("4")),
           op(QStringLiteral("·")),
           factor(a),
           op(QStringLiteral("·")),
           factor(c)};
    // Once a rounded text enters the chain, every later step is a rounding too.
    bool chainExact = aExact && bExact && cExact && exact(run.bSquared) && exact(run.fourAC);
    d.push_back(relation(chainExact));
    d.push_back(num(text(run.bSquared)));
    d.push_back(op(QStringLiteral("-")));
    d.push_back(factor(text(run.fourAC)));
    chainExact = chainExact && exact(run.D);
    d.push_back(relation(chainExact));
    d.push_back(num(text(run.D)));
    disc.lines.push_back(d);
    switch (run.rootKind) {
    case RootKind::TwoReal:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral(">")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay dos raíces reales distintas."))});
        break;
    case RootKind::Double:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral("=")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay una raíz doble."))});
        break;
    case RootKind::ComplexPair:
        disc.lines.push_back({words(QStringLiteral("Como ")), sym(QStringLiteral("D")),
                              op(QStringLiteral("<")), num(QStringLiteral("0")),
                              words(QStringLiteral(", hay dos raíces complejas conjugadas."))});
        break;
    case RootKind::NotReached: break;
    }
    steps.push_back(disc);

    // The formula with the numbers in it, then each root in every form the window shows.
    Step formula{QStringLiteral("Soluciones"), {}};
    Math f{sym(QStringLiteral("X")), op(QStringLiteral("=")),
           fraction({sign(), sym(QStringLiteral("b")), op(QStringLiteral("±")),
                     root({sym(QStringLiteral("D"))})},
                    {num(QStringLiteral("2")), op(QStringLiteral("·")), sym(QStringLiteral("a"))}),
           op(QStringLiteral("=")),
           fraction({num(text(run.minusB)), op(QStringLiteral("±")), root({factor(text(run.D))})},
                    {num(QStringLiteral("2")), op(QStringLiteral("·")), factor(a)})};
    const Math twoA{num(text(run.twoA))};
    if (run.rootKind == RootKind::ComplexPair) {
        // √D of a negative D is i·√(−D).
        Math over{num(text(run.minusB)), op(QStringLiteral("±")), imaginary(),
                  op(QStringLiteral("·")), root({num(text(negated(run.D)))})};
        f.push_back(op(QStringLiteral("=")));
        f.push_back(fraction(over, twoA));
    } else if (run.rootDExact) {
        f.push_back(op(QStringLiteral("=")));
        f.push_back(
            fraction({num(text(run.minusB)), op(QStringLiteral("±")), num(text(run.rootD))}, twoA));
    } else {
        f.push_back(op(QStringLiteral("=")));
        f.push_back(fraction(
            {num(text(run.minusB)), op(QStringLiteral("±")), root({factor(text(run.D))})}, twoA));
    }
    formula.lines.push_back(f);
    // The roots' decimal texts, as the main window shows them.
    const std::array<QString, 2> roots{RootText(run, 0, locale), RootText(run, 1, locale)};
    if (run.rootKind == RootKind::ComplexPair) {
        formula.lines.push_back(complexRootLine(0, run, shown));
        formula.lines.push_back(complexRootLine(1, run, shown));
    } else {
        formula.lines.push_back(realRootLine(0, run, shown, roots[0]));
        if (run.rootKind == RootKind::TwoReal)
            formula.lines.push_back(realRootLine(1, run, shown, roots[1]));
    }
    steps.push_back(formula);

    // Sum and product of the roots, first of the roots as they were found, then from the
    // coefficients: the two must agree.
    Step check{QStringLiteral("Comprobación"), {}};
    const bool bothRoots = !roots[0].isEmpty() && !roots[1].isEmpty();
    const bool approximately = roundedRoot(run, roots[0]) || roundedRoot(run, roots[1]);
    const Math sumOfX{indexed(QStringLiteral("X"), QStringLiteral("1")), op(QStringLiteral("+")),
                      indexed(QStringLiteral("X"), QStringLiteral("2"))};
    const Math productOfX{indexed(QStringLiteral("X"), QStringLiteral("1")),
                          op(QStringLiteral("·")),
                          indexed(QStringLiteral("X"), QStringLiteral("2"))};
    if (bothRoots) {
        Math m = sumOfX;
        m.push_back(op(QStringLiteral("=")));
        m.push_back(run.rootKind == RootKind::ComplexPair ? rootTerm(run, roots[0])
                                                          : num(roots[0]));
        m.push_back(op(QStringLiteral("+")));
        m.push_back(rootTerm(run, roots[1]));
        m.push_back(approximately ? relation(false) : relation(exact(run.sum)));
        m.push_back(num(text(run.sum)));
        check.lines.push_back(m);
    }
    const bool sumQuotientExact = aExact && exact(run.minusB);
    Math sumLine = sumOfX;
    append(sumLine, {op(QStringLiteral("=")),
                     fraction({sign(), sym(QStringLiteral("b"))}, {sym(QStringLiteral("a"))}),
                     relation(sumQuotientExact), fraction({num(text(run.minusB))}, {num(a)}),
                     relation(sumQuotientExact && exact(run.sum)), num(text(run.sum))});
    check.lines.push_back(sumLine);
    if (bothRoots) {
        Math m = productOfX;
        append(m, {op(QStringLiteral("=")), rootTerm(run, roots[0]), op(QStringLiteral("·")),
                   rootTerm(run, roots[1]),
                   approximately ? relation(false) : relation(exact(run.product)),
                   num(text(run.product))});
        check.lines.push_back(m);
    }
    Math productLine = productOfX;
    append(productLine, {op(QStringLiteral("=")),
                         fraction({sym(QStringLiteral("c"))}, {sym(QStringLiteral("a"))}),
                         relation(aExact && cExact), fraction({num(c)}, {num(a)}),
                         relation(aExact && cExact && exact(run.product)),
                         num(text(run.product))});
    check.lines.push_back(productLine);
    steps.push_back(check);

    // The parabola's vertex and axis.
    const QString vx = text(run.vertexX);
    const QString vy = text(run.vertexY);
    // (1,5; -0,25) under a comma, (1.5, -0.25) under a point.
    const QString pair = PairSeparator(locale).trimmed();
    Step vertex{QStringLiteral("Vértice y eje de simetría"), {}};
    vertex.lines.push_back({sym(QStringLiteral("V")), op(QStringLiteral("=")),
                            group({fraction({sign(), sym(QStringLiteral("b"))},
                                            {num(QStringLiteral("2")), op(QStringLiteral("·")),
                                             sym(QStringLiteral("a"))}),
                                   op(pair),
                                   fraction({sign(), sym(QStringLiteral("D"))},
                                            {num(QStringLiteral("4")), op(QStringLiteral("·")),
                                             sym(QStringLiteral("a"))})}),
                            relation(exact(run.vertexX) && exact(run.vertexY)),
                            group({num(vx), op(pair), num(vy)})});
    vertex.lines.push_back({words(QStringLiteral("Eje de simetría: ")), sym(QStringLiteral("X")),
                            relation(exact(run.vertexX)), num(vx)});
    if (run.rootKind == RootKind::ComplexPair)
        vertex.lines.push_back(
            {words(QStringLiteral("La parábola no corta el eje X: no hay raíces reales."))});
    steps.push_back(vertex);

    // The factored form, over the real numbers only, and only with roots to write in it.
    if (run.rootKind != RootKind::ComplexPair && !roots[0].isEmpty()
        && (run.rootKind == RootKind::Double || !roots[1].isEmpty())) {
        Step factored{QStringLiteral("Forma factorizada"), {}};
        Math m{sym(QStringLiteral("a")), op(QStringLiteral("·")),
               group({sym(QStringLiteral("X")), op(QStringLiteral("-")),
                      indexed(QStringLiteral("X"), QStringLiteral("1"))})};
        if (run.rootKind == RootKind::Double) {
            m.back() = power({m.back()}, QStringLiteral("2"));
        } else {
            m.push_back(op(QStringLiteral("·")));
            m.push_back(group({sym(QStringLiteral("X")), op(QStringLiteral("-")),
                               indexed(QStringLiteral("X"), QStringLiteral("2"))}));
        }
        m.push_back(op(QStringLiteral("=")));
        if (a != QLatin1String("1")) {
            m.push_back(num(a));
            m.push_back(op(QStringLiteral("·")));
        }
        if (run.rootKind == RootKind::Double) {
            m.push_back(power({rootFactor(roots[0])}, QStringLiteral("2")));
        } else {
            m.push_back(rootFactor(roots[0]));
            m.push_back(op(QStringLiteral("·")));
            m.push_back(rootFactor(roots[1]));
        }
        factored.lines.push_back(m);
        steps.push_back(factored);
    }
    return steps;
}

// ---- plain text ----

namespace {

bool atomic(const Math &m)
{
    if (m.size() != 1)
        return false;
    const Kind k = m.front().kind;
    return k == Kind::Number || k == Kind::Symbol || k == Kind::Group || k == Kind::Index
           || k == Kind::Imaginary || k == Kind::Root || k == Kind::Power;
}

QString superscript(const QString &digits)
{
    static const QString supers = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString out;
    for (const QChar ch : digits)
        out += ch.isDigit() ? supers.at(ch.digitValue()) : ch;
    return out;
}

QString subscript(const QString &digits)
{
    static const QString subs = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
    QString out;
    for (const QChar ch : digits)
        out += ch.isDigit() ? subs.at(ch.digitValue()) : ch;
    return out;
}

QString plainOperator(const QString &o)
{
    if (o == QLatin1String("-"))
        return QStringLiteral(" − ");
    if (o == QStringLiteral("·"))
        return QStringLiteral("·");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QLatin1Char(' ');
    return QLatin1Char(' ') + o + QLatin1Char(' ');
}

QString plainNode(const Node &n)
{
    const auto wrapped = [](const Math &m) {
        return atomic(m) ? PlainMath(m) : QLatin1Char('(') + PlainMath(m) + QLatin1Char(')');
    };
    switch (n.kind) {
    case Kind::Number:
    case Kind::Symbol:
    case Kind::Words:
    case Kind::Imaginary: return n.text;
    case Kind::Sign: return QStringLiteral("−");
    case Kind::Operator: return plainOperator(n.text);
    case Kind::Fraction: return wrapped(n.first) + QLatin1Char('/') + wrapped(n.second);
    case Kind::Root: return QStringLiteral("√") + wrapped(n.first);
    case Kind::Power: return wrapped(n.first) + superscript(n.text);
    case Kind::Index: return PlainMath(n.first) + subscript(n.text);
    case Kind::Group: return QLatin1Char('(') + PlainMath(n.first) + QLatin1Char(')');
    }
    return QString();
}

} // namespace

QString PlainMath(const Math &math)
{
    QString out;
    for (const Node &n : math)
        out += plainNode(n);
    return out;
}

QString PlainSteps(const std::vector<Step> &steps)
{
    QString out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += QString::number(i + 1) + QStringLiteral(". ") + steps[i].title + QLatin1Char('\n');
        for (const Math &line : steps[i].lines)
            out += QStringLiteral("   ") + PlainMath(line) + QLatin1Char('\n');
    }
    return out;
}

// ---- rich text ----

namespace {

bool holdsFraction(const Math &m)
{
    for (const Node &n : m) {
        if (n.kind == Kind::Fraction)
            return true;
        if (holdsFraction(n.first) || holdsFraction(n.second))
            return true;
    }
    return false;
}

QString htmlInline(const Math &m);

QString htmlOperator(const QString &o)
{
    if (o == QLatin1String("-"))
        return QStringLiteral("&nbsp;&minus;&nbsp;");
    if (o == QStringLiteral("·"))
        return QStringLiteral("&middot;");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QStringLiteral("&nbsp;");
    if (o == QLatin1String(">"))
        return QStringLiteral("&nbsp;&gt;&nbsp;");
    if (o == QLatin1String("<"))
        return QStringLiteral("&nbsp;&lt;&nbsp;");
    // A line too long for the view breaks after its = or ≈, as a textbook breaks it, never
    // inside a term.
    if (o == QLatin1String("=") || o == QStringLiteral("≈"))
        return QStringLiteral("&nbsp;") + o + QLatin1Char(' ');
    return QStringLiteral("&nbsp;") + o.toHtmlEscaped() + QStringLiteral("&nbsp;");
}

QString htmlNode(const Node &n)
{
    switch (n.kind) {
    case Kind::Number: return n.text.toHtmlEscaped();
    case Kind::Symbol:
    case Kind::Imaginary:
        return QStringLiteral("<i>") + n.text.toHtmlEscaped() + QStringLiteral("</i>");
    case Kind::Words:
        return n.text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    case Kind::Sign: return QStringLiteral("&minus;");
    case Kind::Operator: return htmlOperator(n.text);
    case Kind::Fraction:
        // Set inline only where no bar can be drawn (never reached from HtmlSteps).
        return htmlInline(n.first) + QLatin1Char('/') + htmlInline(n.second);
    case Kind::Root:
        return QStringLiteral("&radic;<span style=\"text-decoration: overline\">")
               + htmlInline(n.first) + QStringLiteral("</span>");
    case Kind::Power: {
        const QString base = htmlInline(n.first);
        const bool wrap = !atomic(n.first);
        return (wrap ? QLatin1Char('(') + base + QLatin1Char(')') : base) + QStringLiteral("<sup>")
               + n.text.toHtmlEscaped() + QStringLiteral("</sup>");
    }
    case Kind::Index:
        return htmlInline(n.first) + QStringLiteral("<sub>") + n.text.toHtmlEscaped()
               + QStringLiteral("</sub>");
    case Kind::Group: return QLatin1Char('(') + htmlInline(n.first) + QLatin1Char(')');
    }
    return QString();
}

QString htmlInline(const Math &m)
{
    QString out;
    for (const Node &n : m)
        out += htmlNode(n);
    return out;
}

QString htmlBlock(const Math &m);

// Cells of one row: runs of inline material, each fraction a two-row table with its bar.
QStringList htmlCells(const Math &m)
{
    QStringList cells;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            cells << run;
        run.clear();
    };
    for (const Node &n : m) {
        if (n.kind == Kind::Fraction) {
            flush();
            cells << QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">"
                                    "<tr><td align=\"center\" style=\"border-bottom: 1px solid "
                                    "black\">")
                         + htmlBlock(n.first)
                         + QStringLiteral("</td></tr><tr><td align=\"center\">")
                         + htmlBlock(n.second) + QStringLiteral("</td></tr></table>");
        } else if (n.kind == Kind::Group && holdsFraction(n.first)) {
            run += QLatin1Char('(');
            flush();
            cells << htmlCells(n.first);
            run += QLatin1Char(')');
        } else if (holdsFraction(n.first)) {
            // A power or root over a fraction: the rare case of a bar inside a radical.
            flush();
            cells << htmlBlock(n.first);
        } else {
            run += htmlNode(n);
        }
    }
    flush();
    return cells;
}

QString htmlBlock(const Math &m)
{
    if (!holdsFraction(m))
        return htmlInline(m);
    QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>");
    for (const QString &cell : htmlCells(m))
        out += QStringLiteral("<td valign=\"middle\">") + cell + QStringLiteral("</td>");
    return out + QStringLiteral("</tr></table>");
}

} // namespace

QString HtmlSteps(const std::vector<Step> &steps)
{
    QString out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out += QStringLiteral("<h3>") + QString::number(i + 1) + QStringLiteral(". ")
               + steps[i].title.toHtmlEscaped() + QStringLiteral("</h3>\n");
        for (const Math &line : steps[i].lines) {
            if (holdsFraction(line))
                out += htmlBlock(line) + QLatin1Char('\n');
            else
                out += QStringLiteral("<p>") + htmlInline(line) + QStringLiteral("</p>\n");
        }
    }
    return out;
}

// ---- LaTeX ----

namespace {

QString latexMath(const Math &m);

QString latexEscaped(const QString &text)
{
    QString out;
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\\': out += QStringLiteral("\\textbackslash{}"); break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_': out += QLatin1Char('\\') + ch; break;
        case '~': out += QStringLiteral("\\textasciitilde{}"); break;
        case '^': out += QStringLiteral("\\textasciicircum{}"); break;
        default: out += ch;
        }
    }
    return out;
}

QString latexWords(const QString &text)
{
    return QStringLiteral("\\text{") + latexEscaped(text) + QLatin1Char('}');
}

// 1,5 keeps its comma tight; 1E+20 keeps its letter upright, also when it was typed (or
// pasted) as a small e, which would otherwise read as Euler's number, and the exponent's sign
// tight against it, where TeX would space it as a subtraction.
QString latexNumber(const QString &text)
{
    QString out;
    bool afterExponentLetter = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char(','))
            out += QStringLiteral("{,}");
        else if (ch == QLatin1Char('E') || ch == QLatin1Char('e'))
            out += QStringLiteral("\\mathrm{") + ch + QLatin1Char('}');
        else if (afterExponentLetter && (ch == QLatin1Char('-') || ch == QLatin1Char('+')))
            out += QLatin1Char('{') + ch + QLatin1Char('}');
        else
            out += ch;
        afterExponentLetter = ch == QLatin1Char('E') || ch == QLatin1Char('e');
    }
    return out;
}

QString latexOperator(const QString &o)
{
    if (o == QStringLiteral("±"))
        return QStringLiteral(" \\pm ");
    if (o == QStringLiteral("·"))
        return QStringLiteral(" \\cdot ");
    if (o == QStringLiteral("≈"))
        return QStringLiteral(" \\approx ");
    if (o == QLatin1String(";") || o == QLatin1String(","))
        return o + QStringLiteral("\\ ");
    return QLatin1Char(' ') + o + QLatin1Char(' ');
}

QString latexNode(const Node &n)
{
    switch (n.kind) {
    case Kind::Number: return latexNumber(n.text);
    case Kind::Symbol: return n.text;
    case Kind::Imaginary: return QStringLiteral("\\mathrm{i}");
    case Kind::Words: return latexWords(n.text);
    case Kind::Sign: return QStringLiteral("-");
    case Kind::Operator: return latexOperator(n.text);
    case Kind::Fraction:
        return QStringLiteral("\\frac{") + latexMath(n.first) + QStringLiteral("}{")
               + latexMath(n.second) + QLatin1Char('}');
    case Kind::Root: return QStringLiteral("\\sqrt{") + latexMath(n.first) + QLatin1Char('}');
    case Kind::Power:
        if (atomic(n.first))
            return QLatin1Char('{') + latexMath(n.first) + QStringLiteral("}^{") + n.text
                   + QLatin1Char('}');
        return QStringLiteral("\\left(") + latexMath(n.first) + QStringLiteral("\\right)^{")
               + n.text + QLatin1Char('}');
    case Kind::Index: return latexMath(n.first) + QStringLiteral("_{") + n.text + QLatin1Char('}');
    case Kind::Group:
        return QStringLiteral("\\left(") + latexMath(n.first) + QStringLiteral("\\right)");
    }
    return QString();
}

QString latexMath(const Math &m)
{
    QString out;
    for (const Node &n : m)
        out += latexNode(n);
    return out;
}

} // namespace

QString LatexSteps(const std::vector<Step> &steps)
{
    QString out = QStringLiteral("% Requiere \\usepackage{amsmath}\n\\begin{enumerate}\n");
    for (const Step &step : steps) {
        out += QStringLiteral("\\item ") + latexEscaped(step.title)
               + QStringLiteral("\n\\begin{gather*}\n");
        for (std::size_t i = 0; i < step.lines.size(); ++i) {
            out += latexMath(step.lines[i]);
            out += i + 1 < step.lines.size() ? QStringLiteral(" \\\\\n") : QStringLiteral("\n");
        }
        out += QStringLiteral("\\end{gather*}\n");
    }
    return out + QStringLiteral("\\end{enumerate}\n");
}

} // namespace pasos
