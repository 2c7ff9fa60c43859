/*
 * Converts between the texts a Store keeps and the switches and window edges the program uses.
 * Both kinds are read through one locale-dependent conversion to 16 bits; when it fails, a switch
 * takes its default and an edge has no value. Edges must be written and read under the same
 * locale.
 */
#include "settings/keys.h"

#include "common/failure.h"
#include "entry/numeric_text.h"
#include "settings/store.h"

namespace settings {

QString canonicalKeyName(const QString &key)
{
    for (const Key &known : allKeys) {
        if (key.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(known.name);
    }
    return key;
}

QString read(const Store &store, const Key &key, const QString &computedFallback)
{
    const QString fallback = key.fallback ? QString::fromLatin1(key.fallback) : computedFallback;
    return store.read(QString::fromLatin1(key.name), fallback);
}

bool write(Store &store, const Key &key, const QString &text)
{
    return store.write(QString::fromLatin1(key.name), text);
}

namespace {

std::optional<qint16> wholeNumber(const QString &text, const QLocale &locale)
{
    if (!entry::IsNumericText(text, locale))
        return std::nullopt;
    try {
        return common::toInt16(entry::TextToNumber(text, locale));
    } catch (const common::Failure &) {
        return std::nullopt; // beyond 16 bits
    }
}

} // namespace

bool switchIsOn(const QString &text, const Key &key, const QLocale &locale)
{
    if (const std::optional<qint16> number = wholeNumber(text, locale))
        return *number == 1;
    // Reached only when no number could be read: "x" gives on for OnTop (default "1") and off for
    // Nota ("0"). A key with a null default gives off.
    return key.fallback && QLatin1String(key.fallback) == QLatin1String("1");
}

bool readSwitch(const Store &store, const Key &key, const QLocale &locale)
{
    return switchIsOn(read(store, key), key, locale);
}

QString switchText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

std::optional<qint16> edgeFrom(const QString &text, const QLocale &locale)
{
    return wholeNumber(text, locale);
}

std::optional<qint16> readEdge(const Store &store, const Key &key, const QLocale &locale)
{
    const QString text = read(store, key);
    // Left and Top have no fixed default and none is passed here, so a missing entry arrives as a
    // null text.
    if (text.isNull())
        return std::nullopt;
    return edgeFrom(text, locale);
}

QString edgeText(int twips, const QLocale &locale)
{
    // Nothing is range-checked here: 40000 is written, but edgeFrom then gives no value for it.
    return entry::NumberToText(static_cast<double>(static_cast<float>(twips)), locale);
}

} // namespace settings
