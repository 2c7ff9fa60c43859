#include <QtTest>

class TestExactArith : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestExactArith)
#include "test_exact_arith.moc"
