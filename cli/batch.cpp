#include "cli/batch.h"

#include "cli/output.h"
#include "common/unshared_locale.h"
#include "equation/equation.h"
#include "solver/gmp_pool.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cli {

namespace {

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char ch : utf8) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(ch));
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

const char *const statusWords[] = {"ok", "fallo", "error"};

// The coefficient fields of a line: split at tabs when it has any (so that an empty field,
// which the window reads as 1 or 0, can be written), else at blanks. The count goes on past
// four, so that a line with too many is told apart.
int fieldsOf(const QString &line, std::array<QString, 4> &fields)
{
    const bool tabs = line.contains(u'\t');
    const QChar separator = tabs ? u'\t' : u' ';
    int count = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = line.indexOf(separator, start);
        const QStringView field = QStringView(line).mid(start, (end < 0 ? line.size() : end) - start);
        if (tabs || !field.isEmpty()) {
            if (count < 4)
                fields[count] = (tabs ? field.trimmed() : field).toString();
            ++count;
        }
        if (end < 0)
            return count;
        start = end + 1;
    }
}

} // namespace

QByteArray BatchRecord(qint64 number, QByteArrayView line, const BatchSettings &settings,
                       int &status)
{
    const QString text = QString::fromUtf8(line).trimmed();
    if (text.isEmpty() || text.startsWith(u'#'))
        return {};
    SolveSettings solve = settings.solve;
    solve.exactCoefficients = settings.format == Format::Json;
    // Nothing printed reads the exact values of the run itself.
    solve.exactTexts = false;
    Solved s = [&] {
        if (equation::LooksLikeEquation(text))
            return SolveEquation(text, solve);
        std::array<QString, 4> given;
        const int count = fieldsOf(text, given);
        if (count < 3 || count > 4) {
            Solved refused;
            refused.status = 2;
            refused.message = QStringLiteral("la línea necesita los coeficientes A B C y, si "
                                             "se quiere, D, o una ecuación");
            return refused;
        }
        return SolveCoefficients(given, solve);
    }();
    status = std::max(status, s.status);
    // A record is one line.
    s.message.replace(u'\n', u' ');
    s.advice.replace(u'\n', u' ');
    const bool solved = s.status == 0;
    QByteArray out;
    if (settings.format == Format::Tsv) {
        out += QByteArray::number(number);
        out += '\t';
        out += statusWords[s.status];
        if (solved) {
            // Joined first, so that the six columns take one conversion.
            QString columns;
            columns.reserve(160);
            for (const QString &column : SolutionColumns(*s.record)) {
                columns += u'\t';
                columns += column;
            }
            out += columns.toUtf8();
        } else {
            out += '\t';
            out += s.message.toUtf8();
            if (!s.advice.isEmpty()) {
                out += " ";
                out += s.advice.toUtf8();
            }
        }
        out += '\n';
        return out;
    }
    out += "{\"linea\":";
    out += QByteArray::number(number);
    out += ",\"estado\":\"";
    out += statusWords[s.status];
    out += '"';
    if (s.exactKnown) {
        out += ",\"coeficientes\":{";
        static const char *const names[] = {"\"a\":", ",\"b\":", ",\"c\":", ",\"d\":"};
        for (int k = 0; k < 4; ++k) {
            out += names[k];
            appendJsonString(out, s.exact[k]);
        }
        out += '}';
    }
    if (solved) {
        const std::array<QString, 6> columns = SolutionColumns(*s.record);
        out += ",\"soluciones\":[";
        for (int row = 0; row < 2; ++row) {
            out += row == 0 ? "{\"decimal\":" : ",{\"decimal\":";
            appendJsonString(out, columns[3 * row]);
            out += ",\"fraccion\":";
            appendJsonString(out, columns[3 * row + 1]);
            out += ",\"exacta\":";
            appendJsonString(out, columns[3 * row + 2]);
            out += '}';
        }
        out += ']';
    } else {
        out += ",\"mensaje\":";
        appendJsonString(out, s.message);
        if (!s.advice.isEmpty()) {
            out += ",\"consejo\":";
            appendJsonString(out, s.advice);
        }
    }
    out += "}\n";
    return out;
}

int AvailableProcessors()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

// A run of consecutive lines, solved by one worker and written as one piece.
struct Chunk
{
    qint64 firstLine = 0;
    std::string text;                                    // the lines, one after the other
    std::vector<std::pair<std::size_t, std::size_t>> lines; // where each starts, its length
    QByteArray out;
    int status = 0;
    bool done = false;
};

constexpr std::size_t linesPerChunk = 128;

class Pipeline
{
public:
    Pipeline(const BatchSettings &settings, int workers)
        : settings(settings), maxInFlight(std::size_t(workers) * 2 + 2)
    {
        for (int i = 0; i < workers; ++i)
            threads.emplace_back([this] { work(); });
        writer = std::thread([this] { write(); });
    }

    // An empty chunk to fill: one written before, with its room, once there is one. Reusing
    // them, rather than making each anew in one thread and dropping it in another, keeps the
    // memory of a long batch that of a short one.
    std::unique_ptr<Chunk> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (spare.empty())
            return std::make_unique<Chunk>();
        std::unique_ptr<Chunk> chunk = std::move(spare.back());
        spare.pop_back();
        return chunk;
    }

    // False once the output has failed: reading on is pointless.
    bool push(std::unique_ptr<Chunk> chunk)
    {
        std::unique_lock<std::mutex> lock(mutex);
        spaceFree.wait(lock, [&] { return inFlight.size() < maxInFlight || outputEnded; });
        if (outputEnded)
            return false;
        Chunk *raw = chunk.get();
        inFlight.push_back(std::move(chunk));
        pending.push_back(raw);
        workAvailable.notify_one();
        return true;
    }

    // Waits for everything pushed to be written; the worst status of the lines, and how the
    // writing went.
    std::pair<int, WriteResult> finish()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
        }
        workAvailable.notify_all();
        chunkDone.notify_all();
        for (std::thread &t : threads)
            t.join();
        writer.join();
        return {worstStatus, writeResult};
    }

