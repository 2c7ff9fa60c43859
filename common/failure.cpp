#include "common/failure.h"

#include <cmath>
#include <limits>

namespace common {

Failure::Failure(int number, QString description)
    : m_number(number), m_description(std::move(description))
{
    m_what = m_description.toUtf8();
}

Failure::Failure(FailureNumber number) : Failure(number, standardDescription(number)) {}

const char *Failure::what() const noexcept { return m_what.constData(); }

QString Failure::standardDescription(int number)
{
    switch (number) {
    case InvalidArgument: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case Overflow: return QStringLiteral("Desbordamiento");
    case DivisionByZero: return QStringLiteral("División por cero");
    case TypeMismatch: return QStringLiteral("No coinciden los tipos");
    case FileNotFound: return QStringLiteral("No se ha encontrado el archivo");
    case PathNotFound: return QStringLiteral("No se ha encontrado la ruta de acceso");
    case NoSuchProperty: return QStringLiteral("El objeto no admite esta propiedad o método");
    default: return QStringLiteral("Error definido por la aplicación o por el objeto");
    }
}

namespace {

// Only a result that left the range counts: an operand that is already infinite or NaN
// was not produced here and passes through unchanged.
double checked(double result, double a, double b)
{
    if (!std::isfinite(result) && std::isfinite(a) && std::isfinite(b))
        throw Failure(Overflow);
    return result;
}

template <typename Int>
Int toInteger(double value)
{
    const double rounded = roundHalfEven(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min())
          && rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        throw Failure(Overflow);
    return static_cast<Int>(rounded);
}

} // namespace

double add(double a, double b) { return checked(a + b, a, b); }

double sub(double a, double b) { return checked(a - b, a, b); }

double mul(double a, double b) { return checked(a * b, a, b); }

double div(double a, double b)
{
    if (b == 0)
        throw Failure(a == 0 ? Overflow : DivisionByZero);
    return checked(a / b, a, b);
}

qint16 toInt16(double value) { return toInteger<qint16>(value); }

qint32 toInt32(double value) { return toInteger<qint32>(value); }

qint32 remainder(qint32 a, qint32 b)
{
    if (b == 0)
        throw Failure(DivisionByZero);
    // The quotient of the smallest value by -1 does not fit, which makes % undefined there;
    // the remainder itself is 0 as for any other division by -1.
    if (b == -1)
        return 0;
    return a % b;
}

} // namespace common
