#pragma once

#include "document_editor/attributed/attribution.h"
#include "document_editor/core/mutable_document.h"

#include <QList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community {

/// A post's stored rich body ("styles": blocks of "type", "text" and span markers) and document
/// nodes. Reading gives nodes with fresh ids: "p" a paragraph, "lo" and "lu" list items; other
/// types are dropped after their markers were checked. A value of the wrong type fails the whole
/// read (`json::JsonFormatError`); a missing or unknown "markerType" is an `std::invalid_argument`.
/// Markers come from other devices, so reading keeps only those that pair up, start before they
/// end, and lie inside the text (offsets are clamped into it).
class DocumentParser
{
public:
    [[nodiscard]] static QList<document_editor::DocumentNodePtr>
    fromJson(const nlohmann::ordered_json &blocks);
    /// The paragraphs and list items of `document`, in order; other nodes leave no trace.
    [[nodiscard]] static nlohmann::ordered_json
    toJson(const document_editor::MutableDocument &document);
    /// The markers of a text of `length` characters that the layout can take.
    [[nodiscard]] static QList<document_editor::SpanMarker>
    safeMarkers(QList<document_editor::SpanMarker> markers, int length);
};

} // namespace tovra::community
