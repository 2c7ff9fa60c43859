#pragma once

// A seeded corpus of typed equations for the steps' tests, of the kinds a student types:
// short decimals, textbook products and squares, complex roots, d ≠ 0, a linear term that
// dwarfs the others, and all of them scaled by powers of ten from 1E-300 to 1E300. The texts
// use the locale's separator.

#include <QLocale>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <vector>

namespace corpus {

// A decimal of one to three significant digits with up to two after the separator.
inline QString shortDecimal(QRandomGenerator &random, bool allowZero = true)
{
    int mantissa = 0;
    do {
        mantissa = random.bounded(1, 1000) * (random.bounded(2) ? 1 : -1);
        if (allowZero && random.bounded(8) == 0)
            mantissa = 0;
    } while (!allowZero && mantissa == 0);
    const int decimals = random.bounded(3);
    QString digits = QString::number(std::abs(mantissa));
    while (digits.size() <= decimals)
        digits.prepend(QLatin1Char('0'));
    QString text = decimals ? digits.left(digits.size() - decimals) + QLatin1Char(',')
                                  + digits.right(decimals)
                            : digits;
    return (mantissa < 0 ? QStringLiteral("-") : QString()) + text;
}

inline QString small(QRandomGenerator &random, int low, int high)
{
    return QString::number(random.bounded(low, high + 1));
}

// The same value with its power of ten moved by `shift` ("2,5" and 3 give "2,5E3").
inline QString scaled(const QString &text, int shift)
{
    if (text == QLatin1String("0") || shift == 0)
        return text;
    return text + QLatin1Char('E') + QString::number(shift);
}

// Each entry a, b, c, d; `count` of them from `seed`, in the locale's notation.
inline std::vector<QStringList> equations(int count, quint32 seed, const QLocale &locale)
{
    QRandomGenerator random(seed);
    std::vector<QStringList> out;
    const QString point = locale.decimalPoint();
    while (static_cast<int>(out.size()) < count) {
        QStringList e;
        switch (random.bounded(7)) {
        case 0: // short decimals, d ≠ 0 at times
            e = {shortDecimal(random, false), shortDecimal(random), shortDecimal(random),
                 random.bounded(3) == 0 ? shortDecimal(random) : QStringLiteral("0")};
            break;
        case 1: { // (pX + q)(rX + s)
            const int p = random.bounded(1, 7) * (random.bounded(4) ? 1 : -1);
            const int q = random.bounded(-9, 10);
            const int r = random.bounded(1, 7);
            const int s = random.bounded(-9, 10);
            e = {QString::number(p * r), QString::number(p * s + q * r), QString::number(q * s),
                 QStringLiteral("0")};
            break;
        }
        case 2: { // (pX + q)² with decimal coefficients: a double root
            const int p = random.bounded(1, 30);
            const int q = random.bounded(-30, 31);
            // p/10 and q/10: a = p²/100, b = 2pq/100, c = q²/100.
            const auto hundredth = [](int v) {
                QString digits = QString::number(std::abs(v));
                while (digits.size() < 3)
                    digits.prepend(QLatin1Char('0'));
                QString t = digits.left(digits.size() - 2) + QLatin1Char(',') + digits.right(2);
                while (t.endsWith(QLatin1Char('0')))
                    t.chop(1);
                if (t.endsWith(QLatin1Char(',')))
                    t.chop(1);
                return (v < 0 ? QStringLiteral("-") : QString()) + t;
            };
            e = {hundredth(p * p), hundredth(2 * p * q), hundredth(q * q), QStringLiteral("0")};
            break;
        }
        case 3: { // complex roots
            const int a = random.bounded(1, 10);
            const int b = random.bounded(-10, 11);
            const int c = (b * b) / (4 * a) + random.bounded(1, 20);
            e = {QString::number(a), QString::number(b), QString::number(c), QStringLiteral("0")};
            break;
        }
        case 4: // a linear term that dwarfs the others: cancellation in −b + √D
            e = {small(random, 1, 9), QStringLiteral("1E") + small(random, 5, 15),
                 small(random, 1, 9), QStringLiteral("0")};
            break;
        case 5: // d ≠ 0, c − d nearly cancelling
            e = {small(random, 1, 5), small(random, -9, 9), QStringLiteral("1"),
                 QStringLiteral("1E-") + small(random, 3, 17)};
            break;
        default: { // scaled from 1E-300 to 1E300
            const int shift = random.bounded(-300, 301);
            e = {scaled(shortDecimal(random, false), shift), scaled(shortDecimal(random), shift),
                 scaled(shortDecimal(random), shift), QStringLiteral("0")};
            if (random.bounded(2))
                e[1] = scaled(shortDecimal(random), random.bounded(-300, 301));
            break;
        }
        }
        for (QString &t : e)
            t.replace(QLatin1Char(','), point);
        out.push_back(e);
    }
    return out;
}

// Incomplete and unit equations, where a zero or a one is easily left standing in a step:
// b = 0, c = 0 or both, a = 1 or -1 (the rewrite makes it 1), 2a = 1, decimal radicands with
// a square factor (X² = 0,32), d ≠ 0 at times.
inline std::vector<QStringList> incomplete(int count, quint32 seed, const QLocale &locale)
{
    QRandomGenerator random(seed);
    std::vector<QStringList> out;
    const QString point = locale.decimalPoint();
    // Textbook radicands: whole or decimal, with or without a square factor.
    const QStringList squares{"0,32", "1,28", "0,16", "187,44", "12,5", "0,2", "0,7", "2,25",
                              "8", "18", "4", "50", "0,08", "0,0072", "7"};
    while (static_cast<int>(out.size()) < count) {
        QStringList e;
        const QStringList leading{"1", "-1", "0,5", "-0,5", "2", "-2"};
        e << (random.bounded(4) == 0 ? shortDecimal(random, false)
                                     : leading.at(random.bounded(leading.size())));
        switch (random.bounded(4)) {
        case 0: // a·X² + c = 0
            e << QStringLiteral("0")
              << (random.bounded(2) ? QStringLiteral("-") : QString())
                     + squares.at(random.bounded(squares.size()));
            break;
        case 1: // a·X² + b·X = 0
            e << shortDecimal(random, false) << QStringLiteral("0");
            break;
        case 2: // a·X² = 0
            e << QStringLiteral("0") << QStringLiteral("0");
            break;
        default: // a·X² + b·X + c = 0, b and c as a textbook gives them
            e << small(random, -9, 9) << shortDecimal(random);
            break;
        }
        e << (random.bounded(4) == 0 ? shortDecimal(random) : QStringLiteral("0"));
        for (QString &t : e)
            t.replace(QLatin1Char(','), point);
        out.push_back(e);
    }
    return out;
}

} // namespace corpus
