/*
 * Stores attributions as a flat list of start and end markers with inclusive offsets: a span over
 * characters 2 to 5 is a start at 2 and an end at 5. The constructor sorts the list and
 * insertMarker places new markers in order, because lookups scan backward for the nearest start
 * and forward for the first end. Adding and removing edit markers on top of those lookups, while
 * copyAttributionRegion, contractAttributions and addAt follow cuts and joins of the text.
 * collapseSpans turns the markers into consecutive runs. Lookups that meet a start without an end
 * throw.
 */
#include "document_editor/attributed/attributed_spans.h"

#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <algorithm>

namespace tovra::document_editor {

namespace {

constexpr const char *kLogger = "attributions";

QString num(int value)
{
    return QString::number(value);
}

// Per-attribution counters that keep the order in which attributions were first met.
struct AttributionCounts
{
    QList<std::pair<Attribution, int>> entries;

    // Finds the counter by linear search, needing only equality, and creates it at 0 on first use.
    // The reference points into the list, and a later call that appends may move the entries, so
    // use it at once.
    int &operator[](const Attribution &attribution)
    {
        for (auto &entry : entries) {
            if (entry.first == attribution)
                return entry.second;
        }
        entries.append({attribution, 0});
        return entries.last().second;
    }
};

} // namespace

AttributedSpans::AttributedSpans(QList<SpanMarker> attributions)
    : m_markers(std::move(attributions))
{
    // Callers may pass markers in any order; copyAttributionRegion, for one, appends them in
    // groups. The stable sort keeps the given order among markers that compare equal.
    std::stable_sort(m_markers.begin(), m_markers.end(),
                     [](const SpanMarker &a, const SpanMarker &b) { return a.compareTo(b) < 0; });
}

void AttributedSpans::insertMarker(const SpanMarker &marker)
{
    // The first marker that compares greater is the insertion point, so a new marker lands behind
    // those equal to it and a sorted list stays sorted.
    const auto after = std::find_if(m_markers.begin(), m_markers.end(),
                                    [&](const SpanMarker &m) { return m.compareTo(marker) > 0; });
    m_markers.insert(after, marker);
}

std::optional<SpanMarker>
AttributedSpans::getStartingMarkerAtOrBefore(int offset, const Attribution &attribution) const
{
    // Scanning from the back makes the first hit the closest start. A forward scan would return
    // the earliest span of the attribution instead.
    for (auto it = m_markers.crbegin(); it != m_markers.crend(); ++it) {
        if (it->isStart() && it->attribution == attribution && it->offset <= offset)
            return *it;
    }
    return std::nullopt;
}

std::optional<SpanMarker>
AttributedSpans::getEndingMarkerAtOrAfter(int offset, const Attribution &attribution) const
{
    for (const auto &marker : m_markers) {
        if (marker.isEnd() && marker.attribution == attribution && marker.offset >= offset)
            return marker;
    }
    return std::nullopt;
}

bool AttributedSpans::hasMarkerAt(const Attribution &attribution, int offset,
                                  SpanMarkerType type) const
{
    return std::any_of(m_markers.cbegin(), m_markers.cend(), [&](const SpanMarker &m) {
        return m.attribution == attribution && m.offset == offset && m.markerType == type;
    });
}

bool AttributedSpans::hasAttributionAt(int offset, const Attribution &attribution) const
{
    const auto start = getStartingMarkerAtOrBefore(offset, attribution);
    if (!start)
        return false;
    // The end is searched from the start marker and not from `offset`, so it is the one closing
    // this very span. With spans 0 to 2 and 6 to 8, offset 4 finds start 0 and end 2 and is
    // rightly outside; a search from 4 would find end 8 and report it as covered.
    const auto end = getEndingMarkerAtOrAfter(start->offset, attribution);
    if (!end) {
        throw EditorException(QStringLiteral("Found an open-ended attribution. It starts with: ") +
                              start->toString());
    }
    return start->offset <= offset && offset <= end->offset;
}

AttributionSet AttributedSpans::getAllAttributionsAt(int offset) const
{
    // Every attribution that has a marker is a candidate, wherever the marker lies, since a span
    // covering `offset` may start far before it. The result follows the order in which
    // attributions first appear in the list.
    AttributionSet all;
    for (const auto &marker : m_markers)
        addToSet(all, marker.attribution);
    AttributionSet present;
    for (const auto &attribution : all) {
        if (hasAttributionAt(offset, attribution))
            present.append(attribution);
    }
    return present;
}

bool AttributedSpans::hasAttributionsWithin(const AttributionSet &attributions, int start,
                                            int end) const
{
    // True once each attribution has been met somewhere in the inclusive range; they need not
    // share an offset. With bold on 0 to 1 and italic on 4 to 5, the range 0 to 5 holds both. An
    // empty set gives false.
    AttributionSet toFind = attributions;
    if (toFind.isEmpty())
        return false;
    for (int offset = start; offset <= end; ++offset) {
        for (const auto &attribution : attributions) {
            if (hasAttributionAt(offset, attribution))
                removeFromSet(toFind, attribution);
            if (toFind.isEmpty())
                return true;
        }
    }
    return false;
}

AttributionSet AttributedSpans::getMatchingAttributionsWithin(const AttributionSet &attributions,
                                                              int start, int end) const
{
    AttributionSet matches;
    for (int offset = start; offset <= end; ++offset) {
        for (const auto &attribution : attributions) {
            for (const auto &present : getAllAttributionsAt(offset)) {
                // Only the ids are compared, and the attribution found in the text is returned,
                // not the one asked for. An attribution that shares an id but differs otherwise is
                // therefore a match.
                if (present.id == attribution.id)
                    addToSet(matches, present);
            }
        }
    }
    return matches;
}

void AttributedSpans::addAttribution(const Attribution &attribution, int start, int end)
{
    // An invalid range is only logged here and leaves the markers as they are, while
    // removeAttribution throws for it.
    if (start < 0 || start > end) {
        editorLog(kLogger, LogLevel::warning,
                  QStringLiteral("Tried to add an attribution (") + attribution.toString() +
                      QStringLiteral(") at an invalid start/end: ") + num(start) +
                      QStringLiteral(" -> ") + num(end));
        return;
    }
    editorLog(kLogger, LogLevel::info,
              QStringLiteral("Adding attribution (") + attribution.toString() +
                  QStringLiteral(") from ") + num(start) + QStringLiteral(" to ") + num(end));

    // A span ending right before `start` continues into the new one. Then a span of the
    // attribution that begins exactly at `start` joins it as well, so its markers there go too;
    // leaving them would open a second start inside the joined span.
    const SpanMarker endBefore{attribution, start - 1, SpanMarkerType::end};
    // Offsets are inclusive, so a span that touches the new one ends at `start - 1`. For a span 0
    // to 3 and a new range 4 to 8, the end at 3 is dropped and a new end at 8 gives one span, 0 to
    // 8.
    const bool joinsLeft = m_markers.contains(endBefore);
    if (joinsLeft) {
        m_markers.removeOne(endBefore);
    } else if (hasAttributionAt(start, attribution)) {
        // A range inside one span is covered already; another end marker would break the span.
        if (getEndingMarkerAtOrAfter(start, attribution)->offset > end)
            return;
        // The sweep below skips markers at `start` itself in this case, to keep a start marker
        // there. An end at `start` has to go here, or the span would close before its extension: 0
        // to 4 plus 4 to 8 must become 0 to 8.
        m_markers.removeOne(SpanMarker{attribution, start, SpanMarkerType::end});
    } else {
        insertMarker(SpanMarker{attribution, start, SpanMarkerType::start});
    }

    // Markers of the attribution inside the range are swallowed by the new span. The last one
    // removed tells whether a span was still open when the range ended.
    std::optional<SpanMarker> lastRemoved;
    QList<SpanMarker> kept;
    kept.reserve(m_markers.size());
    for (const auto &marker : std::as_const(m_markers)) {
        const bool inside = joinsLeft ? marker.offset >= start : marker.offset > start;
        if (marker.attribution == attribution && inside && marker.offset <= end)
            lastRemoved = marker;
        else
            kept.append(marker);
    }
    m_markers = std::move(kept);

    // If the last marker removed was a start, that span's own end lies beyond `end` and now closes
    // the joined span: 5 to 10 plus a new 2 to 7 becomes 2 to 10. Otherwise nothing closes the
    // span yet, so an end is added.
    if (!lastRemoved || lastRemoved->isEnd())
        insertMarker(SpanMarker{attribution, end, SpanMarkerType::end});
}

void AttributedSpans::removeAttribution(const Attribution &attribution, int start, int end)
{
    editorLog(kLogger, LogLevel::info,
              QStringLiteral("Removing attribution ") + attribution.toString() +
                  QStringLiteral(" from ") + num(start) + QStringLiteral(" to ") + num(end));
    if (start < 0 || start > end) {
        throw EditorException(
            QStringLiteral(
                "removeAttribution() did not satisfy start < 0 and start > end, start: ") +
            num(start) + QStringLiteral(", end: ") + num(end));
    }
    if (!hasAttributionsWithin({attribution}, start, end))
        return;

    // Both caps are worked out before either is inserted. An end already placed at `start - 1`
    // would make hasAttributionAt see the span as closed there, and the part after `end` would get
    // no start. Removing 3 to 5 from a span 0 to 9 needs an end at 2 and a start at 6, leaving 0
    // to 2 and 6 to 9.
    QList<SpanMarker> caps;
    if (hasAttributionAt(start - 1, attribution) &&
        !hasMarkerAt(attribution, start - 1, SpanMarkerType::end))
        caps.append(SpanMarker{attribution, start - 1, SpanMarkerType::end});
    if (hasAttributionAt(end + 1, attribution) &&
        !hasMarkerAt(attribution, end + 1, SpanMarkerType::start))
        caps.append(SpanMarker{attribution, end + 1, SpanMarkerType::start});
    for (const auto &cap : caps)
        insertMarker(cap);

    // With the outer parts closed off by the caps, the markers inside the range can go without
    // leaving a half-open span.
    m_markers.removeIf([&](const SpanMarker &m) {
        return m.attribution == attribution && m.offset >= start && m.offset <= end;
    });
}

void AttributedSpans::toggleAttribution(const Attribution &attribution, int start, int end)
{
    editorLog(kLogger, LogLevel::info,
              QStringLiteral("Toggling attribution ") + attribution.toString() +
                  QStringLiteral(" from ") + num(start) + QStringLiteral(" to ") + num(end));
    // Only a fully covered range is cleared. With a span 0 to 3, toggling 0 to 6 first extends it
    // to 0 to 6, and toggling again removes it.
    if (isContinuousAttribution(attribution, start, end))
        removeAttribution(attribution, start, end);
    else
        addAttribution(attribution, start, end);
}

bool AttributedSpans::isContinuousAttribution(const Attribution &attribution, int start,
                                              int end) const
{
    qsizetype nearest = -1;
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        const auto &marker = m_markers[i];
        if (!marker.isStart() || !(marker.attribution == attribution))
            continue;
        // Relies on the sorted order: no later start can be at or before `start`.
        if (marker.offset > start)
            break;
        nearest = i;
    }
    if (nearest < 0)
        return false;

