#include "common/failure.h"

namespace common {

Failure::Failure(int number, QString description)
    : m_number(number), m_description(std::move(description))
{
    m_what = m_description.toUtf8();
}

Failure::Failure(FailureNumber number) : Failure(number, standardDescription(number)) {}

const char *Failure::what() const noexcept
{
    return m_what.constData();
}

} // namespace common
