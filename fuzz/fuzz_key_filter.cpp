// The keystroke filter: a box that holds a number, or the beginning of one, still does after
// any character typed at any caret over any selection, with every step the verdict asks for done as
// the window does it (a key it sends arrives as the next key).

#include "entry/key_filter.h"
#include "fuzz_input.h"
#include "memory_limit.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct Box
{
    QString text;
    int start = 0;  // the caret when nothing is selected
    int length = 0; // selected characters from `start`
};

void typeKey(Box &box, const QString &key, const QLocale &locale, bool &seeded, int depth)
{
    entry::KeyInput input;
    input.box = {box.text, box.start, box.length};
    input.key = key;
    input.decimalSeparator = locale.decimalPoint();
    input.separatorSeeded = seeded;
    input.locale = locale;
    const entry::KeyVerdict verdict = entry::judgeKey(input);

    QStringList sent;
    for (const entry::KeyStep &step : verdict.steps) {
        switch (step.kind) {
        case entry::KeyStep::DeleteSelection:
            box.text.remove(box.start, box.length);
            box.length = 0;
            break;
        case entry::KeyStep::TypeSeparator:
            if (!step.flag)
                break;
            seeded = true;
            [[fallthrough]];
        case entry::KeyStep::StartText:
            box.text = step.text;
            box.start = int(box.text.size());
            box.length = 0;
            break;
        case entry::KeyStep::RestoreCaret:
            box.start = qMin(box.start, int(box.text.size()));
            box.length = 0;
            break;
        case entry::KeyStep::Send: sent << step.text; break;
        default: break;
        }
    }
    const QString insert = verdict.insert;
    if (!insert.isEmpty() && insert.front().isPrint()) {
        // A line edit types printable characters only.
        box.text.replace(box.start, box.length, insert);
        box.start += int(insert.size());
        box.length = 0;
    }
    for (const QString &next : std::as_const(sent)) {
        if (next != QLatin1String("{tab}") && depth < 4)
            typeKey(box, next, locale, seeded, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::Input in(data, size);
    const QLocale locale = in.locale();
    const QString separator = locale.decimalPoint();
    bool seeded = in.byte() & 1;
    Box box;
    box.text = in.text(12);
    if (!entry::IsNumberOrBeginning(box.text, separator, locale))
        return 0;
    while (!in.empty()) {
        const int length = int(box.text.size());
        box.start = in.byte() % (length + 1);
        box.length = in.byte() % (length - box.start + 1);
        const Box before = box;
        const QString key(in.character());
        // Backspace passes the filter to delete as the box always does, which may leave any
        // part of the text; what is followed here is what the filter lets in.
        if (key == QLatin1String("\b"))
            return 0;
        typeKey(box, key, locale, seeded, 0);
        if (!entry::IsNumberOrBeginning(box.text, separator, locale)) {
            std::fprintf(stderr, "\"%s\" [%d+%d] under %s, key U+%04X, became \"%s\"\n",
                         qPrintable(before.text), before.start, before.length,
                         qPrintable(locale.name()), unsigned(key.front().unicode()),
                         qPrintable(box.text));
            std::abort();
        }
    }
    return 0;
}