    const SpanMarker found = m_markers[nearest];
    for (qsizetype i = nearest; i < m_markers.size(); ++i) {
        const auto &marker = m_markers[i];
        if (!(marker.attribution == attribution) || marker.offset < found.offset || marker == found)
            continue;
        if (marker.isStart()) {
            const QString message = QStringLiteral("Inconsistent attributions state. Found a "
                                                   "`start` marker following a `start` marker.");
            editorLog(kLogger, LogLevel::warning, message);
            editorLog(kLogger, LogLevel::warning, toString());
            throw EditorException(message);
        }
        // The first other marker of the attribution decides. For a span 2 to 6, the range 3 to 6
        // is continuous and 3 to 7 is not; a span that ended before the range fails the same test.
        return marker.offset >= end;
    }
    editorLog(
        kLogger, LogLevel::warning,
        QStringLiteral(
            "Inconsistent attribution markers. Found a `start` marker with no matching `end`."));
    editorLog(kLogger, LogLevel::warning, toString());
    throw EditorException(QStringLiteral(
        "Inconsistent attributions state. Found a `start` marker with no matching `end`."));
}

AttributedSpans AttributedSpans::copyAttributionRegion(int start, int end) const
{
    QList<SpanMarker> result;

    // Starts minus ends before the region: 1 means a span is open on entry, 0 that all were
    // closed. Any other count means the markers do not pair up, and the copy is refused.
    AttributionCounts before;
    for (const auto &marker : m_markers) {
        if (marker.offset < start)
            before[marker.attribution] += marker.isStart() ? 1 : -1;
    }
    for (const auto &[attribution, count] : before.entries) {
        if (count < 0 || count > 1) {
            throw EditorException(
                QStringLiteral("Found an unbalanced number of `start` and `end` markers before "
                               "offset: ") +
                num(start) + QStringLiteral(" - ") + markersToString(m_markers));
        }
        // The copy starts at offset 0, so a span already open there needs its own start. Copying 4
        // to 6 out of a span 2 to 8 adds a start at 0 here and an end at 2 below.
        if (count == 1)
            result.append(SpanMarker{attribution, 0, SpanMarkerType::start});
    }

    for (const auto &marker : m_markers) {
        if (marker.offset >= start && marker.offset <= end)
            result.append(marker.copyWith(marker.offset - start));
    }

    // The mirror of the first count, read from the back: an end with no start after the region
    // belongs to a span still open at `end`.
    AttributionCounts after;
    for (auto it = m_markers.crbegin(); it != m_markers.crend(); ++it) {
        if (it->offset > end)
            after[it->attribution] += it->isEnd() ? 1 : -1;
    }
    for (const auto &[attribution, count] : after.entries) {
        if (count < 0 || count > 1) {
            throw EditorException(
                QStringLiteral("Found an unbalanced number of `start` and `end` markers after "
                               "offset: ") +
                num(end) + QStringLiteral(" - ") + markersToString(m_markers));
        }
        if (count == 1)
            result.append(SpanMarker{attribution, end - start, SpanMarkerType::end});
    }

    // The markers were appended in groups, and the constructor puts them in order.
    return AttributedSpans(std::move(result));
}

