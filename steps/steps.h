#pragma once

#include "solver/solve_record.h"

#include <QLocale>
#include <QString>

#include <vector>

// The way from the equation to its solutions, written once as a small tree of math and
// words and then set three ways: plain text (the clipboard, the command line), rich text
// (the steps window, the PDF) and a LaTeX fragment for amsmath. Every number is a text the
// main window shows, or one of the exact forms the solver worked out for the steps
// (SolveRecord::stepForms), whole or rounded. '=' joins only expressions of the same value;
// '≈' stands beside a rounded text, and a rounded step is written only where it stays close
// to the value it stands for. Number texts keep the program's form in the tree (a hyphen, E
// before the power of ten); each setting writes them with the true minus sign and ·10ⁿ.
namespace pasos {

struct Node
{
    enum class Kind {
        Number,   // a number text, shown as it is
        Symbol,   // a letter standing for a value: X, a, b, D
        Sign,     // a leading minus: -b
        Operator, // + - ± · = ≈ > < and the pair separator
        Words,    // prose inside a line
        Fraction, // first over second
        Root,     // square root of first
        Power,    // first raised to text
        Index,    // first with the subscript text
        Group,    // first in parentheses
        Imaginary // the unit i
    };
    Kind kind = Kind::Words;
    QString text;
    std::vector<Node> first;
    std::vector<Node> second;
};

using Math = std::vector<Node>;

struct Step
{
    QString title;
    std::vector<Math> lines;
};

// The steps of one completed calculation; `locale` writes the values that are not box texts.
std::vector<Step> BuildSteps(const solver::SolveRecord &run, const QLocale &locale);

QString PlainSteps(const std::vector<Step> &steps);
// A rich-text body (no <html> wrapper) that QTextDocument lays out: fractions with a bar,
// radicals with an overline, superscripts and subscripts.
QString HtmlSteps(const std::vector<Step> &steps);
// An amsmath fragment: an enumerate of the steps, each line an align* of one relation a row
// (long sides broken before a + or −) or, where it is words, a paragraph with inline math.
QString LatexSteps(const std::vector<Step> &steps);

// One line of the steps, plain (also what a screen reader is given for a line).
QString PlainMath(const Math &math);

} // namespace pasos
