#pragma once

#include "document_editor/attributed/attributed_spans.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QString>

#include <optional>

namespace tovra::document_editor {

/// A string with its spans. Text edits return new values; only attribution changes happen in
/// place and notify. Listeners belong to one instance: copies and moves start without them.
class AttributedText
{
public:
    AttributedText() = default;
    explicit AttributedText(QString text, AttributedSpans spans = {})
        : m_text(std::move(text)), m_spans(std::move(spans))
    {}
    AttributedText(const AttributedText &other) : m_text(other.m_text), m_spans(other.m_spans) {}
    AttributedText(AttributedText &&other) noexcept
        : m_text(std::move(other.m_text)), m_spans(std::move(other.m_spans))
    {}
    AttributedText &operator=(const AttributedText &other)
    {
        m_text = other.m_text;
        m_spans = other.m_spans;
        return *this;
    }
    AttributedText &operator=(AttributedText &&other) noexcept
    {
        m_text = std::move(other.m_text);
        m_spans = std::move(other.m_spans);
        return *this;
    }

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const AttributedSpans &spans() const { return m_spans; }
    /// In-place access for the renderer's hashtag spans; changes made here do not notify.
    [[nodiscard]] AttributedSpans &mutableSpans() { return m_spans; }
    [[nodiscard]] int length() const { return int(m_text.size()); }

    /// `end` is exclusive and defaults to the end of the text.
    [[nodiscard]] AttributedText copyText(int start, std::optional<int> end = std::nullopt) const;
    [[nodiscard]] AttributedText copyAndAppend(const AttributedText &other) const;
    [[nodiscard]] AttributedText insertString(const QString &textToInsert, int startOffset,
                                              const AttributionSet &applyAttributions = {}) const;
    [[nodiscard]] AttributedText insert(const AttributedText &textToInsert, int startOffset) const;
    /// Without the characters from `startOffset` up to `endOffset` (exclusive).
    [[nodiscard]] AttributedText removeRegion(int startOffset, int endOffset) const;

    [[nodiscard]] AttributionSet getAllAttributionsAt(int offset) const
    {
        return m_spans.getAllAttributionsAt(offset);
    }
    void addAttribution(const Attribution &attribution, SpanRange range);
    void toggleAttribution(const Attribution &attribution, SpanRange range);
    [[nodiscard]] bool hasAttributionsWithin(const AttributionSet &attributions, int start,
                                             int end) const
    {
        return m_spans.hasAttributionsWithin(attributions, start, end);
    }

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);

    bool operator==(const AttributedText &other) const
    {
        return m_text == other.m_text && m_spans == other.m_spans;
    }
    [[nodiscard]] size_t hash() const { return qHash(m_text) ^ m_spans.hash(); }
    [[nodiscard]] QString toString() const;

private:
    void checkRange(int offset) const;
    void notifyListeners();

    QString m_text;
    AttributedSpans m_spans;
    std::vector<std::pair<ListenerId, std::function<void()>>> m_listeners;
    ListenerId m_nextListenerId = 1;
};

} // namespace tovra::document_editor
