/*
 * Finds words by scanning outwards to the nearest spaces, and lists all words by expanding from
 * each one's first character.
 */
#include "document_editor/attributed/word_boundaries.h"

#include <algorithm>

namespace tovra::document_editor {

PlainTextSelection expandPositionToWord(const QString &text, int offset)
{
    if (text.isEmpty())
        return {};
    const int length = int(text.size());
    const int position = std::clamp(offset, 0, length);
    // Testing the character before start makes an offset just after a word select it: in "ab cd",
    // 2 gives 0..2.
    int start = position;
    while (start > 0 && text[start - 1] != QLatin1Char(' '))
        --start;
    int end = position;
    while (end < length && text[end] != QLatin1Char(' '))
        ++end;
    return PlainTextSelection{start, end};
}

QList<PlainTextRange> calculateAllWordBoundaries(const QString &text)
{
    QList<PlainTextRange> words;
    int offset = 0;
    while (offset < text.size()) {
        if (text[offset] == QLatin1Char(' ')) {
            ++offset;
            continue;
        }
        const auto word = expandPositionToWord(text, offset);
        words.append(PlainTextRange{word.start(), word.end()});
        // The extra 1 steps over the space that ended the word: after 0..2 in "ab cd" the scan
        // resumes at 3.
        offset += word.end() - word.start() + 1;
    }
    return words;
}

} // namespace tovra::document_editor
