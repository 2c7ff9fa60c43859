#pragma once

// Turns the fuzzer's bytes into the inputs the targets need: a locale, small numbers, and
// texts over the characters that matter to number texts and any other ASCII character.

#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzzing {

class Input
{
public:
    Input(const uint8_t *data, size_t size) : data(data), size(size) {}

    bool empty() const { return at >= size; }

    uint8_t byte() { return at < size ? data[at++] : 0; }

    // Comma separators with point grouping, point separators with comma grouping, an
    // apostrophe and a narrow blank for grouping, and the plain C rules.
    QLocale locale()
    {
        static const char *const names[] = {"es_ES", "en_US", "de_CH", "fr_FR", "C", "pt_BR"};
        return QLocale(QString::fromLatin1(names[byte() % (sizeof names / sizeof *names)]));
    }

    // Bytes below the alphabet's size pick from it, other ASCII bytes stand for themselves,
    // and the rest pick from the alphabet again, so the characters that matter come often.
    QChar character()
    {
        static const char16_t alphabet[] = {u'0',      u'1',      u'2',      u'3',  u'4',  u'5',
                                            u'6',      u'7',      u'8',      u'9',  u'+',  u'-',
                                            u'E',      u'e',      u'.',      u',',  u'\'', u' ',
                                            u'\u00a0', u'\u202f', u'\u2019', u'\b', u'\r', u'\f'};
        constexpr uint8_t count = sizeof alphabet / sizeof *alphabet;
        const uint8_t b = byte();
        if (b < count)
            return QChar(alphabet[b]);
        if (b < 0x80)
            return QChar(char16_t(b));
        return QChar(alphabet[b % count]);
    }

    // A text whose length is given by the next byte (at most `limit` characters).
    QString text(int limit)
    {
        const int length = byte() % (limit + 1);
        QString text;
        for (int i = 0; i < length && !empty(); ++i)
            text += character();
        return text;
    }

    // The rest of the bytes as characters.
    QString rest()
    {
        QString text;
        while (!empty())
            text += character();
        return text;
    }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};

} // namespace fuzzing
