// GMP and MPFR on the window's allocator: numbers that grow through every size of block and
// past them, shrink back, and live side by side keep their values.

#include "solver/gmp_pool.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <QTest>

#include <vector>

class TestGmpPool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { solver::UsePooledGmpAllocation(); }
    void growingAndShrinkingNumbers();
    void manyNumbersAliveAtOnce();
    void mpfrAtHighPrecision();
};

// 3^k from 3^0 to 3^1200 (a limb to 30 of them), each kept while the next is made; then each
// divided back down and its storage cut to the size of the quotient.
void TestGmpPool::growingAndShrinkingNumbers()
{
    std::vector<mpz_class> powers;
    mpz_class x = 1;
    for (unsigned k = 0; k <= 1200; ++k) {
        powers.push_back(x);
        x *= 3;
    }
    for (unsigned k = 0; k <= 1200; k += 7) {
        mpz_class expected;
        mpz_ui_pow_ui(expected.get_mpz_t(), 3, k);
        QCOMPARE(powers[k], expected);
    }
    for (unsigned k = 1200; k > 0; k -= 5) {
        mpz_class q = powers[k];
        mpz_divexact_ui(q.get_mpz_t(), q.get_mpz_t(), 243);
        mpz_realloc2(q.get_mpz_t(), mpz_sizeinbase(q.get_mpz_t(), 2) + 1);
        QCOMPARE(q * 243, powers[k]);
        if (k >= 5)
            QCOMPARE(q, powers[k - 5]);
    }
}

// Ten thousand fractions alive together, each canonicalised: two that shared a block would
// show each other's digits.
void TestGmpPool::manyNumbersAliveAtOnce()
{
    std::vector<mpq_class> fractions;
    fractions.reserve(10000);
    for (long i = 1; i <= 10000; ++i) {
        mpq_class f(i * 6, (i + 1) * 6);
        f.canonicalize();
        fractions.push_back(f * f / f);
    }
    for (long i = 1; i <= 10000; ++i) {
        const mpq_class &f = fractions[std::size_t(i - 1)];
        QCOMPARE(f.get_num(), mpz_class(i));
        QCOMPARE(f.get_den(), mpz_class(i + 1));
    }
    fractions.erase(fractions.begin(), fractions.begin() + 5000);
    mpq_class sum;
    for (const mpq_class &f : fractions)
        sum += 1 - f;                                          // 1/(i + 1)
    QVERIFY(sum > mpq_class(6, 10) && sum < mpq_class(7, 10)); // H(10001) - H(5001) ≈ ln 2
}

void TestGmpPool::mpfrAtHighPrecision()
{
    mpfr_t root;
    mpfr_t square;
    mpfr_init2(root, 4096);
    mpfr_init2(square, 4096);
    mpfr_sqrt_ui(root, 2, MPFR_RNDN);
    char digits[64];
    mpfr_snprintf(digits, sizeof digits, "%.50Rf", root);
    QCOMPARE(QByteArray(digits),
             QByteArray("1.41421356237309504880168872420969807856967187537695"));
    mpfr_sqr(square, root, MPFR_RNDN);
    mpfr_sub_ui(square, square, 2, MPFR_RNDN);
    QVERIFY(mpfr_zero_p(square) || mpfr_get_exp(square) < -4000);
    mpfr_clear(square);
    mpfr_clear(root);
}

QTEST_GUILESS_MAIN(TestGmpPool)
#include "test_gmp_pool.moc"
