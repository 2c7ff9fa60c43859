#include "settings/store.h"

#include <QSettings>
#include <QStandardPaths>

namespace settings {

QString Store::userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Cdx.conf");
}

Store::Store(QString filePath) : m_filePath(std::move(filePath)) {}

QString Store::read(const QString &key, const QString &fallback) const
{
    QSettings s(m_filePath, QSettings::IniFormat);
    return s.value(QStringLiteral("Valors/") + key, fallback).toString();
}

void Store::write(const QString &key, const QString &text)
{
    QSettings s(m_filePath, QSettings::IniFormat);
    s.setValue(QStringLiteral("Valors/") + key, text);
}

} // namespace settings
