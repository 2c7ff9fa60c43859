#include <QtTest>

class TestExactForms : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestExactForms)
#include "test_exact_forms.moc"
