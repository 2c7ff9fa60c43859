#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// The number text rules shared by the whole program. Every function takes the locale it
// works under; none reads the system locale itself, so tests can run any locale side by side.
namespace entry {

struct Separators
{
    QString decimal; // the regional decimal separator
    QString foreign; // "," when the regional one is ".", otherwise "."
};

Separators deriveSeparators(const QLocale &locale);

// The message for a second decimal separator in a box.
QString composePasteSeparatorMessage(const QString &decimalSeparator);

// True when the whole text reads as a finite double under the locale: optional sign,
// digits with at most one decimal separator (at least one digit), optional exponent
// (E or e, optional sign, digits). The locale's grouping symbol is accepted between digits
// of the integer part, as the regional settings read it: with a digit on each side, group
// sizes unchecked, so under a point grouping "1.5" is fifteen. No blanks, no other forms.
// A magnitude below the smallest double reads as 0; one beyond the largest is not numeric.
bool IsNumericText(QStringView text, const QLocale &locale);

// The digits of a text as the entry rules read it, in the C form "-1000.5e3": grouping
// dropped, the regional separator written ".", the exponent letter "e". Nothing when the text
// is not a number by those rules; the range is not checked. The solver reads exact decimal
// values from it, so both read the same texts the same way.
std::optional<std::string> CNumberText(QStringView text, const QLocale &locale);

// True when the text is a number other than 0 whose magnitude lies below the smallest double,
// so that it reads as 0 (1E-400): a value the program cannot hold.
bool UnderflowsToZero(QStringView text, const QLocale &locale);

// The value of a numeric text. A text that is not numeric (the empty text included) throws
// common::Failure(TypeMismatch).
double TextToNumber(QStringView text, const QLocale &locale);

// Either separator, comma or point, stands for the regional one, never for digit grouping:
// for a number typed where the program takes both (the command line, as either separator key
// types the regional one in the boxes) or asks for the comma whatever the region says (the
// power command's exponent), where grouping would read 0,5 as 5 under a point.
QString RegionalNumber(QString text, const QLocale &locale);

// 15 significant digits, trailing zeros dropped, regional separator, no grouping, exponent
// form as printf's %.15G writes it (1E+20, 1,5E-05); a negative zero is "0". At the very top
// of the range the last digit is cut rather than rounded up, so the text always reads back.
QString NumberToText(double value, const QLocale &locale);

// The named format "Scientific": 1,23E+03, -3,00E+00, 0,00E+00 (and 1,79E+308 for the
// largest double, which rounded up would not read back). The digits are rounded from the 15
// that NumberToText writes, a half away from zero: 1,125 gives 1,13E+00.
QString ScientificText(double value, const QLocale &locale);

// The pattern "################0.0##############": 1,5; 2,0; 0,0 for 1E-20 and for -1E-20.
QString FixedPatternText(double value, const QLocale &locale);

} // namespace entry
