#include "window_fixture.h"

class TestCalculatorWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestCalculatorWindow)
#include "test_calculator_window.moc"
