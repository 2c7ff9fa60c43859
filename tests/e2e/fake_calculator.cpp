// A stand-in for the desktop's calculator in the end-to-end test: one box that takes what
// is typed into it. Every change of its text is written to the file named by
// FAKE_CALCULATOR_OUTPUT, and its process id to the same name with ".pid" appended, so the
// test can read what arrived and end this process by its id.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>

namespace {

void writeWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
        file.commit();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString output = qEnvironmentVariable("FAKE_CALCULATOR_OUTPUT");

    QLineEdit box;
    box.setWindowTitle(QStringLiteral("Calculadora de prueba"));
    box.resize(240, 40);
    if (!output.isEmpty()) {
        writeWhole(output, QByteArray());
        QObject::connect(&box, &QLineEdit::textChanged, &box,
                         [output](const QString &text) { writeWhole(output, text.toUtf8()); });
        writeWhole(output + QStringLiteral(".pid"),
                   QByteArray::number(QCoreApplication::applicationPid()));
    }
    box.show();
    return app.exec();
}
