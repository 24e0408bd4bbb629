#pragma once

#include "document_editor/core/mutable_document.h"

#include <QList>

#include <nlohmann/json_fwd.hpp>

namespace tovra::community {

/// Reads a post's stored rich body ("styles": blocks of "type", "text" and span markers) into
/// document nodes with fresh ids: "p" a paragraph, "lo" and "lu" list items; other types are
/// dropped after their markers were checked. A value of the wrong type fails the whole read
/// (`json::JsonFormatError`); a missing or unknown "markerType" is an `std::invalid_argument`.
class DocumentParser
{
public:
    [[nodiscard]] static QList<document_editor::DocumentNodePtr>
    fromJson(const nlohmann::ordered_json &blocks);
};

} // namespace tovra::community
