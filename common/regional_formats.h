#pragma once

#include <QLocale>
#include <QString>

namespace common {

// The regional short time format with seconds added where it has none ("H:mm" -> "H:mm:ss").
inline QString timeWithSecondsFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const int minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return format;
}

// The regional short date with two-digit day and month and a four-digit year, the way desktop
// date settings usually write it (09/09/2003), whatever abbreviations the locale data uses:
// a lone d becomes dd, a lone M becomes MM, and yy standing alone becomes yyyy. (A plain scan
// rather than regular expressions: the clock panel asks for it at start-up and every second.)
inline QString shortDateFormat(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString widened;
    widened.reserve(format.size() + 4);
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (run == 1 && c == QLatin1Char('d'))
            widened += QLatin1String("dd");
        else if (run == 1 && c == QLatin1Char('M'))
            widened += QLatin1String("MM");
        else if (run == 2 && c == QLatin1Char('y'))
            widened += QLatin1String("yyyy");
        else
            widened += format.mid(i, run);
        i += run;
    }
    return widened;
}

} // namespace common
