/*
 * Moves a caret offset through a string by whole grapheme clusters or by words. Each move checks
 * the range, snaps the offset back to a cluster boundary, and then steps from boundary to
 * boundary, so a result never falls inside a surrogate pair or a combined character. The word
 * moves add a separator test on each cluster they step over.
 */
#include "document_editor/infrastructure/character_movement.h"

#include "document_editor/infrastructure/editor_exception.h"

#include <QTextBoundaryFinder>

namespace tovra::document_editor {

namespace {

void checkRange(const QString &text, int offset)
{
    // An offset equal to the length is valid: it is the caret position after the last character.
    if (offset < 0 || offset > text.size()) {
        throw EditorException(QStringLiteral("Index '") + QString::number(offset) +
                              QStringLiteral("' is out of string range. Length: ") +
                              QString::number(text.size()));
    }
}

// One code point of the categories Z or P.
bool isSeparator(const QString &text, int start, int end)
{
    // The range is one whole cluster. A space followed by a combining mark is two units but no
    // surrogate pair, so it does not count as a separator.
    const int units = end - start;
    if (units < 1 || units > 2)
        return false;
    char32_t codePoint = text[start].unicode();
    if (units == 2) {
        if (!text[start].isHighSurrogate() || !text[start + 1].isLowSurrogate())
            return false;
        codePoint = QChar::surrogateToUcs4(text[start], text[start + 1]);
    }
    switch (QChar::category(codePoint)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    // Symbols such as "+" and control characters such as a newline end up here, so the word moves
    // treat them as part of a word.
    default:
        return false;
    }
}

} // namespace

int graphemeBoundaryAtOrBefore(const QString &text, int offset)
{
    if (offset <= 0 || offset >= text.size())
        return std::clamp(offset, 0, int(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(offset);
    if (finder.isAtBoundary())
        return offset;
    // The offset lies inside a cluster, so the previous boundary is that cluster's start: offset 1
    // in a surrogate pair at 0 to 2 gives 0.
    return int(finder.toPreviousBoundary());
}

int previousGraphemeBoundary(const QString &text, int offset)
{
    if (offset <= 0)
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(offset);
    const auto previous = finder.toPreviousBoundary();
    // The finder returns -1 when it has no further boundary.
    return previous < 0 ? 0 : int(previous);
}

int nextGraphemeBoundary(const QString &text, int offset)
{
    if (offset >= text.size())
        return int(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(offset);
    const auto next = finder.toNextBoundary();
    return next < 0 ? int(text.size()) : int(next);
}

std::optional<int> moveOffsetUpstreamByCharacter(const QString &text, int offset)
{
    checkRange(text, offset);
    // Snapping comes before the zero test, so an offset inside the first cluster also gives none.
    const int prefix = graphemeBoundaryAtOrBefore(text, offset);
    if (prefix == 0)
        return std::nullopt;
    return previousGraphemeBoundary(text, prefix);
}

std::optional<int> moveOffsetDownstreamByCharacter(const QString &text, int offset)
{
    checkRange(text, offset);
    const int prefix = graphemeBoundaryAtOrBefore(text, offset);
    if (prefix == text.size())
        return std::nullopt;
    return nextGraphemeBoundary(text, prefix);
}

std::optional<int> moveOffsetUpstreamByWord(const QString &text, int offset)
{
    checkRange(text, offset);
    int prefix = graphemeBoundaryAtOrBefore(text, offset);
    if (prefix == 0)
        return std::nullopt;
    // Separators next to the caret go first, then the word before them. In "hello, world" offset 7
    // skips the space and comma to 5, and the second loop runs on to 0.
    while (prefix > 0) {
        const int start = previousGraphemeBoundary(text, prefix);
        if (!isSeparator(text, start, prefix))
            break;
        prefix = start;
    }
    while (prefix > 0) {
        const int start = previousGraphemeBoundary(text, prefix);
        if (isSeparator(text, start, prefix))
            break;
        prefix = start;
    }
    return prefix;
}

std::optional<int> moveOffsetDownstreamByWord(const QString &text, int offset)
{
    checkRange(text, offset);
    int prefix = graphemeBoundaryAtOrBefore(text, offset);
    const int length = int(text.size());
    if (prefix == length)
        return std::nullopt;
    // The mirror of the upstream move, so it stops at the end of a word: in "hello, world" offset
    // 0 gives 5, and offset 5 skips to 7 and gives 12.
    while (prefix < length) {
        const int end = nextGraphemeBoundary(text, prefix);
        if (!isSeparator(text, prefix, end))
            break;
        prefix = end;
    }
    while (prefix < length) {
        const int end = nextGraphemeBoundary(text, prefix);
        if (isSeparator(text, prefix, end))
            break;
        prefix = end;
    }
    return prefix;
}

} // namespace tovra::document_editor
