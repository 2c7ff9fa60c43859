#pragma once

#include <QString>

// The text rules of coefficient validation, free of the window.
namespace solver {

// "Texto numérico N no válido. ..." for the box at index 0..3.
QString invalidCoefficientMessage(int boxIndex);

} // namespace solver
