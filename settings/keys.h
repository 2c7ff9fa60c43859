#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace settings {

class Store;

// The one section that holds every value.
inline constexpr const char *sectionName = "Valors";

// A stored value: its name as the program spells it and its default. A null default is
// computed at start-up from the screen or the platform.
struct Key
{
    const char *name;
    const char *fallback;
};

inline constexpr Key Left{"lft", nullptr}; // half the screen width, in twips
inline constexpr Key Top{"tp", nullptr};   // half the screen height, in twips
inline constexpr Key Val1{"val1", "1"};
inline constexpr Key Val2{"val2", "1"};
inline constexpr Key Val3{"val3", "0"};
inline constexpr Key Val4{"val4", "0"};
inline constexpr Key OnTop{"ontop", "1"};
inline constexpr Key Sieg{"sieg", "1"};
inline constexpr Key Nota{"nota", "0"};
inline constexpr Key Simpli{"simpli", "1"};
inline constexpr Key SimpliReal{"simplireal", "1"};
inline constexpr Key Avan{"avan", "0"};
inline constexpr Key Adreca{"adreca", nullptr}; // the command line of the calculator
inline constexpr Key Elev{"Elev", "3"};

// Every stored value; reads and writes use these spellings.
inline constexpr Key allKeys[] = {
    Left, Top, Val1, Val2, Val3, Val4, OnTop, Sieg, Nota, Simpli, SimpliReal, Avan, Adreca, Elev,
};

// The program's spelling of a key given in any letter case; an unknown key as given.
QString canonicalKeyName(const QString &key);

// The stored text, else the key's default, else (for a computed default) the one given.
QString read(const Store &store, const Key &key, const QString &computedFallback = {});
bool write(Store &store, const Key &key, const QString &text);

// A switch is stored as "1" or "0". It is read as a whole number under the regional settings
// (nearest, halves to even, 16 bits) and is on when that number is 1: "2" is off. A text
// that does not read as such a number ("x", an empty text, 1E9) gives the key's default.
bool switchIsOn(const QString &text, const Key &key, const QLocale &locale);
bool readSwitch(const Store &store, const Key &key, const QLocale &locale);
QString switchText(bool on);

// A window edge in twips, stored as the regional text of a single-precision number and read
// back as a 16-bit integer (nearest, halves to even). No value when the text does not read
// so: an edge beyond 32767 twips, or a hand-edited text.
std::optional<qint16> edgeFrom(const QString &text, const QLocale &locale);
std::optional<qint16> readEdge(const Store &store, const Key &key, const QLocale &locale);
QString edgeText(int twips, const QLocale &locale);

} // namespace settings
