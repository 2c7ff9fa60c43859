#include "window_fixture.h"

class TestExactWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestExactWindow)
#include "test_exact_window.moc"
