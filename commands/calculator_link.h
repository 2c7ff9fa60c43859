#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tools {

// Starts the program of a command line on its own, outside this process's lifetime, and
// returns its process id. The line is split into program and arguments the way a shell
// would split words (double quotes keep spaces together), but no shell ever sees it: a
// stored text such as `"/bin/echo" ; rm -rf x` runs echo with four arguments and nothing
// else. A bare program name is looked up on PATH.
//
// Throws common::Failure: FileNotFound (53) for an empty line, a program that does not
// exist or that cannot be run; PathNotFound (76) when the program's folder does not exist.
qint64 startCommandLine(const QString &commandLine);

// The command line that runs the program at `path` and nothing else: the path within double
// quotes, each double quote inside it written three times, which is how the splitting above
// reads a quote that belongs to the word. Blanks, backslashes and any other character stand
// for themselves. QProcess::splitCommand of the result gives back exactly `path`.
QString commandLineFor(const QString &path);

// The keys that type a value into the calculator, in the keystroke notation: digits and
// the separator as themselves, "{-}" for the minus key.
struct CalculatorKeys
{
    QStringList keys;          // one entry per sending, in order
    bool exponentStop = false; // an exponent letter ended the value before its end
};

// `value` is what is sent (the selection, or the whole text when nothing is selected).
// `selectedText` and `wholeLength` (the length of the box's whole text) decide the extra
// minus key sent after a negative value that is selected whole.
CalculatorKeys keysForValue(const QString &value, const QString &selectedText, int wholeLength,
                            const QLocale &locale);

// A key sequence in the keystroke notation, one key per entry: "{-}" becomes "-", any
// other character stands for itself. Braces around any other name are kept as they are.
QStringList splitKeyNotation(const QString &keys);

} // namespace tools
