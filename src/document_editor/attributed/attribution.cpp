/*
 * Edits attribution sets, orders span markers and formats the attribution types as text. Set
 * membership rests on attribution equality, which looks at the id alone, and the list formatters
 * join what each element's toString returns.
 */
#include "document_editor/attributed/attribution.h"

#include <QStringList>

namespace tovra::document_editor {

bool addToSet(AttributionSet &set, const Attribution &attribution)
{
    // An equal id with different data counts as present, so the payload stored first stays.
    if (set.contains(attribution))
        return false;
    set.append(attribution);
    return true;
}

bool removeFromSet(AttributionSet &set, const Attribution &attribution)
{
    // Taking out one match is enough as long as the entries were added through addToSet.
    return set.removeOne(attribution);
}

QString setToString(const AttributionSet &set)
{
    QStringList parts;
    for (const auto &attribution : set)
        parts.append(attribution.toString());
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString toString(SpanMarkerType type)
{
    return type == SpanMarkerType::start ? QStringLiteral("SpanMarkerType.start")
                                         : QStringLiteral("SpanMarkerType.end");
}

int SpanMarker::compareTo(const SpanMarker &other) const
{
    if (offset != other.offset)
        return offset < other.offset ? -1 : 1;
    // Zero means the same offset and type, even for different attributions, so it does not imply
    // operator==.
    if (markerType == other.markerType)
        return 0;
    // A one-character span at 5 has both markers at offset 5; the start yields -1 and so precedes
    // its end.
    return isStart() ? -1 : 1;
}

QString SpanMarker::toString() const
{
    // The namespace qualifier is needed because the member toString hides the free function of
    // that name.
    return QStringLiteral("[SpanMarker] - attribution: ") + attribution.toString() +
           QStringLiteral(", offset: ") + QString::number(offset) + QStringLiteral(", type: ") +
           document_editor::toString(markerType);
}

QString markersToString(const QList<SpanMarker> &markers)
{
    QStringList parts;
    for (const auto &marker : markers)
        parts.append(marker.toString());
    return QStringLiteral("[") + parts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

QString SpanRange::toString() const
{
    return QStringLiteral("TextRange(start: ") + QString::number(start) +
           QStringLiteral(", end: ") + QString::number(end) + QStringLiteral(")");
}

QString MultiAttributionSpan::toString() const
{
    return QStringLiteral("[MultiAttributionSpan] - attributions: ") + setToString(attributions) +
           QStringLiteral(", start: ") + QString::number(start) + QStringLiteral(", end: ") +
           QString::number(end);
}

} // namespace tovra::document_editor
