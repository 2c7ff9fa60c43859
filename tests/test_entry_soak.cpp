#include "window_fixture.h"

class TestEntrySoak : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestEntrySoak)
#include "test_entry_soak.moc"
