#include "window_fixture.h"

class TestEntryWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestEntryWindow)
#include "test_entry_window.moc"
