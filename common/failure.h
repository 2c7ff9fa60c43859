#pragma once

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace common {

// The failure numbers the error dispatchers compare. Any other failure of the platform
// carries its own number and description.
enum FailureNumber : int {
    NoFailure = 0,
    InvalidArgument = 5,
    Overflow = 6,
    DivisionByZero = 11,
    TypeMismatch = 13,
    FileNotFound = 53,
    PathNotFound = 76,
    NoSuchProperty = 438,
};

// A failure raised by a step of a command. Commands trap it at their own level and hand it
// to their dispatcher; arithmetic that leaves the double range throws it, so a whole step is
// abandoned at the first bad operation, as the skip rules need.
class Failure : public std::exception
{
public:
    Failure(int number, QString description);
    explicit Failure(FailureNumber number);

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override;

    static QString standardDescription(int number);

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// Runs a step and gives back the failure it ended with; nothing when it returned. Any other
// exception passes through.
template <typename Step>
std::optional<Failure> attempt(Step &&step)
{
    try {
        std::forward<Step>(step)();
    } catch (const Failure &failure) {
        return failure;
    }
    return std::nullopt;
}

// Double arithmetic that fails the way the solver expects: a result beyond the double range
// and 0/0 are overflows, any other x/0 a division by zero.
double add(double a, double b);
double sub(double a, double b);
double mul(double a, double b);
double div(double a, double b);

// The nearest whole number, halves to the even neighbour, as std::nearbyint gives it in the
// default rounding mode, which the program never leaves; infinities and NaN pass unchanged.
// Below 2^52 in magnitude, adding and taking away 2^52 leaves the rounding to the processor
// itself: done here, the start-up's few placements call into no page of the maths library.
inline double roundHalfEven(double value)
{
    constexpr double wholeFrom = 4503599627370496.0; // 2^52: every double beyond is whole
    if (!(std::fabs(value) < wholeFrom))
        return value;
    const double rounded = value < 0 ? (value - wholeFrom) + wholeFrom
                                     : (value + wholeFrom) - wholeFrom;
    return std::copysign(rounded, value); // -0.4 gives -0, as nearbyint has it
}

// Nearest integer, halves to the even neighbour; out of range is an overflow.
qint16 toInt16(double value);
qint32 toInt32(double value);

// Remainder of truncating division, carrying the dividend's sign; by 0 a division by zero.
qint32 remainder(qint32 a, qint32 b);

} // namespace common
