/*
 * Sorts the window's state at exit into values to store regardless and option values to store only
 * where none exists yet.
 */
#include "settings/exit_values.h"

namespace settings {

ExitValues exitValues(const ExitState &now, const OptionStates &known)
{
    static const settings::Key *const coefficientKeys[] = {&settings::Val1, &settings::Val2,
                                                           &settings::Val3, &settings::Val4};
    ExitValues out;
    auto put = [&out](const settings::Key &key, const QString &text) {
        out.values.emplace_back(QString::fromLatin1(key.name), text);
    };
    // A missing edge goes in neither list, so the stored one stays.
    if (now.left)
        put(settings::Left, *now.left);
    if (now.top)
        put(settings::Top, *now.top);
    for (std::size_t i = 0; i < now.coefficients.size(); ++i)
        put(*coefficientKeys[i], now.coefficients[i]);
    for (std::size_t i = 0; i < optionKeys.size(); ++i) {
        const QString text = settings::switchText(now.options[i]);
        // Known on and now off puts "0" in values; on both times puts "1" in ifAbsent.
        if (now.options[i] != known[i])
            put(*optionKeys[i], text);
        else
            out.ifAbsent.emplace_back(QString::fromLatin1(optionKeys[i]->name), text);
    }
    return out;
}

} // namespace settings
