#include "window_fixture.h"

class TestAboutWindow : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
