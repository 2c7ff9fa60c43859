/*
 * Holds solver::Euclides to fixed rows of 16-bit pairs, and solver::Descomponer to the largest k
 * whose square divides n, with 1 expected for n below 2. The second function is judged through a
 * chain: the bare definition confirms a slow reference loop up to 5000, and that loop then decides
 * what is right for a full low range and for random large values. Fixed rows add the edges of the
 * 32-bit range, and a last test bounds the running time on a large prime.
 */
#include "calculation/exact_arith.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The plain loop: every candidate from 2 upwards, each second division by the same prime
// multiplying the result by it, stopping once the candidate's square passes what is left.
qint32 referenceDescomponer(qint32 n)
{
    // For n below 2 the loop never starts and k stays 1. For 72, left goes 36, 18 (k = 2), 9, 3, 1
    // (k = 6).
    qint64 left = n;
    qint64 k = 1;
    // For n = 2147483647 the search runs until p is 46341, whose square no longer fits in 32 bits.
    qint64 p = 2;
    int counter = 0;
    while (p <= left) {
        if (left % p == 0) {
            ++counter;
            left /= p;
            if (counter == 2) {
                k *= p;
                counter = 0;
            }
        } else {
            ++p;
            // A lone prime must not pair with the next one: without this reset 30 = 2*3*5 would
            // give 3 instead of 1.
            counter = 0;
            // Factors below p are already divided out, so once p * p exceeds left, the rest is 1
            // or a prime and cannot add to k.
            if (p * p > left)
                break;
        }
    }
    return static_cast<qint32>(k);
}

// The definition itself, for small n: the largest k whose square divides n.
qint32 definitionDescomponer(qint32 n)
{
    qint32 best = 1;
    // k rises, so the last hit is the largest. k * k is 32-bit arithmetic, enough for the n up to
    // 5000 asked here but not near the top of qint32.
    for (qint32 k = 1; k * k <= n; ++k) {
        if (n % (k * k) == 0)
            best = k;
    }
    return best;
}

} // namespace

class TestExactArith : public QObject
{
    Q_OBJECT

private slots:
    void euclides_data();
    void euclides();
    void descomponer_data();
    void descomponer();
    void referenceAgreesWithDefinition();
    void descomponerAgreesUpTo200000();
    void descomponerAgreesOnLargeRandomValues();
    void descomponerIsFastOnLargePrime();
};

// The expected signs are those of a remainder loop that starts with the larger operand on the
// left. -6 and 4 become 4 and -6; then 4 % -6 = 4, -6 % 4 = -2 and 4 % -2 = 0, which leaves -2.
void TestExactArith::euclides_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");

    QTest::newRow("6 and 4 give 2") << 6 << 4 << 2;
    QTest::newRow("6 and -4 give 2") << 6 << -4 << 2;
    QTest::newRow("-2 and 2 give -2") << -2 << 2 << -2;
    QTest::newRow("-6 and 4 keep the remainder's sign") << -6 << 4 << -2;
    QTest::newRow("-4 and -6 give -2") << -4 << -6 << -2;
    QTest::newRow("0 and 4 give 4 after the swap") << 0 << 4 << 4;
    QTest::newRow("0 and -4 give the other, signed") << 0 << -4 << -4;
    QTest::newRow("4 and 0 give 4") << 4 << 0 << 4;
    QTest::newRow("-4 and 0 give -4 after the swap") << -4 << 0 << -4;
    QTest::newRow("both 0 give 0") << 0 << 0 << 0;
    QTest::newRow("equal negatives give that value") << -3 << -3 << -3;
    QTest::newRow("equal positives give that value") << 7 << 7 << 7;
    QTest::newRow("-4 and 4 give -4") << -4 << 4 << -4;
    QTest::newRow("coprime 9 and 4 give 1") << 9 << 4 << 1;
    QTest::newRow("2 and 4 give 2") << 2 << 4 << 2;
    QTest::newRow("4 and 2 give 2") << 4 << 2 << 2;
    QTest::newRow("16-bit extremes 32767 and -32768 give -1") << 32767 << -32768 << -1;
    QTest::newRow("-32768 and 0 give -32768") << -32768 << 0 << -32768;
    QTest::newRow("-32768 and 16384 give 16384") << -32768 << 16384 << 16384;
}

void TestExactArith::euclides()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    // The columns are int, so a row outside -32768..32767 would be changed by these casts and test
    // another pair.
    QCOMPARE(int(solver::Euclides(qint16(a), qint16(b))), expected);
}