private:
    void work()
    {
        // A locale of the thread's own: copies of one share its counted data, which every
        // number text of every thread would otherwise write to. It is made from the name, as
        // the system's own locale asks the system for each symbol, under a lock.
        BatchSettings own = settings;
        own.solve.locale = common::UnsharedLocale(QLocale(settings.solve.locale.name()));
        for (;;) {
            Chunk *chunk = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                workAvailable.wait(lock, [&] { return !pending.empty() || closed; });
                if (pending.empty()) {
                    lock.unlock();
                    solver::ClosePooledBlocks();
                    return;
                }
                chunk = pending.front();
                pending.pop_front();
            }
            int status = 0;
            if (!outputEnded) {
                for (std::size_t i = 0; i < chunk->lines.size(); ++i) {
                    const auto [start, length] = chunk->lines[i];
                    chunk->out += BatchRecord(
                        chunk->firstLine + qint64(i),
                        QByteArrayView(chunk->text.data() + start, qsizetype(length)), own,
                        status);
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                chunk->status = status;
                chunk->done = true;
            }
            chunkDone.notify_all();
        }
    }

    void write()
    {
        for (;;) {
            std::unique_ptr<Chunk> chunk;
            {
                std::unique_lock<std::mutex> lock(mutex);
                chunkDone.wait(lock, [&] {
                    return (!inFlight.empty() && inFlight.front()->done)
                           || (closed && inFlight.empty());
                });
                if (inFlight.empty())
                    return;
                chunk = std::move(inFlight.front());
                inFlight.pop_front();
            }
            spaceFree.notify_one();
            worstStatus = std::max(worstStatus, chunk->status);
            if (writeResult == WriteResult::Written && !chunk->out.isEmpty()) {
                writeResult = WriteOutput(chunk->out.constData(), std::size_t(chunk->out.size()));
                if (writeResult != WriteResult::Written) {
                    std::lock_guard<std::mutex> lock(mutex);
                    outputEnded = true;
                    spaceFree.notify_all();
                }
            }
            chunk->text.clear();
            chunk->lines.clear();
            chunk->out.resize(0);
            chunk->status = 0;
            chunk->done = false;
            std::lock_guard<std::mutex> lock(mutex);
            spare.push_back(std::move(chunk));
        }
    }

    const BatchSettings &settings;
    const std::size_t maxInFlight;
    std::mutex mutex;
    std::condition_variable workAvailable, chunkDone, spaceFree;
    std::deque<std::unique_ptr<Chunk>> inFlight; // in input order, solved or not
    std::deque<Chunk *> pending;                 // not yet taken by a worker
    std::vector<std::unique_ptr<Chunk>> spare;   // written, to be filled again
    bool closed = false;
    std::atomic<bool> outputEnded{false}; // the writes failed: the rest is not solved
    std::vector<std::thread> threads;
    std::thread writer;
    int worstStatus = 0;                          // the writer's
    WriteResult writeResult = WriteResult::Written; // the writer's
};

void reportInput(const char *what, const QString &input, int error)
{
    const QByteArray message = QStringLiteral("cuadrix: no se puede %1 «%2»: %3\n")
                                   .arg(QLatin1String(what), input,
                                        QString::fromLocal8Bit(std::strerror(error)))
                                   .toUtf8();
    WriteError(message.constData(), std::size_t(message.size()));
}

} // namespace

int RunBatch(const QString &input, const BatchSettings &settings)
{
    // The lines' numbers are made and dropped by the million.
    solver::UsePooledGmpAllocation();
    const bool standardInput = input == QLatin1String("-");
    std::FILE *in = standardInput ? stdin : std::fopen(input.toLocal8Bit().constData(), "rb");
    if (!in) {
        reportInput("abrir", standardInput ? QStringLiteral("la entrada estándar") : input, errno);
        return 2;
    }
    const int workers = settings.threads > 0 ? settings.threads : AvailableProcessors();
    Pipeline pipeline(settings, workers);
    char *buffer = nullptr;
    std::size_t capacity = 0;
    qint64 number = 0;
    bool reading = true;
    while (reading) {
        std::unique_ptr<Chunk> chunk = pipeline.take();
        chunk->firstLine = number + 1;
        while (chunk->lines.size() < linesPerChunk) {
            errno = 0;
            const ssize_t length = ::getline(&buffer, &capacity, in);
            if (length < 0) {
                reading = false;
                break;
            }
            std::size_t n = std::size_t(length);
            while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r'))
                --n;
            chunk->lines.emplace_back(chunk->text.size(), n);
            chunk->text.append(buffer, n);
            ++number;
        }
        if (!chunk->lines.empty() && !pipeline.push(std::move(chunk)))
            break;
    }
    const int readError = std::ferror(in) ? errno : 0;
    std::free(buffer);
    const auto [status, written] = pipeline.finish();
    if (!standardInput)
        std::fclose(in);
    if (written != WriteResult::Written)
        return 1;
    if (readError != 0) {
        reportInput("leer", standardInput ? QStringLiteral("la entrada estándar") : input,
                    readError);
        return 2;
    }
    return status;
}

} // namespace cli
