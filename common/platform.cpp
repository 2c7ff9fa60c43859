#include "common/platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>

#include <memory>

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

bool installSpanishQtTranslations()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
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
