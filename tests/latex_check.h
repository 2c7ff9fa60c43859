/*
 * Scans a fragment once from left to right and stops at the first problem, so the text returned
 * names one fault even when there are several. Counters and a stack carry the nesting state from
 * character to character; a closer that comes too soon is caught where it stands, and openers left
 * over are caught after the scan. The state is local to a call, and the tables kept between calls
 * are constant.
 */
#pragma once

// A syntax check of the LaTeX fragments the program writes, beside the compile of
// test_steps_latex: balanced braces, \left/\right pairs and environments, only the commands
// amsmath and the fragment's enumerate know, line breaks and alignment marks only inside
// align*, items only inside enumerate, inline math only between \( and \), and nothing but
// ASCII in math outside \text{...}. Returns an empty text when the fragment passes, else what
// is wrong.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// An empty result means success, so callers test for emptiness. The index i is left on the last
// character each branch consumed, and the loop's own ++i then steps past it.
inline QString latexProblems(const QString &fragment)
{
    // Names match whole and case-sensitively. A command newly written into fragments must be added
    // here, or each fragment using it outside \text{...} is refused.
    static const QStringList known{"begin",          "end",
                                   "item",           "frac",
                                   "sqrt",           "text",
                                   "cdot",           "pm",
                                   "approx",         "left",
                                   "right",          "mathrm",
                                   "textbackslash",  "textasciitilde",
                                   "textasciicircum", "quad",
                                   "qquad",          "bigl",
                                   "bigr"};
    static const QStringList environments{"enumerate", "align*"};
    bool inlineMath = false;
    // The innermost environment is last, and only that one decides whether a line break, an item
    // or an alignment mark is allowed.
    QStringList envStack;
    // Counts plain group braces only: escaped ones, those of \text and those around an environment
    // name are consumed before they reach this count.
    int braces = 0;
    int leftRight = 0;
    QString body;
    // Comment lines are dropped whole, but only when % is their first character; after an indent
    // it is refused below as an unescaped special character.
    for (const QString &line : fragment.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('%')))
            body += line + QLatin1Char('\n');
    }
    for (int i = 0; i < body.size(); ++i) {
        const QChar ch = body.at(i);
        if (ch == QLatin1Char('\\')) {
            if (i + 1 >= body.size())
                return QStringLiteral("a lone backslash at the end");
            const QChar next = body.at(i + 1);
            if (next == QLatin1Char('\\')) {
                if (envStack.isEmpty() || envStack.last() != QLatin1String("align*"))
                    return QStringLiteral("a line break outside align*");
                // Takes the second backslash too, which would otherwise be read as the start of a
                // command.
                ++i;
                continue;
            }
            if (next == QLatin1Char('(') || next == QLatin1Char(')')) {
                const bool opening = next == QLatin1Char('(');
                // Equal values mean either \( while math is already open or \) while none is.
                if (opening == inlineMath)
                    return QStringLiteral("unpaired \\( or \\)");
                if (opening && !envStack.isEmpty() && envStack.last() == QLatin1String("align*"))
                    return QStringLiteral("inline math inside align*");
                inlineMath = opening;
                ++i;
                continue;
            }
            if (!next.isLetter()) {
                if (!QStringLiteral("{}#$%&_ ,").contains(next))
                    return QStringLiteral("unknown control symbol \\%1").arg(next);
                ++i;
                continue;
            }
            // For \frac{1}{2} at i = 0, j stops at 5, the name is the four letters from 1, and i
            // becomes 4, so the scan resumes at the brace.
            int j = i + 1;
            while (j < body.size() && body.at(j).isLetter())
                ++j;
            const QString name = body.mid(i + 1, j - i - 1);
            if (!known.contains(name))
                return QStringLiteral("unknown command \\%1").arg(name);
            if (name == QLatin1String("begin") || name == QLatin1String("end")) {
                // Anchored, so the argument must follow the name directly. The match includes both
                // braces: {align*} moves j on by 8.
                static const QRegularExpression arg(QStringLiteral("^\\{([a-z*]+)\\}"));
                const auto m = arg.match(body.mid(j));
                if (!m.hasMatch() || !environments.contains(m.captured(1)))
                    return QStringLiteral("unknown environment after \\%1").arg(name);
                if (name == QLatin1String("begin")) {
                    envStack << m.captured(1);
                } else {
                    // Environments must close in reverse order of opening; the emptiness test
                    // comes first because takeLast needs an element.
                    if (envStack.isEmpty() || envStack.takeLast() != m.captured(1))
                        return QStringLiteral("\\end{%1} without its \\begin").arg(m.captured(1));
                }
                j += m.capturedLength();
            } else if (name == QLatin1String("item")) {
                if (envStack.isEmpty() || envStack.last() != QLatin1String("enumerate"))
                    return QStringLiteral("\\item outside enumerate");
            } else if (name == QLatin1String("left")) {
                ++leftRight;
            } else if (name == QLatin1String("right")) {
                if (--leftRight < 0)
                    return QStringLiteral("\\right without \\left");
            } else if (name == QLatin1String("text")) {
                // Skip the words: they may hold any letter, but their braces must pair.
                if (j >= body.size() || body.at(j) != QLatin1Char('{'))
                    return QStringLiteral("\\text without its argument");
                // Starts on the opening brace, so depth is 1 after the first step, and {a{b}c}
                // goes 1, 2, 1, 0. A backslash hides the character after it, so \} leaves the
                // depth alone.
                int depth = 0;
                int k = j;
                for (; k < body.size(); ++k) {
                    if (body.at(k) == QLatin1Char('\\')) {
                        ++k;
                        continue;
                    }
                    if (QStringLiteral("#$%&_~^").contains(body.at(k)))
                        return QStringLiteral("unescaped %1 in \\text").arg(body.at(k));
                    if (body.at(k) == QLatin1Char('{'))
                        ++depth;
                    else if (body.at(k) == QLatin1Char('}') && --depth == 0)
                        break;
                }
                if (depth != 0)
                    return QStringLiteral("\\text with unbalanced braces");
                // Resumes after the closing brace, which keeps accented words away from the ASCII
                // test for math.
                j = k + 1;
            }
            i = j - 1;
            continue;
        }
        const bool aligned = !envStack.isEmpty() && envStack.last() == QLatin1String("align*");
        const bool math = aligned || inlineMath;
        const bool script = ch == QLatin1Char('^') || ch == QLatin1Char('_');
        // The order matters: & inside align* is accepted before the special characters are
        // refused, and a script reaches the last test only in math, where x^{2} passes and x^2
        // does not.
        if (ch == QLatin1Char('{'))
            ++braces;
        else if (ch == QLatin1Char('}') && --braces < 0)
            return QStringLiteral("a closing brace without its opening one");
        else if (ch == QLatin1Char('&') && aligned)
            continue;
        else if (QStringLiteral("#$%&~").contains(ch) || (script && !math))
            return QStringLiteral("unescaped special character %1").arg(ch);
        else if (math && ch.unicode() > 127)
            return QStringLiteral("non-ASCII character %1 in math").arg(ch);
        else if (script && (i + 1 >= body.size() || body.at(i + 1) != QLatin1Char('{')))
            return QStringLiteral("%1 without braces").arg(ch);
    }
    // Early closers have already returned, so a count other than zero here means groups left open.
    if (braces != 0)
        return QStringLiteral("unbalanced braces");
    if (leftRight != 0)
        return QStringLiteral("unbalanced \\left/\\right");
    if (!envStack.isEmpty())
        return QStringLiteral("unclosed environment %1").arg(envStack.last());
    if (inlineMath)
        return QStringLiteral("inline math left open");
    return QString();
}
