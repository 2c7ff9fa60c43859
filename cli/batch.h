#pragma once

#include "cli/command_line.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// `cuadrix --lote`: one equation per input line, four coefficients or an equation as typed,
// solved on every processor and written in input order, one record per line read.
namespace cli {

struct BatchSettings
{
    SolveSettings solve;
    Format format = Format::Tsv;
    int threads = 0; // 0: one per processor the process may run on
};

// The record of input line `number` (counted from 1), its newline included; empty for a
// line that is skipped (blank, or a comment starting with "#"). `status` gets the line's:
// 0 solved, 1 the run failed, 2 the line could not be read; a skipped line leaves it alone.
QByteArray BatchRecord(qint64 number, QByteArrayView line, const BatchSettings &settings,
                       int &status);

// Reads `input` ("-": standard input) to its end, writing every record to standard output.
// Returns the exit status: 0 every line solved, 1 some run failed or the output could not be
// written, 2 some line could not be read (or the input itself).
int RunBatch(const QString &input, const BatchSettings &settings);

// The processors this process may run on.
int AvailableProcessors();

} // namespace cli
