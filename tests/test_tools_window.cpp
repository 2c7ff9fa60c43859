#include "window_fixture.h"

class TestToolsWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestToolsWindow)
#include "test_tools_window.moc"