void AttributedSpans::contractAttributions(int startOffset, int count)
{
    QList<SpanMarker> contracted;
    contracted.reserve(m_markers.size());
    AttributionSet needStart;
    AttributionSet needEnd;
    // The deleted characters run from `startOffset` to `startOffset + count - 1`. Markers inside
    // cancel out in opposite pairs, and what is left over belongs to spans reaching past the cut.
    // With spans 0 to 3 and 5 to 9, deleting 3 to 5 cancels the end at 3 against the start at 5,
    // leaving one span, 0 to 6.
    for (const auto &marker : std::as_const(m_markers)) {
        if (marker.offset < startOffset) {
            contracted.append(marker);
        } else if (marker.offset < startOffset + count) {
            if (marker.isStart()) {
                if (!removeFromSet(needEnd, marker.attribution))
                    addToSet(needStart, marker.attribution);
            } else if (!removeFromSet(needStart, marker.attribution)) {
                addToSet(needEnd, marker.attribution);
            }
        }
    }
    // A span that began inside the cut now starts at the first character after it: deleting 3 to 6
    // from a span 5 to 9 leaves 3 to 5.
    for (const auto &attribution : std::as_const(needStart))
        contracted.append(SpanMarker{attribution, startOffset, SpanMarkerType::start});
    // A span that ended inside the cut now ends on the last character before it: the same deletion
    // shortens a span 1 to 4 to 1 to 2.
    for (const auto &attribution : std::as_const(needEnd))
        contracted.append(
            SpanMarker{attribution, startOffset > 0 ? startOffset - 1 : 0, SpanMarkerType::end});
    for (const auto &marker : std::as_const(m_markers)) {
        if (marker.offset >= startOffset + count)
            contracted.append(marker.copyWith(marker.offset - count));
    }
    m_markers = std::move(contracted);
}

