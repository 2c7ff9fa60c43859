#include "commands/calculator_link.h"

#include "common/failure.h"
#include "entry/numeric_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tools {

namespace {

// The file that would run, or a failure saying why none would. Anything that cannot be run
// counts as "file not found", so the user is asked for another location instead of being
// left with a stored location that fails the same way at every start.
QString programFile(const QString &program)
{
    if (program.isEmpty())
        throw common::Failure(common::FileNotFound);
    if (!program.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            throw common::Failure(common::FileNotFound);
        return found;
    }
    const QFileInfo info(program);
    if (!QFileInfo(info.absolutePath()).isDir())
        throw common::Failure(common::PathNotFound);
    if (!info.exists())
        throw common::Failure(common::FileNotFound);
    if (info.isDir() || !info.isExecutable())
        throw common::Failure(common::FileNotFound,
                              QStringLiteral("El archivo no es un programa ejecutable"));
    return info.absoluteFilePath();
}

} // namespace

qint64 startCommandLine(const QString &commandLine)
{
    const QStringList words = QProcess::splitCommand(commandLine);
    const QString program = programFile(words.isEmpty() ? QString() : words.first());

    QProcess process;
    process.setProgram(program);
    process.setArguments(words.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        throw common::Failure(common::FileNotFound, process.errorString());
    return pid;
}

QString commandLineFor(const QString &path)
{
    const QString quote = QStringLiteral("\"");
    QString escaped = path;
    escaped.replace(quote, quote + quote + quote);
    return quote + escaped + quote;
}

CalculatorKeys keysForValue(const QString &value, const QString &selectedText, int wholeLength,
                            const QLocale &locale)
{
    CalculatorKeys result;
    // The extra minus key stands for a negative value selected whole, the state in which a
    // box receives the focus. The selection is compared with 0 only when it reads as a
    // number: an empty or partial selection then simply sends no extra key, instead of
    // failing with a type mismatch after the first key has already been typed.
    const bool negativeSelection =
        entry::IsNumericText(selectedText, locale) && entry::TextToNumber(selectedText, locale) < 0;
    for (int i = 1; i <= value.size(); ++i) {
        const QChar c = value.at(i - 1);
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            result.exponentStop = true;
            return result;
        }
        if (c == QLatin1Char('-'))
            result.keys << QStringLiteral("{-}");
        else if (c != QLatin1Char('+'))
            result.keys << QString(c);
        if (negativeSelection && i == wholeLength)
            result.keys << QStringLiteral("{-}");
    }
    return result;
}

QStringList splitKeyNotation(const QString &keys)
{
    QStringList split;
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i) == QLatin1Char('{')) {
            const int close = keys.indexOf(QLatin1Char('}'), i + 2);
            if (close > i) {
                const QString name = keys.mid(i + 1, close - i - 1);
                split << (name == QLatin1String("-") ? name : keys.mid(i, close - i + 1));
                i = close;
                continue;
            }
        }
        split << QString(keys.at(i));
    }
    return split;
}

} // namespace tools
