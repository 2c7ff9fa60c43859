#include <QtTest>

class TestKeyFilter : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestKeyFilter)
#include "test_key_filter.moc"
