#pragma once

#include "common/failure.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The fraction and exact columns of a solve. Each numbered step of a branch is one unit for
// the calculate command's skip rule: a division by zero abandons that step alone; any other
// failure ends the branch and is handed to the command, with the fields as far as they got.
// The branches themselves work on exact values and run inside solver::Solve.
namespace solver {

// One field of the window the run writes after the coefficient boxes.
enum class Field {
    Label3, // the X term is removed: caption empty, Text1(1) disabled (text unused)
    Text2,
    Text3,
    Lblarri,      // fraction column numerators, index 0 or 1
    Lblaba,       // fraction column denominators
    Lblarri2,     // exact column numerators
    lbl2,         // exact column denominators
    lblpantalla1, // the cover of the fraction column is hidden (text unused)
    Lblpantalla2, // the cover of exact row `index` is hidden (text unused)
};

struct FieldWrite
{
    Field field;
    int index = 0; // 0 or 1 for the arrays of two
    QString text;  // for a text field, its new text
};

// The display boxes a branch writes. They all start empty, so an empty text is also what a
// field shows when its step did not run.
struct ResultFields
{
    std::array<QString, 2> lblarri;                     // fraction column numerators
    std::array<QString, 2> lblaba;                      // fraction column denominators
    std::array<QString, 2> lblarri2;                    // exact column numerators
    std::array<QString, 2> lbl2;                        // exact column denominators
    std::array<bool, 2> exactCoverHidden{false, false}; // Lblpantalla2(i) hidden
    QString text2;                                      // decimal column, complex branch only
    QString text3;
};

struct BranchResult
{
    ResultFields fields;                    // the fields as the branch left them
    std::vector<FieldWrite> writes;         // the same, write by write in the branch's order
    std::optional<common::Failure> failure; // the failure that ended the branch, if any
    int failedStep = 0;                     // the numbered step of the branch it ended at
};

} // namespace solver
