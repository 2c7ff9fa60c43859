#include <QtTest>

class TestValidation : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestValidation)
#include "test_validation.moc"
