#pragma once

#include "document_editor/attributed/attribution.h"

#include <QList>

#include <optional>

namespace tovra::document_editor {

/// Every span of one text as a sorted list of inclusive start and end markers. Operations that
/// meet a malformed list throw `EditorException` and leave the list as it was.
class AttributedSpans
{
public:
    AttributedSpans() = default;
    /// Copies and sorts the given markers into marker order.
    explicit AttributedSpans(QList<SpanMarker> attributions);

    [[nodiscard]] const QList<SpanMarker> &markers() const { return m_markers; }

    [[nodiscard]] bool hasAttributionAt(int offset, const Attribution &attribution) const;
    [[nodiscard]] bool hasAttributionsWithin(const AttributionSet &attributions, int start,
                                             int end) const;
    [[nodiscard]] AttributionSet getMatchingAttributionsWithin(const AttributionSet &attributions,
                                                               int start, int end) const;
    [[nodiscard]] AttributionSet getAllAttributionsAt(int offset) const;

    void addAttribution(const Attribution &attribution, int start, int end);
    void removeAttribution(const Attribution &attribution, int start, int end);
    void toggleAttribution(const Attribution &attribution, int start, int end);

    /// The spans of start..end (inclusive), with offsets relative to `start`.
    [[nodiscard]] AttributedSpans copyAttributionRegion(int start, int end) const;
    /// After `count` characters were removed at `startOffset`.
    void contractAttributions(int startOffset, int count);
    void pushAttributionsBack(int offset);
    /// Appends another text's spans that begin at `index`; spans meeting at the seam join.
    void addAt(const AttributedSpans &other, int index);
    [[nodiscard]] AttributedSpans copy() const { return *this; }
    [[nodiscard]] QList<MultiAttributionSpan> collapseSpans(int contentLength) const;

    /// The same markers with the same multiplicities, in any order.
    bool operator==(const AttributedSpans &other) const;
    [[nodiscard]] size_t hash() const;
    [[nodiscard]] QString toString() const;

private:
    void insertMarker(const SpanMarker &marker);
    [[nodiscard]] bool isContinuousAttribution(const Attribution &attribution, int start,
                                               int end) const;
    [[nodiscard]] std::optional<SpanMarker>
    getStartingMarkerAtOrBefore(int offset, const Attribution &attribution) const;
    [[nodiscard]] std::optional<SpanMarker>
    getEndingMarkerAtOrAfter(int offset, const Attribution &attribution) const;
    [[nodiscard]] bool hasMarkerAt(const Attribution &attribution, int offset,
                                   SpanMarkerType type) const;
    static void mergeBackToBackAttributions(QList<SpanMarker> &markers, int index);

    QList<SpanMarker> m_markers;
};

} // namespace tovra::document_editor
