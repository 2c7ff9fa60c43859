#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// The text rules of coefficient validation, free of the window.
namespace solver {

// "Texto numérico N no válido. ..." for the box at index 0..3. The bounds it quotes are
// fixed text, written with commas whatever the regional separator.
QString invalidCoefficientMessage(int boxIndex);

// The shorthand a coefficient box may be left with, completed before the check: X² alone is
// 1·X², -X² is -1·X², a missing c or d is 0, and a removed X term (box 1 disabled) is 0.
// Gives the text the box must get, or nothing when its text stays.
std::optional<QString> CompletedCoefficient(int boxIndex, const QString &text, bool enabled);

// The four texts with their shorthand completed, box 1 read as disabled when the X term is
// removed.
std::array<QString, 4> CompletedCoefficients(std::array<QString, 4> texts, bool xTermPresent);

// The first of the four texts, in box order, that is not a number; nothing when all are.
std::optional<int> FirstInvalidCoefficient(const std::array<QString, 4> &texts,
                                           const QLocale &locale);

} // namespace solver
