/*
 * Gives the editor tests a compact notation for texts, spans, positions and whole documents, and a
 * layout that answers geometry questions by arithmetic instead of drawing. The fake layout finds
 * the node for a point or position, fetches or creates a component for it, lets the component
 * answer in its own coordinates, and shifts the result down by the node's line. Components for
 * text read the document afresh on each call, so edits show without any layout pass. The clipboard
 * fake holds reads back until a test answers them, which lets a test act while a read is still
 * open.
 */
#include "editor_test_fixture.h"

#include "document_editor/attributed/word_boundaries.h"

#include <ostream>
#include <typeinfo>

namespace tovra::document_editor::test {

std::ostream &operator<<(std::ostream &out, const Span &span)
{
    return out << span.id.toStdString() << " " << span.start << ".." << span.end;
}

// Turns each span into a start and an end marker, in the order given and without sorting, so a
// caller who needs markers ordered by offset must list spans to suit.
AttributedSpans spansOf(const QList<Span> &spans)
{
    QList<SpanMarker> markers;
    for (const auto &span : spans) {
        markers.append(SpanMarker{Attribution(span.id), span.start, SpanMarkerType::start});
        markers.append(SpanMarker{Attribution(span.id), span.end, SpanMarkerType::end});
    }
    return AttributedSpans(markers);
}

QList<Span> spanList(const AttributedSpans &spans)
{
    QList<Span> result;
    // Holds the start offset of each attribution that is still open, keyed by id. A second start
    // with the same id before its end would replace the first.
    QHash<QString, int> open;
    for (const auto &marker : spans.markers()) {
        if (marker.isStart()) {
            open.insert(marker.attribution.id, marker.offset);
        } else {
            // A span is added when its end marker is met, so the result is ordered by ends.
            // Markers a-start 0, b-start 2, b-end 3, a-end 4 give b 2..3 and then a 0..4. An end
            // with no open start gets 0 as its start, the default that take returns.
            result.append(
                Span{marker.attribution.id, open.take(marker.attribution.id), marker.offset});
        }
    }
    return result;
}

AttributedText textOf(const QString &text, const QList<Span> &spans)
{
    return AttributedText(text, spansOf(spans));
}

std::shared_ptr<ParagraphNode> paragraph(const QString &id, const QString &text)
{
    return std::make_shared<ParagraphNode>(id, AttributedText(text));
}

DocumentPosition at(const QString &nodeId, int offset)
{
    return DocumentPosition{nodeId, TextNodePosition{offset}};
}

DocumentPosition upstreamOf(const QString &nodeId)
{
    return DocumentPosition{nodeId, UpstreamDownstreamNodePosition::upstream()};
}

DocumentPosition downstreamOf(const QString &nodeId)
{
    return DocumentPosition{nodeId, UpstreamDownstreamNodePosition::downstream()};
}

QString textOfNode(const MutableDocument &document, const QString &nodeId)
{
    // A missing node and a node without text both end as a null pointer here, so both give the
    // placeholder, which shows up in a failed comparison instead of crashing the test.
    const auto *node = dynamic_cast<const TextNode *>(document.getNodeById(nodeId).get());
    return node ? node->text().text() : QStringLiteral("<no text node>");
}

QStringList describe(const MutableDocument &document)
{
    QStringList lines;
    for (const auto &node : document.nodes()) {
        QString kind = QStringLiteral("?");
        QString content;
        // The first matching cast decides the kind. A list item carries its indent in the kind, so
        // an ordered item "x" with indent 1 and text "one" reads "x:ol1:one".
        if (const auto *item = dynamic_cast<const ListItemNode *>(node.get())) {
            kind =
                item->type() == ListItemType::ordered ? QStringLiteral("ol") : QStringLiteral("ul");
            kind += QString::number(item->indent());
            content = item->text().text();
        } else if (const auto *text = dynamic_cast<const ParagraphNode *>(node.get())) {
            // Only the blockquote type is told apart; a paragraph with another block type, or with
            // none, is listed as "p".
            const auto blockType = text->getMetadataValue(kBlockTypeKey).value<Attribution>();
            kind = blockType == blockquoteAttribution() ? QStringLiteral("quote")
                                                        : QStringLiteral("p");
            content = text->text().text();
        } else if (const auto *image = dynamic_cast<const ImageNode *>(node.get())) {
            kind = QStringLiteral("img");
            content = image->imageUrl();
        } else if (dynamic_cast<const HorizontalRuleNode *>(node.get())) {
            kind = QStringLiteral("hr");
        }
        lines.append(node->id() + QLatin1Char(':') + kind + QLatin1Char(':') + content);
    }
    return lines;
}

LogCapture::LogCapture()
{
    // The sink that was active is kept for the destructor and gets no messages meanwhile. The new
    // sink points at this object, so captures that overlap must end in the reverse order of their
    // creation.
    m_previous =
        setEditorLogSink([this](const QString &logger, LogLevel level, const QString &message) {
            lines.append(logger + QLatin1Char('|') + QString::number(int(level)) +
                         QLatin1Char('|') + message);
        });
}

LogCapture::~LogCapture()
{
    setEditorLogSink(std::move(m_previous));
}

bool LogCapture::contains(const QString &logger, const QString &fragment) const
{
    for (const auto &line : lines) {
        // The separator is part of the prefix, so a logger whose name merely begins with the given
        // one does not match. The fragment is looked for in the whole line, including the level.
        if (line.startsWith(logger + QLatin1Char('|')) && line.contains(fragment))
            return true;
    }
    return false;
}

namespace {

constexpr double lineHeight = 20;
constexpr double blockWidth = 100;

class FakeTextComponent final : public DocumentComponent, public TextComposable
{
public:
    // Keeps the id rather than the node, so the component still works when the document swaps in a
    // new node of the same type under that id.
    FakeTextComponent(const MutableDocument &document, QString nodeId)
        : m_document(document), m_nodeId(std::move(nodeId))
    {}

