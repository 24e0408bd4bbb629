/*
 * Implements the nodes that hold attributed text: the general text node, paragraphs and list
 * items. A node subscribes to the text it holds and passes that text's changes on to its own
 * listeners. Whenever the held text is replaced, the subscription has to move along with it, which
 * is why setText and takeText both detach first and attach again afterwards. Paragraphs and list
 * items add a block type in the metadata, and list items also a type and an indent.
 */
#include "document_editor/default_editor/text_node.h"

#include "document_editor/infrastructure/editor_exception.h"

namespace tovra::document_editor {

namespace {

// Gives the text position or throws, naming the argument at fault. The reference points into the
// argument, so it must not outlive it.
const TextNodePosition &requireText(const NodePosition &position, const char *name)
{
    if (const auto *text = asText(position))
        return *text;
    throw EditorException(QStringLiteral("Expected a TextNodePosition for ") +
                          QString::fromLatin1(name) + QStringLiteral(" but received a ") +
                          typeName(position));
}

} // namespace

TextNode::TextNode(QString id, AttributedText text, QVariantMap metadata)
    : DocumentNode(std::move(id), std::move(metadata)), m_text(std::move(text))
{
    listenToText();
}

TextNode::~TextNode() = default;

// The id is kept because it is the only handle for detaching again. Calling this twice without a
// removal between would notify listeners twice for one change.
void TextNode::listenToText()
{
    m_textListener = m_text.addListener([this] { notifyListeners(); });
}

void TextNode::setText(AttributedText text)
{
    // An equal text ends here, so listeners are not told of an edit that changed nothing.
    if (text == m_text)
        return;
    // The listener must come off while the old text is still held, since its id belongs to that
    // text. Listeners are told last, when the new text is in place and attached.
    m_text.removeListener(m_textListener);
    m_text = std::move(text);
    listenToText();
    notifyListeners();
}

AttributedText TextNode::takeText()
{
    // Detached before the move, so that later changes to the taken text don't call back into this
    // node. The empty text that takes its place is listened to again, and the node's listeners are
    // not notified of the swap.
    m_text.removeListener(m_textListener);
    AttributedText taken = std::move(m_text);
    m_text = AttributedText();
    listenToText();
    return taken;
}

NodePosition TextNode::selectUpstreamPosition(const NodePosition &position1,
                                              const NodePosition &position2) const
{
    const auto &p1 = requireText(position1, "position1");
    const auto &p2 = requireText(position2, "position2");
    // At equal offsets position2 is returned, here and in selectDownstreamPosition alike.
    return p1.offset < p2.offset ? position1 : position2;
}

NodePosition TextNode::selectDownstreamPosition(const NodePosition &position1,
                                                const NodePosition &position2) const
{
    const auto &p1 = requireText(position1, "position1");
    const auto &p2 = requireText(position2, "position2");
    return p2.offset < p1.offset ? position1 : position2;
}

NodeSelection TextNode::computeSelection(const NodePosition &base, const NodePosition &extent) const
{
    // Base and extent keep their order, so a backward selection stays backward.
    return TextNodeSelection{requireText(base, "base").offset,
                             requireText(extent, "extent").offset};
}

std::optional<QString> TextNode::copyContent(const NodeSelection &selection) const
{
    const auto *textSelection = std::get_if<TextNodeSelection>(&selection);
    if (!textSelection)
        return std::nullopt;
    // Uses the ordered start and end, so the direction of the selection doesn't matter. mid takes
    // a length: 2 to 5 in "Hello" copies 3 characters, "llo".
    return m_text.text().mid(textSelection->start(), textSelection->end() - textSelection->start());
}

bool TextNode::equals(const DocumentNode &other) const
{
    if (this == &other)
        return true;
    if (id() != other.id() || !baseEquals(other))
        return false;
    // The cast needs baseEquals to have turned away nodes of another class.
    return m_text == static_cast<const TextNode &>(other).m_text;
}

size_t TextNode::hash() const
{
    // Metadata is left out, so nodes that differ only there share a hash, which a hash permits.
    return qHash(id()) ^ m_text.hash();
}

QString TextNode::toString() const
{
    QStringList entries;
    for (auto it = metadata().cbegin(); it != metadata().cend(); ++it) {
        // Attributions, such as the block type, are printed through their own toString, and other
        // values through QVariant.
        const QString value = it.value().canConvert<Attribution>()
                                  ? it.value().value<Attribution>().toString()
                                  : it.value().toString();
        entries.append(it.key() + QStringLiteral(": ") + value);
    }
    return QStringLiteral("[TextNode] - text: ") + m_text.toString() +
           QStringLiteral(", metadata: {") + entries.join(QStringLiteral(", ")) +
           QStringLiteral("}");
}

void TextNode::dispose()
{
    // Detaches from the text before the base class disposes of its part, so a late text change
    // can't reach a disposed node.
    m_text.removeListener(m_textListener);
    m_textListener = 0;
    DocumentNode::dispose();
}

ParagraphNode::ParagraphNode(QString id, AttributedText text, QVariantMap metadata)
    : TextNode(std::move(id), std::move(text), std::move(metadata))
{
    if (!hasMetadataValue(kBlockTypeKey))
        putMetadataValue(kBlockTypeKey, QVariant::fromValue(paragraphAttribution()));
}

std::shared_ptr<ListItemNode> ListItemNode::ordered(QString id, AttributedText text, int indent)
{
    auto node = std::make_shared<ListItemNode>(std::move(id), ListItemType::ordered,
                                               std::move(text), indent);
    // The constructor sets no metadata, so the factories add the block type; an item made directly
    // with the constructor lacks it.
    node->putMetadataValue(kBlockTypeKey, QVariant::fromValue(listItemAttribution()));
    return node;
}

std::shared_ptr<ListItemNode> ListItemNode::unordered(QString id, AttributedText text, int indent)
{
    auto node = std::make_shared<ListItemNode>(std::move(id), ListItemType::unordered,
                                               std::move(text), indent);
    node->putMetadataValue(kBlockTypeKey, QVariant::fromValue(listItemAttribution()));
    return node;
}

ListItemNode::ListItemNode(QString id, ListItemType type, AttributedText text, int indent)
    : TextNode(std::move(id), std::move(text)), m_type(type), m_indent(indent)
{}

void ListItemNode::setIndent(int indent)
{
    // Setting the same indent notifies no one. The value is stored as given, so callers keep it
    // within the allowed range.
    if (indent == m_indent)
        return;
    m_indent = indent;
    notifyListeners();
}

bool ListItemNode::equals(const DocumentNode &other) const
{
    if (!TextNode::equals(other))
        return false;
    const auto &item = static_cast<const ListItemNode &>(other);
    return m_type == item.m_type && m_indent == item.m_indent;
}

size_t ListItemNode::hash() const
{
    // Type and indent are mixed in because equals compares them as well.
    return TextNode::hash() ^ qHash(int(m_type)) ^ qHash(m_indent);
}

} // namespace tovra::document_editor
