#pragma once

// The promise of the settings store for any file at all: what it reads survives a save, or
// the file is set aside whole before the save writes over it. Shared by the settings test
// (generated files) and the settings fuzz target (any bytes).

#include "settings/keys.h"
#include "settings/store.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace roundtrip {

// Distinguishes "nothing stored" from any text a file can hold.
inline const QString &absent()
{
    static const QString text = QStringLiteral("\x01<absent>");
    return text;
}

inline bool inOurSection(const QString &name)
{
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    return slash > 0
           && name.left(slash).compare(QLatin1String(settings::sectionName), Qt::CaseInsensitive)
                  == 0;
}

// Qt reads a list whose first item starts with "@" as a list of variants, and the same items
// written back as a list of texts: the same value for anybody who reads it.
inline bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a == b)
        return true;
    const auto isList = [](const QVariant &v) {
        return v.metaType().id() == QMetaType::QStringList
               || v.metaType().id() == QMetaType::QVariantList;
    };
    return isList(a) && isList(b) && a.toStringList() == b.toStringList();
}

// Puts `file` at `path`, reads it through a store, saves one value as the exit command does,
// and reads it again. Empty when the promise held, else what broke it.
inline QString firstBreak(const QString &path, const QByteArray &file)
{
    for (const QString &leftover : {path, path + QStringLiteral(".corrupt")})
        QFile::remove(leftover);
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            return QStringLiteral("cannot put the file in place");
    }

    // What Qt itself reads, outside the section the store reads by key.
    std::vector<std::pair<QString, QVariant>> foreign;
    QStringList ourKeys;
    for (const settings::Key &key : settings::allKeys)
        ourKeys << QString::fromLatin1(key.name);
    {
        const QSettings qt(path, QSettings::IniFormat);
        const QStringList names = qt.allKeys();
        for (const QString &name : names) {
            if (inOurSection(name))
                ourKeys << name.mid(name.indexOf(QLatin1Char('/')) + 1);
            else if (!name.isEmpty())
                foreign.emplace_back(name, qt.value(name));
        }
    }

    settings::Store store(path);
    QStringList before;
    for (const QString &key : std::as_const(ourKeys))
        before << store.read(key, absent());

    const QString saved = QStringLiteral("7");
    if (!store.write(QStringLiteral("val1"), saved))
        return QStringLiteral("the save failed: ") + store.failureReason();

    const settings::Store next(path);
    if (next.read(QStringLiteral("val1"), absent()) != saved)
        return QStringLiteral("the saved value does not read back");

    if (!store.setAsidePath().isEmpty()) {
        QFile aside(store.setAsidePath());
        if (!aside.open(QIODevice::ReadOnly) || aside.readAll() != file)
            return QStringLiteral("the file set aside is not the file that was there");
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (before.at(i) != absent())
                return QStringLiteral("a damaged file gave a value for ") + ourKeys.at(i);
        }
        return QString();
    }

    for (qsizetype i = 0; i < ourKeys.size(); ++i) {
        if (ourKeys.at(i).compare(QLatin1String("val1"), Qt::CaseInsensitive) == 0)
            continue;
        const QString after = next.read(ourKeys.at(i), absent());
        if (after != before.at(i))
            return QStringLiteral("%1 was \"%2\" and is \"%3\" after the save")
                .arg(ourKeys.at(i), before.at(i), after);
    }
    const QSettings qt(path, QSettings::IniFormat);
    for (const auto &[name, value] : foreign) {
        if (!sameValue(qt.value(name), value))
            return QStringLiteral("%1 outside the section changed").arg(name);
    }
    return QString();
}

} // namespace roundtrip
