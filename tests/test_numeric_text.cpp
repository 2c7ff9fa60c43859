#include <QtTest>

class TestNumericText : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestNumericText)
#include "test_numeric_text.moc"
