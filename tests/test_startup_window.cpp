#include "window_fixture.h"

class TestStartupWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestStartupWindow)
#include "test_startup_window.moc"
