#include "window_fixture.h"

class TestOptionsWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestOptionsWindow)
#include "test_options_window.moc"
