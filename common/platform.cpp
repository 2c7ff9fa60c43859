#include "common/platform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace common {

QString GetWindowsDir()
{
    return QString();
}

QString defaultCalculatorCommand()
{
    return GetWindowsDir() + QStringLiteral("\\System32\\calc.exe");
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

} // namespace common
