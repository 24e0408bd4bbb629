/*
 * Builds new texts by cutting and joining a string together with its spans. Both kinds of
 * insertion cut at the offset with copyText and rejoin the pieces with copyAndAppend, while
 * removal contracts a copy of the spans. Attribution changes alter the spans in place, then call
 * the listeners, which get no arguments.
 */
#include "document_editor/attributed/attributed_text.h"

#include "document_editor/infrastructure/editor_exception.h"

namespace tovra::document_editor {

// Accepts length() itself, since a cut may fall after the last character.
void AttributedText::checkRange(int offset) const
{
    if (offset < 0 || offset > length()) {
        throw EditorException(QStringLiteral("RangeError: offset ") + QString::number(offset) +
                              QStringLiteral(" is not in 0..") + QString::number(length()));
    }
}

AttributedText AttributedText::copyText(int start, std::optional<int> end) const
{
    checkRange(start);
    if (end)
        checkRange(*end);
    const int stop = end.value_or(length());
    if (stop < start)
        throw EditorException(QStringLiteral("RangeError: end ") + QString::number(stop) +
                              QStringLiteral(" is before start ") + QString::number(start));
    // Inclusive span bounds: an empty copy takes the attributions of one neighbouring character.
    const int copyStart = start < length() ? start : length() - 1;
    // The exclusive end becomes inclusive here: on "abcd", copyText(1, 3) copies the spans of
    // 1..2, and copyText(4) pairs an empty string with the spans of offset 3.
    const int copyEnd = stop == start ? copyStart : (end ? *end - 1 : length() - 1);
    return AttributedText(m_text.mid(start, stop - start),
                          m_spans.copyAttributionRegion(copyStart, copyEnd));
}

AttributedText AttributedText::copyAndAppend(const AttributedText &other) const
{
    // An empty side is dropped along with its spans, so the neighbour's attributions that an empty
    // copyText picks up do not reach the joined text.
    if (other.m_text.isEmpty())
        return AttributedText(m_text, m_spans.copy());
    if (m_text.isEmpty())
        return AttributedText(other.m_text, other.m_spans.copy());
    AttributedSpans spans = m_spans.copy();
    spans.addAt(other.m_spans, length());
    return AttributedText(m_text + other.m_text, std::move(spans));
}

AttributedText AttributedText::insertString(const QString &textToInsert, int startOffset,
                                            const AttributionSet &applyAttributions) const
{
    // The new characters carry only applyAttributions; a style that covers both sides of the
    // offset is not extended over them.
    const AttributedText left = copyText(0, startOffset);
    const AttributedText right = copyText(startOffset);
    AttributedText inserted(textToInsert);
    for (const auto &attribution : applyAttributions)
        inserted.addAttribution(attribution, SpanRange{0, inserted.length() - 1});
    return left.copyAndAppend(inserted).copyAndAppend(right);
}

AttributedText AttributedText::insert(const AttributedText &textToInsert, int startOffset) const
{
    const AttributedText left = copyText(0, startOffset);
    const AttributedText right = copyText(startOffset);
    return left.copyAndAppend(textToInsert).copyAndAppend(right);
}

AttributedText AttributedText::removeRegion(int startOffset, int endOffset) const
{
    const QString before = startOffset <= 0 ? QString() : m_text.left(startOffset);
    const QString after = endOffset >= length() ? QString() : m_text.mid(endOffset);
    AttributedSpans spans = m_spans.copy();
    // Removing 2..4 from "abcdef" leaves "abef", and the spans contract by 2 characters at offset
    // 2.
    spans.contractAttributions(startOffset, endOffset - startOffset);
    return AttributedText(before + after, std::move(spans));
}

void AttributedText::addAttribution(const Attribution &attribution, SpanRange range)
{
    // If this throws, notifyListeners is not reached, so listeners hear only of completed changes.
    m_spans.addAttribution(attribution, range.start, range.end);
    notifyListeners();
}

void AttributedText::toggleAttribution(const Attribution &attribution, SpanRange range)
{
    m_spans.toggleAttribution(attribution, range.start, range.end);
    notifyListeners();
}

ListenerId AttributedText::addListener(std::function<void()> listener)
{
    const ListenerId id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void AttributedText::removeListener(ListenerId id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void AttributedText::notifyListeners()
{
    // Iterating over a copy lets a listener add or remove listeners while it runs. One removed
    // meanwhile is still called in this round; one added waits for the next.
    const auto listeners = m_listeners;
    for (const auto &[id, listener] : listeners)
        listener();
}

QString AttributedText::toString() const
{
    return QStringLiteral("[AttributedText] - \"") + m_text + QStringLiteral("\"\n") +
           m_spans.toString();
}

} // namespace tovra::document_editor
