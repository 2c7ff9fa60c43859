#include "window_fixture.h"

class TestCalculateWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestCalculateWindow)
#include "test_calculate_window.moc"
