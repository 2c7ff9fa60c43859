#include <QtTest>

class TestFailure : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestFailure)
#include "test_failure.moc"
