#include "features/community/data/document_parser.h"

#include "core/json/json_reader.h"
#include "document_editor/attributed/attributed_spans.h"
#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/text_node.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;
using document_editor::AttributedSpans;
using document_editor::AttributedText;
using document_editor::Attribution;
using document_editor::DocumentEditor;
using document_editor::DocumentNodePtr;
using document_editor::ListItemNode;
using document_editor::ParagraphNode;
using document_editor::SpanMarker;
using document_editor::SpanMarkerType;

const char kSupportedMarkerTypes[] = "start, end";

QVariantMap parserAttributionData(const Json &attribution)
{
    const auto it = attribution.find("data");
    if (it == attribution.end() || it->is_null())
        return {};
    if (!it->is_object())
        throw json::JsonFormatError("styles: \"data\" is not a map");
    QVariantMap data;
    for (auto entry = it->begin(); entry != it->end(); ++entry) {
        const Json &value = entry.value();
        QVariant converted;
        if (value.is_string())
            converted = json::toQString(value.get<std::string>());
        else if (value.is_boolean())
            converted = value.get<bool>();
        else if (value.is_number_integer())
            converted = value.get<qint64>();
        else if (value.is_number())
            converted = value.get<double>();
        else if (!value.is_null())
            converted = json::toQString(value.dump());
        data.insert(json::toQString(entry.key()), converted);
    }
    return data;
}

SpanMarker parserReadMarker(const Json &marker)
{
    if (!marker.is_object())
        throw json::JsonFormatError("styles: a marker is not a map");
    const Json &attribution = json::requireObject(marker, "attribution");
    SpanMarker read;
    read.attribution =
        Attribution(json::requireString(attribution, "id"), parserAttributionData(attribution));
    read.offset = int(json::requireInt(marker, "offset"));
    const auto type = marker.find("markerType");
    if (type == marker.end() || type->is_null())
        throw std::invalid_argument(std::string("A value must be provided. Supported values: ") +
                                    kSupportedMarkerTypes);
    const std::string name = type->is_string() ? type->get<std::string>() : type->dump();
    if (name == "start")
        read.markerType = SpanMarkerType::start;
    else if (name == "end")
        read.markerType = SpanMarkerType::end;
    else
        throw std::invalid_argument(
            "`" + name + "` is not one of the supported values: " + kSupportedMarkerTypes);
    return read;
}

DocumentNodePtr parserReadBlock(const Json &block)
{
    if (!block.is_object())
        throw json::JsonFormatError("styles: a block is not a map");
    const QString type = json::optionalString(block, "type").value_or(QStringLiteral("p"));
    const QString text = json::optionalString(block, "text").value_or(QString());
    QList<SpanMarker> markers;
    if (const Json *style = json::optionalArray(block, "style"))
        for (const Json &marker : *style)
            markers.append(parserReadMarker(marker));
    AttributedText attributed(text, AttributedSpans(std::move(markers)));
    if (type == QLatin1String("p"))
        return std::make_shared<ParagraphNode>(DocumentEditor::createNodeId(),
                                               std::move(attributed));
    if (type == QLatin1String("lo"))
        return ListItemNode::ordered(DocumentEditor::createNodeId(), std::move(attributed));
    if (type == QLatin1String("lu"))
        return ListItemNode::unordered(DocumentEditor::createNodeId(), std::move(attributed));
    return nullptr;
}

} // namespace

QList<document_editor::DocumentNodePtr> DocumentParser::fromJson(const Json &blocks)
{
    if (!blocks.is_array())
        throw json::JsonFormatError("styles: expected a list");
    QList<DocumentNodePtr> nodes;
    for (const Json &block : blocks)
        if (DocumentNodePtr node = parserReadBlock(block))
            nodes.append(std::move(node));
    return nodes;
}

} // namespace tovra::community
