#include "window_fixture.h"

class TestWindowLayout : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