void AttributedSpans::pushAttributionsBack(int offset)
{
    for (auto &marker : m_markers)
        marker.offset += offset;
}

void AttributedSpans::addAt(const AttributedSpans &other, int index)
{
    // Existing markers must all lie before `index`, so that appending the shifted ones keeps the
    // list in order. The check comes before any change, so a refused call leaves this object as it
    // was.
    if (!m_markers.isEmpty() && m_markers.last().offset >= index) {
        throw EditorException(
            QStringLiteral("Another AttributedSpans can only be appended after the final marker "
                           "in this AttributedSpans. Final marker: ") +
            m_markers.last().toString());
    }
    // The shift is done on a copy, because `other` must keep its own offsets.
    AttributedSpans pushed = other.copy();
    pushed.pushAttributionsBack(index);
    QList<SpanMarker> combined = m_markers;
    combined.append(pushed.m_markers);
    mergeBackToBackAttributions(combined, index);
    m_markers = std::move(combined);
}

void AttributedSpans::mergeBackToBackAttributions(QList<SpanMarker> &markers, int index)
{
    QList<SpanMarker> left;
    QList<SpanMarker> right;
    for (const auto &marker : std::as_const(markers)) {
        if (marker.isEnd() && marker.offset == index - 1)
            left.append(marker);
        if (marker.isStart() && marker.offset == index)
            right.append(marker);
    }
    // An end at `index - 1` and a start at `index` of the same attribution are dropped together,
    // joining the spans: 2 to 4 followed by 5 to 8 becomes 2 to 8. Left apart, they would make
    // isContinuousAttribution stop at the first end and answer false across the seam.
    for (const auto &startMarker : std::as_const(right)) {
        const auto match = std::find_if(left.begin(), left.end(), [&](const SpanMarker &endMarker) {
            return endMarker.attribution == startMarker.attribution;
        });
        if (match == left.end())
            continue;
        markers.removeOne(*match);
        markers.removeOne(startMarker);
        // Each end is used for one start only.
        left.erase(match);
    }
}

