#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace tovra::document_editor {

/// A named run style ("bold") or block type ("paragraph"); compares by name only, so two
/// hashtags with different payloads are the same attribution.
struct Attribution
{
    QString id;
    QVariantMap data;

    Attribution() = default;
    explicit Attribution(QString attributionId, QVariantMap payload = {})
        : id(std::move(attributionId)), data(std::move(payload))
    {}

    bool operator==(const Attribution &other) const { return id == other.id; }
    [[nodiscard]] bool canMergeWith(const Attribution &other) const { return *this == other; }
    [[nodiscard]] QString toString() const { return QStringLiteral("[Attribution]: ") + id; }
    friend size_t qHash(const Attribution &attribution, size_t seed = 0)
    {
        return ::qHash(attribution.id, seed);
    }
};

inline Attribution boldAttribution()
{
    return Attribution(QStringLiteral("bold"));
}
inline Attribution italicsAttribution()
{
    return Attribution(QStringLiteral("italics"));
}
inline Attribution underlineAttribution()
{
    return Attribution(QStringLiteral("underline"));
}
inline Attribution strikethroughAttribution()
{
    return Attribution(QStringLiteral("strikethrough"));
}
inline Attribution paragraphAttribution()
{
    return Attribution(QStringLiteral("paragraph"));
}
inline Attribution listItemAttribution()
{
    return Attribution(QStringLiteral("listItem"));
}
inline Attribution imageAttribution()
{
    return Attribution(QStringLiteral("image"));
}
inline Attribution horizontalRuleAttribution()
{
    return Attribution(QStringLiteral("horizontalRule"));
}
inline Attribution blockquoteAttribution()
{
    return Attribution(QStringLiteral("blockquote"));
}

/// A set of attributions that keeps insertion order.
using AttributionSet = QList<Attribution>;

/// Adds `attribution` unless an equal one is present; returns whether it was added.
bool addToSet(AttributionSet &set, const Attribution &attribution);
bool removeFromSet(AttributionSet &set, const Attribution &attribution);
[[nodiscard]] QString setToString(const AttributionSet &set);

enum class SpanMarkerType : int { start, end };

[[nodiscard]] QString toString(SpanMarkerType type);

/// One bound of a span; both bounds are inclusive character offsets.
struct SpanMarker
{
    Attribution attribution;
    int offset = 0;
    SpanMarkerType markerType = SpanMarkerType::start;

    [[nodiscard]] bool isStart() const { return markerType == SpanMarkerType::start; }
    [[nodiscard]] bool isEnd() const { return markerType == SpanMarkerType::end; }
    /// Offset first; at one offset a start sorts before an end; attributions play no part.
    [[nodiscard]] int compareTo(const SpanMarker &other) const;
    [[nodiscard]] SpanMarker copyWith(int newOffset) const
    {
        return SpanMarker{attribution, newOffset, markerType};
    }
    bool operator==(const SpanMarker &other) const
    {
        return attribution == other.attribution && offset == other.offset &&
               markerType == other.markerType;
    }
    [[nodiscard]] QString toString() const;
};

[[nodiscard]] QString markersToString(const QList<SpanMarker> &markers);

/// An inclusive range of character offsets.
struct SpanRange
{
    int start = 0;
    int end = 0;

    bool operator==(const SpanRange &) const = default;
    [[nodiscard]] QString toString() const;
};

/// One run of the collapsed spans: the attributions that cover start..end (inclusive).
struct MultiAttributionSpan
{
    AttributionSet attributions;
    int start = 0;
    int end = 0;

    bool operator==(const MultiAttributionSpan &) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace tovra::document_editor

Q_DECLARE_METATYPE(tovra::document_editor::Attribution)
