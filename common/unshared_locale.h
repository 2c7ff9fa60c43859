#pragma once

#include <QLocale>

namespace common {

// A locale equal to `locale` whose data is its own. Every handle on a locale counts itself in
// data its copies share, and the C locale's is one for the whole process: threads that copy
// and compare locales by the million keep writing to one cache line. Changing an option, even
// to the value it has, gives the handle a private copy.
inline QLocale UnsharedLocale(const QLocale &locale)
{
    QLocale own = locale;
    own.setNumberOptions(locale.numberOptions());
    return own;
}

} // namespace common