void TestExactArith::descomponer_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");

    QTest::newRow("16 gives 4") << 16 << 4;
    QTest::newRow("8 gives 2") << 8 << 2;
    QTest::newRow("18 gives 3") << 18 << 3;
    QTest::newRow("72 gives 6") << 72 << 6;
    QTest::newRow("12 gives 2") << 12 << 2;
    QTest::newRow("7 gives 1") << 7 << 1;
    QTest::newRow("4 gives 2") << 4 << 2;
    QTest::newRow("1 gives 1") << 1 << 1;
    QTest::newRow("0 gives 1") << 0 << 1;
    QTest::newRow("-8 gives 1") << -8 << 1;
    // Written as a subtraction because 2147483648 is no int literal, and the value streamed in
    // must have the column's type.
    QTest::newRow("-2147483648 gives 1") << int(-2147483647 - 1) << 1;
    QTest::newRow("largest 32-bit value, a prime") << 2147483647 << 1;
    QTest::newRow("largest prime below it") << 2147483629 << 1;
    QTest::newRow("46340 squared") << 2147395600 << 46340;
    QTest::newRow("2147483646 = 2*3^2*7*11*31*151*331") << 2147483646 << 3;
    QTest::newRow("twice a large prime") << 2 * 1073741789 << 1;
    QTest::newRow("two primes near 46340") << 46337 * 46327 << 1;
    QTest::newRow("square of the prime 46337") << 46337 * 46337 << 46337;
    // A number with no prime factor up to its cube root is 1, a prime, or a product of two primes;
    // only when those two are equal does it add to the result. This row and its neighbours cover
    // these cases.
    QTest::newRow("square of the prime 1291 above the cube root") << 1291 * 1291 << 1291;
    QTest::newRow("2^30 gives 2^15") << 1073741824 << 32768;
    QTest::newRow("675 = 3^3*5^2 gives 15") << 3 * 3 * 3 * 5 * 5 << 15;
    QTest::newRow("cube of a prime near the cube root") << 1289 * 1289 * 1289 << 1289;
    QTest::newRow("prime square times small prime") << 7 * 17497 * 17497 << 17497;
}

void TestExactArith::descomponer()
{
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(solver::Descomponer(n), expected);
}

void TestExactArith::referenceAgreesWithDefinition()
{
    for (qint32 n = -5; n <= 5000; ++n)
        QCOMPARE(referenceDescomponer(n), n <= 1 ? 1 : definitionDescomponer(n));
}

void TestExactArith::descomponerAgreesUpTo200000()
{
    for (qint32 n = -100; n <= 200000; ++n) {
        if (solver::Descomponer(n) != referenceDescomponer(n))
            QFAIL(qPrintable(QStringLiteral("differs from the plain loop at %1").arg(n)));
    }
}

void TestExactArith::descomponerAgreesOnLargeRandomValues()
{
    QRandomGenerator random(20240229);
    for (int i = 0; i < 1000; ++i) {
        // bounded() excludes its upper limit, so the + 1 gives 200001 to 2147483647: it starts
        // where the exhaustive test ends and can reach the largest qint32.
        const auto n = static_cast<qint32>(random.bounded(200000u, 2147483647u) + 1);
        if (solver::Descomponer(n) != referenceDescomponer(n))
            QFAIL(qPrintable(QStringLiteral("differs from the plain loop at %1").arg(n)));
    }
    // Squares of large numbers times small cofactors hit the square test of the cofactor.
    for (int i = 0; i < 1000; ++i) {
        const qint64 root = random.bounded(1000, 46341);
        const qint64 factor = random.bounded(1, 8);
        // The product can pass 32 bits, hence qint64. With factor 7, for example, roots above
        // 17515 are skipped, so fewer than 1000 values may be compared.
        const qint64 n = root * root * factor;
        if (n > 2147483647)
            continue;
        const auto n32 = static_cast<qint32>(n);
        if (solver::Descomponer(n32) != referenceDescomponer(n32))
            QFAIL(qPrintable(QStringLiteral("differs from the plain loop at %1").arg(n32)));
    }
}

void TestExactArith::descomponerIsFastOnLargePrime()
{
    // A loose bound: the window stays responsive while the radicand is a large prime.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100; ++i)
        QCOMPARE(solver::Descomponer(2147483647), 1);
    // That is 5 ms a call on average. A prime never shrinks under division, so the plain loop
    // would try over 46000 candidates in each call.
    QVERIFY2(timer.elapsed() < 500, "100 calls on the largest prime took half a second");
}

QTEST_GUILESS_MAIN(TestExactArith)
#include "test_exact_arith.moc"
