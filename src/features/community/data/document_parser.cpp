/*
 * Converts a post's rich body between JSON blocks and document nodes. On the way in, fromJson
 * hands the blocks to parserReadBlock, which reads the markers, passes them through safeMarkers
 * and builds a node; problems are thrown, so no partial list comes back. On the way out, toJson
 * picks the type tag, adds the hashtag spans and writes the text and markers. Both directions must
 * agree on the tags "p", "lo" and "lu", on "start" and "end", and on the keys. Nothing is kept
 * between calls.
 */
#include "features/community/data/document_parser.h"

#include "core/json/json_reader.h"
#include "document_editor/attributed/attributed_spans.h"
#include "document_editor/attributed/attributed_text.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/default_editor/text_node.h"
#include "document_editor/infrastructure/compute_text_span.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <algorithm>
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

// Quoted by both marker type errors. It is message text, so a new marker type also needs its own
// branch in parserReadMarker.
const char kSupportedMarkerTypes[] = "start, end";

// Missing or null data gives an empty map, while another non-map value throws. A nested list or
// map is stored as its JSON text: {"a":[1,2]} holds the string "[1,2]", and parserDataJson later
// writes that string, not a list.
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
        // Stays invalid for a JSON null, so the key survives and parserDataJson writes null again.
        // Integers are tested before numbers in general because is_number() is true for them too,
        // and 3 would become a double.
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
    // A value that is not a string is dumped so that the error below can show it.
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
    // The length is in UTF-16 units, as QString::size() counts them; a block with an empty text
    // loses its markers.
    AttributedText attributed(
        text, AttributedSpans(DocumentParser::safeMarkers(std::move(markers), int(text.size()))));
    if (type == QLatin1String("p"))
        return std::make_shared<ParagraphNode>(DocumentEditor::createNodeId(),
                                               std::move(attributed));
    if (type == QLatin1String("lo"))
        return ListItemNode::ordered(DocumentEditor::createNodeId(), std::move(attributed));
    if (type == QLatin1String("lu"))
        return ListItemNode::unordered(DocumentEditor::createNodeId(), std::move(attributed));
    // Tells fromJson to leave the block out instead of failing, so an unfamiliar type does not
    // cost the rest of the post.
    return nullptr;
}

// The counterpart of parserAttributionData. QVariantMap iterates in key order, so the keys come
// out sorted, whatever order they were read in.
Json parserDataJson(const QVariantMap &data)
{
    Json map = Json::object();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QVariant &value = it.value();
        const std::string key = it.key().toStdString();
        switch (value.typeId()) {
        case QMetaType::Bool:
            map[key] = value.toBool();
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            map[key] = value.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            map[key] = value.toDouble();
            break;
        // Takes strings and other values as text; the invalid value left by a JSON null becomes
        // null again.
        default:
            map[key] = value.isNull() ? Json(nullptr) : Json(value.toString().toStdString());
        }
    }
    return map;
}

Json parserMarkerJson(const SpanMarker &marker)
{
    // nlohmann::json turns a braced list into an object when each element is a pair starting with
    // a string, which makes these nested braces maps and not arrays.
    return {{"attribution",
             {{"id", marker.attribution.id.toStdString()},
              {"data", parserDataJson(marker.attribution.data)}}},
            {"offset", marker.offset},
            {"markerType", marker.isStart() ? "start" : "end"}};
}

} // namespace

QList<SpanMarker> DocumentParser::safeMarkers(QList<SpanMarker> markers, int length)
{
    // Without characters the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (length <= 0)
        return {};
    // Clamping comes before sorting and pairing, so both work on the final offsets. With length 5,
    // a start at 3 and an end at 9 become 3 and 4.
    for (SpanMarker &marker : markers)
        marker.offset = std::clamp(marker.offset, 0, length - 1);
    std::stable_sort(markers.begin(), markers.end(),
                     [](const SpanMarker &a, const SpanMarker &b) { return a.compareTo(b) < 0; });
    // Pairs by attribution, in marker order: a start opens, the next end of it closes. A start
    // without an end, an end without a start, or an end before its start is left out.
    QList<SpanMarker> kept;
    // Maps an attribution id to the index in `kept` of its open start. The key is the id alone, so
    // attributions that differ only in their data share one slot.
    QHash<QString, qsizetype> open;
    // Runs parallel to `kept`: entry i says whether marker i belongs to a finished pair, so both
    // lists must grow together.
    QList<bool> closed;
    // For one id, start 0, start 2, end 4, end 6 gives start 0 and end 4: the second start finds
    // the id open, the last end finds nothing open. An end at 1 before a start at 3 leaves
    // neither, as the start's flag stays false.
    for (const SpanMarker &marker : std::as_const(markers)) {
        const QString &id = marker.attribution.id;
        if (marker.isStart()) {
            if (open.contains(id))
                continue;
            open.insert(id, kept.size());
            kept.append(marker);
            closed.append(false);
        } else if (const auto it = open.constFind(id); it != open.cend()) {
            // Reads the iterator before erase invalidates it; afterwards the same id can open
            // again.
            closed[*it] = true;
            open.erase(it);
            kept.append(marker);
            closed.append(true);
        }
    }
    QList<SpanMarker> paired;
    for (qsizetype i = 0; i < kept.size(); ++i)
        if (closed[i])
            paired.append(kept[i]);
    return paired;
}

Json DocumentParser::toJson(const document_editor::MutableDocument &document)
{
    Json blocks = Json::array();
    for (const DocumentNodePtr &node : document.nodes()) {
        // Stays null for other nodes, which are skipped before the static_cast below; that cast
        // relies on both types named here being text nodes.
        const char *type = nullptr;
        if (dynamic_cast<const ParagraphNode *>(node.get()))
            type = "p";
        else if (const auto *item = dynamic_cast<const ListItemNode *>(node.get()))
            type = item->type() == document_editor::ListItemType::ordered ? "lo" : "lu";
        if (!type)
            continue;
        // The tags are the ones the block is drawn with, whether or not it was drawn yet.
        const AttributedText text = document_editor::withHashtagSpans(
            static_cast<const document_editor::TextNode &>(*node).text());
        Json style = Json::array();
        for (const SpanMarker &marker : text.spans().markers())
            style.push_back(parserMarkerJson(marker));
        blocks.push_back(
            {{"type", type}, {"text", text.text().toStdString()}, {"style", std::move(style)}});
    }
    return blocks;
}

QList<document_editor::DocumentNodePtr> DocumentParser::fromJson(const Json &blocks)
{
    // A JSON null fails here too, so a caller has to handle an absent body itself.
    if (!blocks.is_array())
        throw json::JsonFormatError("styles: expected a list");
    QList<DocumentNodePtr> nodes;
    for (const Json &block : blocks)
        if (DocumentNodePtr node = parserReadBlock(block))
            nodes.append(std::move(node));
    return nodes;
}

} // namespace tovra::community