    [[nodiscard]] QString text() const { return textOfNode(m_document, m_nodeId); }
    [[nodiscard]] static int offset(const NodePosition &position)
    {
        // The position must be a text position; a block edge has no offset to read.
        return asText(position)->offset;
    }

    std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &modifier) const override
    {
        // An empty modifier does not equal word, so a plain move goes by character, as does a
        // modifier other than word. No result means the move would leave the node.
        const auto moved = modifier == MovementModifier::word()
                               ? moveOffsetUpstreamByWord(text(), offset(position))
                               : moveOffsetUpstreamByCharacter(text(), offset(position));
        return moved ? std::optional<NodePosition>(TextNodePosition{*moved}) : std::nullopt;
    }
    std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &modifier) const override
    {
        const auto moved = modifier == MovementModifier::word()
                               ? moveOffsetDownstreamByWord(text(), offset(position))
                               : moveOffsetDownstreamByCharacter(text(), offset(position));
        return moved ? std::optional<NodePosition>(TextNodePosition{*moved}) : std::nullopt;
    }
    std::optional<NodePosition> movePositionUp(const NodePosition &) const override
    {
        return std::nullopt;
    }
    std::optional<NodePosition> movePositionDown(const NodePosition &) const override
    {
        return std::nullopt;
    }
    NodePosition getBeginningPosition() const override { return TextNodePosition{0}; }
    NodePosition getEndPosition() const override { return TextNodePosition{int(text().size())}; }
    NodePosition getBeginningPositionNearX(double x) const override
    {
        // Cuts down to the character cell that holds x and then limits it to the text: in "hello
        // world", x 52 gives 5, x 59 also gives 5, and x 200 gives 11.
        return TextNodePosition{std::clamp(int(x / 10), 0, int(text().size()))};
    }
    NodePosition getEndPositionNearX(double x) const override
    {
        return getBeginningPositionNearX(x);
    }
    QPointF getOffsetForPosition(const NodePosition &position) const override
    {
        // Puts the caret at the left edge of its cell, so offset 5 is at x 50, and mapping that
        // point back gives 5 again.
        return QPointF(offset(position) * 10.0, 0);
    }
    NodePosition getPositionAtOffset(const QPointF &point) const override
    {
        return getBeginningPositionNearX(point.x());
    }
    QRectF getRectForPosition(const NodePosition &position) const override
    {
        // The caret box is 2 wide and starts at y 0 of the node; the layout adds the node's top.
        return QRectF(getOffsetForPosition(position), QSizeF(2, lineHeight));
    }
    TextNodePosition getPositionAtStartOfLine(const TextNodePosition &) const override
    {
        return TextNodePosition{0};
    }
    TextNodePosition getPositionAtEndOfLine(const TextNodePosition &) const override
    {
        return TextNodePosition{int(text().size())};
    }
    std::optional<TextNodePosition> getPositionOneLineUp(const TextNodePosition &) const override
    {
        return std::nullopt;
    }
    std::optional<TextNodePosition> getPositionOneLineDown(const TextNodePosition &) const override
    {
        return std::nullopt;
    }
    QString getAllText() const override { return text(); }
    TextNodeSelection getWordSelectionAt(const TextNodePosition &position) const override
    {
        const auto word = expandPositionToWord(text(), position.offset);
        return TextNodeSelection{word.baseOffset, word.extentOffset};
    }
    TextNodeSelection getContiguousTextSelectionAt(const TextNodePosition &) const override
    {
        return TextNodeSelection{0, int(text().size())};
    }

private:
    const MutableDocument &m_document;
    QString m_nodeId;
};