QList<MultiAttributionSpan> AttributedSpans::collapseSpans(int contentLength) const
{
    if (contentLength == 0)
        return {};
    // No marker touches the content, so one run without attributions covers it all.
    if (m_markers.isEmpty() || m_markers.first().offset > contentLength - 1)
        return {MultiAttributionSpan{{}, 0, contentLength - 1}};

    QList<MultiAttributionSpan> result;
    MultiAttributionSpan current{{}, 0, contentLength - 1};
    for (const auto &marker : m_markers) {
        if (marker.offset > contentLength)
            break;
        // A start closes the current run just before itself, an end closes it on its own offset.
        // The comparisons with `current.start` keep markers at the same place from producing empty
        // runs: after one end at 5 the next run starts at 6, so a second end at 5 only drops its
        // attribution.
        const bool boundary = (marker.isStart() && marker.offset > current.start) ||
                              (marker.isEnd() && marker.offset >= current.start);
        if (boundary) {
            result.append(MultiAttributionSpan{current.attributions, current.start,
                                               marker.isEnd() ? marker.offset : marker.offset - 1});
            current = MultiAttributionSpan{current.attributions,
                                           marker.isEnd() ? marker.offset + 1 : marker.offset,
                                           contentLength - 1};
        }
        // The set changes after the run was closed, so the finished run keeps the attributions it
        // had. For length 10 and a span 2 to 5, the runs are 0 to 1 plain, 2 to 5 attributed and 6
        // to 9 plain.
        if (marker.isStart())
            addToSet(current.attributions, marker.attribution);
        else
            removeFromSet(current.attributions, marker.attribution);
    }
    // The last open run is added only if characters remain; when a span ends on the last
    // character, `current` would start past the content.
    if (result.isEmpty() || result.last().end < contentLength - 1)
        result.append(current);
    return result;
}

bool AttributedSpans::operator==(const AttributedSpans &other) const
{
    if (m_markers.size() != other.m_markers.size())
        return false;
    // Each match is taken out of the copy, so duplicates must occur equally often on both sides,
    // while marker order plays no part.
    QList<SpanMarker> remaining = other.m_markers;
    for (const auto &marker : m_markers) {
        if (!remaining.removeOne(marker))
            return false;
    }
    return true;
}

size_t AttributedSpans::hash() const
{
    size_t hash = 0;
    for (const auto &marker : m_markers) {
        // Summing the marker hashes makes the result independent of their order, in line with
        // operator==.
        hash += qHash(marker.attribution.id) ^ qHash(marker.offset) ^
                qHash(static_cast<int>(marker.markerType));
    }
    return hash;
}

QString AttributedSpans::toString() const
{
    // Two markers make one span; rounding up counts an unpaired marker as a span, so 3 markers
    // show as 2.
    QString text = QStringLiteral("[AttributedSpans] (") +
                   QString::number((m_markers.size() + 1) / 2) + QStringLiteral(" spans):");
    for (const auto &marker : m_markers)
        text += QStringLiteral("\n - ") + marker.toString();
    return text;
}

} // namespace tovra::document_editor
