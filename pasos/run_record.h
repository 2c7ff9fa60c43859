#pragma once

#include <QString>

#include <array>

// What the steps, the graph and the command line read of one completed calculation: the
// texts the main window's boxes hold and correctly rounded values of the quantities in
// between. Filled by the solver; nothing here computes.
namespace pasos {

enum class RootKind { TwoReal, Double, Complex };

struct RunRecord
{
    std::array<QString, 4> typed;       // the four coefficient texts as validation left them
    bool dMoved = false;                // d was moved to the left-hand side
    std::array<QString, 4> afterMove;   // the boxes right after that
    bool negated = false;               // the equation was multiplied by -1
    std::array<QString, 4> finalBoxes;  // the boxes after the run: a, b, c, 0

    // The result columns, row 0 and row 1.
    std::array<QString, 2> decimal;     // Text2, Text3
    std::array<QString, 2> fractionNum; // Lblarri
    std::array<QString, 2> fractionDen; // Lblaba
    std::array<QString, 2> exactNum;    // Lblarri2
    std::array<QString, 2> exactDen;    // lbl2

    RootKind kind = RootKind::TwoReal;
    bool rootDExact = false; // sqrt(D) is rational

    double a = 0, b = 0, c = 0, d = 0;
    double bSquared = 0, fourAC = 0, D = 0, rootD = 0; // rootD: sqrt(|D|)
    double minusB = 0, twoA = 0;
    std::array<double, 2> roots{};      // real roots
    double re = 0, im = 0;              // complex roots re +- i im (im > 0)
    double sum = 0, product = 0;
    double vertexX = 0, vertexY = 0;
};

} // namespace pasos