class FakeBlockComponent final : public DocumentComponent
{
public:
    static bool isDownstream(const NodePosition &position)
    {
        // The position must be one of the two block edges, not a text offset.
        return asEdge(position)->affinity == TextAffinity::downstream;
    }
    std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &) const override
    {
        // A block has two stops: from the downstream edge the caret goes to the upstream one, and
        // from there no result tells the caller to leave the node.
        return isDownstream(position)
                   ? std::optional<NodePosition>(UpstreamDownstreamNodePosition::upstream())
                   : std::nullopt;
    }
    std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &) const override
    {
        return isDownstream(position)
                   ? std::nullopt
                   : std::optional<NodePosition>(UpstreamDownstreamNodePosition::downstream());
    }
    std::optional<NodePosition> movePositionUp(const NodePosition &) const override
    {
        return std::nullopt;
    }
    std::optional<NodePosition> movePositionDown(const NodePosition &) const override
    {
        return std::nullopt;
    }
    NodePosition getBeginningPosition() const override
    {
        return UpstreamDownstreamNodePosition::upstream();
    }
    NodePosition getEndPosition() const override
    {
        return UpstreamDownstreamNodePosition::downstream();
    }
    NodePosition getBeginningPositionNearX(double) const override { return getBeginningPosition(); }
    NodePosition getEndPositionNearX(double) const override { return getEndPosition(); }
    QPointF getOffsetForPosition(const NodePosition &) const override { return {}; }
    NodePosition getPositionAtOffset(const QPointF &point) const override
    {
        // The halves split at x 50: 49 gives the upstream edge, 50 the downstream one.
        return point.x() < blockWidth / 2 ? getBeginningPosition() : getEndPosition();
    }
    QRectF getRectForPosition(const NodePosition &position) const override
    {
        return QRectF(isDownstream(position) ? blockWidth : 0, 0, 2, lineHeight);
    }
};

} // namespace

const DocumentComponent *FakeDocumentLayout::getComponentByNodeId(const QString &nodeId) const
{
    const auto node = m_document.getNodeById(nodeId);
    if (!node)
        return nullptr;
    // The node's actual type is part of the key, so when an edit replaces a paragraph by a rule
    // under the same id, a new component is made instead of a text component being asked about a
    // block.
    const QString key = nodeId + QString::fromLatin1(typeid(*node).name());
    auto &component = m_components[key];
    if (!component) {
        if (isTextNode(node.get()))
            component = std::make_shared<FakeTextComponent>(m_document, nodeId);
        else
            component = std::make_shared<FakeBlockComponent>();
    }
    // The map keeps shared ownership and entries are not removed, so the pointer stays good for as
    // long as the layout lives, even when the map grows.
    return component.get();
}

// Node i is line i: its top is i * lineHeight.
std::optional<QRectF> FakeDocumentLayout::getRectForPosition(const DocumentPosition &position) const
{
    const auto *component = getComponentByNodeId(position.nodeId);
    if (!component)
        return std::nullopt;
    // For offset 5 in the second node the component's box (50, 0, 2, 20) becomes (50, 20, 2, 20).
    const double top = m_document.getNodeIndexById(position.nodeId) * lineHeight;
    return component->getRectForPosition(position.nodePosition).translated(0, top);
}

std::optional<DocumentPosition>
FakeDocumentLayout::getDocumentPositionNearestToOffset(const QPointF &offset) const
{
    const int count = int(m_document.nodes().size());
    if (count == 0)
        return std::nullopt;
    // Points above the first line or below the last go to the nearest node: with two nodes, y 60
    // gives index 3, limited to 1.
    const int index = std::clamp(int(offset.y() / lineHeight), 0, count - 1);
    const QString nodeId = m_document.getNodeAt(index)->id();
    const QPointF local(offset.x(), offset.y() - index * lineHeight);
    return DocumentPosition{nodeId, getComponentByNodeId(nodeId)->getPositionAtOffset(local)};
}

std::optional<DocumentSelection>
FakeDocumentLayout::getDocumentSelectionInRegion(const QPointF &baseOffset,
                                                 const QPointF &extentOffset) const
{
    // Base and extent keep the order of the two points, so a drag upwards gives a backward
    // selection.
    const auto base = getDocumentPositionNearestToOffset(baseOffset);
    const auto extent = getDocumentPositionNearestToOffset(extentOffset);
    if (!base || !extent)
        return std::nullopt;
    return DocumentSelection{*base, *extent};
}

std::optional<DocumentPosition> FakeDocumentLayout::findLastSelectablePosition() const
{
    if (m_document.nodes().size() == 0)
        return std::nullopt;
    const QString nodeId = m_document.getNodeAt(int(m_document.nodes().size()) - 1)->id();
    return DocumentPosition{nodeId, getComponentByNodeId(nodeId)->getEndPosition()};
}

void FakeClipboard::answer(std::optional<QString> text)
{
    // There must be a pending read. It leaves the queue before it is called, so a callback that
    // starts another read cannot disturb the one being answered.
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(std::move(text));
}

EditorFixture::EditorFixture(QList<DocumentNodePtr> nodes)
    : document(std::move(nodes))
    , ops(
          editor, composer, [this]() -> const DocumentLayout * { return &layout; }, clipboard,
          imageCheck)
{}

void EditorFixture::select(const DocumentPosition &base, const DocumentPosition &extent)
{
    composer.setSelection(DocumentSelection{base, extent});
}

} // namespace tovra::document_editor::test
