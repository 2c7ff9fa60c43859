#pragma once

#include "settings/keys.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace settings {

// The six remembered options, in the order start-up switches them on.
inline constexpr std::array<const settings::Key *, 6> optionKeys = {
    &OnTop,  &Sieg,       &Nota,
    &Simpli, &SimpliReal, &Avan,
};

using OptionStates = std::array<bool, 6>;

// What the exit command knows of the window.
struct ExitState
{
    std::optional<QString> left; // none while the window is minimised
    std::optional<QString> top;
    std::array<QString, 4> coefficients;
    OptionStates options{}; // as optionKeys orders them
};

// What the exit command stores, as fresh values over whatever the file holds now.
struct ExitValues
{
    // Written in any case: the place, the four coefficients, and the options whose state
    // differs from the one this copy read at start-up or stored since.
    std::vector<std::pair<QString, QString>> values;
    // The other options, written only where the file holds nothing for them yet: an option
    // another running copy changed meanwhile is thus kept, unless this copy changed it too.
    std::vector<std::pair<QString, QString>> ifAbsent;
};

ExitValues exitValues(const ExitState &now, const OptionStates &known);

} // namespace settings
