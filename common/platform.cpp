#include "common/platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <utility>

namespace common {

QString defaultCalculatorCommand()
{
    // Without a Windows directory there is no fixed place for a calculator: take whichever
    // desktop calculator is installed, in the order of the desktops' own defaults.
    static const char *const candidates[] = {
        "gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc",
    };
    for (const char *name : candidates) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (found.isEmpty())
            continue;
        // The stored command line is split into words; quotes keep a folder with spaces whole.
        return found.contains(QLatin1Char(' ')) ? QLatin1Char('"') + found + QLatin1Char('"')
                                                : found;
    }
    return QString::fromLatin1(candidates[0]);
}

namespace {

// Qt asks for its texts only when it first shows one (a dialog's buttons, a box's edit menu),
// and the window shows none when it opens: the file is read then, not at every start.
class QtTextsOnFirstUse : public QTranslator
{
public:
    explicit QtTextsOnFirstUse(QString directory) : m_directory(std::move(directory)) {}

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override
    {
        // Asked for at every installation; Spanish is written left to right, which is also
        // what no answer means, so it needs no file.
        if (qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0)
            return QString();
        // Qt may ask from any thread. A file that no longer reads leaves Qt's English texts.
        std::call_once(m_loaded, [this] { m_readable = m_texts.load(fileName, m_directory); });
        if (!m_readable)
            return QString();
        return m_texts.translate(context, sourceText, disambiguation, n);
    }

    bool isEmpty() const override { return false; }

    static constexpr const char *fileName = "qtbase_es";

private:
    const QString m_directory;
    mutable std::once_flag m_loaded;
    mutable QTranslator m_texts;
    mutable bool m_readable = false;
};

} // namespace

bool installSpanishQtTranslations()
{
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(directory + QLatin1Char('/') + QLatin1String(QtTextsOnFirstUse::fileName)
                           + QLatin1String(".qm")))
        return false;
    auto translator = std::make_unique<QtTextsOnFirstUse>(directory);
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application keeps it for the rest of the run.
    translator.release()->setParent(QCoreApplication::instance());
    return true;
}

QString withChosenSuffix(const QString &path, const QString &chosenFilter)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    static const QRegularExpression firstPattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = firstPattern.match(chosenFilter);
    return match.hasMatch() ? path + QLatin1Char('.') + match.captured(1) : path;
}

} // namespace common
