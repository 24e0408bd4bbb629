/*
 * Keeps the ordered node list, finds nodes by id or equality, and passes each node's change on to
 * two groups of listeners. Node change listeners hear of a change at once, while the document's
 * own listeners can be held back and told once. Lookups by id first walk the list, then use an
 * index built on demand, whose entries serve as search hints after the list changes. A change to
 * the list must therefore mark the index stale and note the inserted nodes before it announces
 * anything, because a listener may look nodes up straight away. Position and selection queries
 * build on the same lookups and throw when a node is missing.
 */
#include "document_editor/core/mutable_document.h"

#include "document_editor/core/document_node.h"
#include "document_editor/infrastructure/editor_exception.h"
#include "document_editor/infrastructure/editor_log.h"

#include <algorithm>

namespace tovra::document_editor {

namespace {

// About what building the id index costs, in scans of the list.
constexpr int kDocumentScansBeforeIndex = 64;

// Identity is tested first to spare the comparison of contents; a separate but equal copy also
// counts as the same node.
bool sameNode(const DocumentNode &a, const DocumentNode &b)
{
    return &a == &b || a.equals(b);
}

QString noSuchPosition(const DocumentPosition &position)
{
    return QStringLiteral("No such position in document: ") + position.toString();
}

} // namespace

MutableDocument::MutableDocument(QList<DocumentNodePtr> nodes) : m_nodes(std::move(nodes))
{
    // The initial nodes are subscribed but not announced. The index starts out stale, so the first
    // lookups walk the list.
    for (const auto &node : std::as_const(m_nodes))
        subscribe(node);
}

MutableDocument::~MutableDocument()
{
    for (const auto &node : std::as_const(m_nodes))
        unsubscribe(*node);
}

ListenerId MutableDocument::addNodeChangeListener(NodeChangeListener listener)
{
    // Ids only count upwards, so removing a listener by an old id cannot hit one that was added
    // later.
    const ListenerId id = m_nextNodeChangeListener++;
    m_nodeChangeListeners.emplace_back(id, std::move(listener));
    return id;
}

void MutableDocument::removeNodeChangeListener(ListenerId id)
{
    std::erase_if(m_nodeChangeListeners, [id](const auto &entry) { return entry.first == id; });
}

void MutableDocument::releaseNotifications()
{
    // A release without a hold does nothing. With two holds, the first release lowers the count to
    // 1 and returns; the second reaches 0 and notifies if something changed in between.
    if (m_holds == 0 || --m_holds > 0 || !m_changedWhileHeld)
        return;
    // Cleared before the listeners run, so a listener that holds and releases again does not
    // trigger another round for the same change.
    m_changedWhileHeld = false;
    notifyListeners();
}

// Runs both when a subscribed node reports a change and when the list itself changes. Only the
// second step respects holds.
void MutableDocument::announce(const DocumentNode &changed)
{
    tellNodeChangeListeners(changed);
    announceUnchanged();
}

void MutableDocument::tellNodeChangeListeners(const DocumentNode &changed)
{
    // Iterates over a copy, because a listener may add or remove listeners and so invalidate the
    // vector's iterators. One that is removed during the round is still called in that round.
    const auto listeners = m_nodeChangeListeners;
    for (const auto &[id, listener] : listeners)
        listener(changed.id());
}

// An edit that changed no node still tells the document's listeners.
void MutableDocument::announceUnchanged()
{
    if (m_holds > 0)
        m_changedWhileHeld = true;
    else
        notifyListeners();
}

// The callback captures a raw pointer, since a shared one stored inside the node would make the
// node own itself and never be freed. The node must not be null.
void MutableDocument::subscribe(const DocumentNodePtr &node)
{
    // Nodes may outlive the document, so the forwarder must not be left behind on them.
    m_subscriptions.insert(node.get(),
                           node->addListener([this, changed = node.get()] { announce(*changed); }));
}

void MutableDocument::unsubscribe(const DocumentNode &node)
{
    // A node without a subscription is ignored, which deleteNode relies on when the node is not in
    // the list.
    const auto it = m_subscriptions.constFind(&node);
    if (it == m_subscriptions.cend())
        return;
    const_cast<DocumentNode &>(node).removeListener(it.value());
    m_subscriptions.erase(it);
}

// Answers in one of three ways: straight from a fresh index, by a search around a hint while ids
// are unique, or by a counted walk that eventually builds the index.
qsizetype MutableDocument::indexOfId(const QString &id) const
{
    if (m_indexFresh)
        return m_indexById.value(id, -1);
    if (m_idsUnique) {
        // An id with no hint belongs to no node, so the answer comes without a walk.
        const auto hint = m_indexById.find(id);
        if (hint == m_indexById.end())
            return -1;
        // The place found becomes the new hint, keeping later searches short. The hint of a node
        // that has left is dropped here, on the first failed search, not at deletion.
        const qsizetype found = findNear(id, hint.value());
        if (found < 0)
            m_indexById.erase(hint);
        else
            hint.value() = found;
        return found;
    }
    // Calls 1 to 64 walk the list and call 65 builds the index. The counter restarts so that a
    // later rebuild has to be earned by as many walks.
    if (++m_scans > kDocumentScansBeforeIndex) {
        m_scans = 0;
        m_indexById.clear();
        m_indexById.reserve(m_nodes.size());
        // Backwards, so that the first node of an id is the one kept.
        for (qsizetype i = m_nodes.size() - 1; i >= 0; --i)
            m_indexById.insert(m_nodes[i]->id(), i);
        m_indexFresh = true;
        // A shared id leaves fewer entries than nodes: ids a, b, a give two entries for three
        // nodes, with a at index 0.
        m_idsUnique = m_indexById.size() == m_nodes.size();
        return m_indexById.value(id, -1);
    }
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->id() == id)
            return i;
    }
    return -1;
}

// Tests the hint, then one step after and one before, then two steps, and so on. With 5 nodes and
// hint 3 the order is 3, 4, 2, 1, 0, so a node that shifted by a few places is found quickly.
qsizetype MutableDocument::findNear(const QString &id, qsizetype hint) const
{
    const qsizetype count = m_nodes.size();
    // The list may have shrunk since the hint was stored. For an empty list the upper bound is 0
    // instead of -1, as std::clamp needs a bound not below the lower one.
    hint = std::clamp<qsizetype>(hint, 0, std::max<qsizetype>(0, count - 1));
    for (qsizetype distance = 0; hint + distance < count || hint - distance >= 0; ++distance) {
        if (hint + distance < count && m_nodes[hint + distance]->id() == id)
            return hint + distance;
        // Distance 0 is left out because the hint itself was tested above; this also stops an
        // empty list from being read at index 0.
        if (distance > 0 && hint - distance >= 0 && m_nodes[hint - distance]->id() == id)
            return hint - distance;
    }
    return -1;
}

// Expects the node to be in the list at index already. Without unique ids there are no hints to
// maintain.
void MutableDocument::noteInserted(const DocumentNode &node, qsizetype index)
{
    if (!m_idsUnique)
        return;
    const auto known = m_indexById.constFind(node.id());
    // An id seen before is unique still when its node has left.
    if (known != m_indexById.cend()) {
        const qsizetype other = findNear(node.id(), known.value());
        if (other >= 0 && other != index) {
            // With a shared id a hint could lead to the later of two nodes, so the hints are
            // dropped and indexOfId returns to counted walks.
            m_idsUnique = false;
            m_indexById.clear();
            return;
        }
    }
    m_indexById.insert(node.id(), index);
}

DocumentNodePtr MutableDocument::getNodeById(const QString &id) const
{
    const qsizetype index = indexOfId(id);
    return index >= 0 ? m_nodes[index] : nullptr;
}

DocumentNodePtr MutableDocument::getNodeAt(int index) const
{
    return index >= 0 && index < m_nodes.size() ? m_nodes[index] : nullptr;
}

int MutableDocument::getNodeIndex(const DocumentNode &node) const
{
    // An equal node has the same id, so the first node of that id being this one settles it.
    if (const qsizetype index = indexOfId(node.id()); index >= 0 && m_nodes[index].get() == &node)
        return int(index);
    // Reached for a copy, for a node whose id an earlier node shares, and for a node that is not
    // in the list. Only the last case has to compare every node.
    for (qsizetype i = 0; i < m_nodes.size(); ++i) {
        if (sameNode(*m_nodes[i], node))
            return int(i);
    }
    return -1;
}

int MutableDocument::getNodeIndexById(const QString &id) const
{
    return int(indexOfId(id));
}

DocumentNodePtr MutableDocument::getNodeBefore(const DocumentNode &node) const
{
    const int index = getNodeIndex(node);
    // The first node (0) and a node not in the list (-1) both give null.
    return index > 0 ? m_nodes[index - 1] : nullptr;
}

DocumentNodePtr MutableDocument::getNodeAfter(const DocumentNode &node) const
{
    const int index = getNodeIndex(node);
    // The lower bound matters: a missing node has index -1, and adding 1 would return the first
    // node of the document.
    return index >= 0 && index < m_nodes.size() - 1 ? m_nodes[index + 1] : nullptr;
}

// Throws instead of returning null, so callers can dereference the result unchecked.
DocumentNodePtr MutableDocument::requireNode(const DocumentPosition &position) const
{
    auto node = getNode(position);
    if (!node)
        throw EditorException(noSuchPosition(position));
    return node;
}

DocumentRange MutableDocument::getRangeBetween(const DocumentPosition &position1,
                                               const DocumentPosition &position2) const
{
    return getAffinityBetween(position1, position2) == TextAffinity::downstream
               ? DocumentRange{position1, position2}
               : DocumentRange{position2, position1};
}

// Takes the positions in either order and includes both end nodes: indexes 4 and 2 give the three
// nodes from 2 to 4. The list is a copy that shares ownership of the nodes.
QList<DocumentNodePtr> MutableDocument::getNodesInside(const DocumentPosition &position1,
                                                       const DocumentPosition &position2) const
{
    const auto node1 = requireNode(position1);
    const auto node2 = requireNode(position2);
    const int index1 = getNodeIndex(*node1);
    const int index2 = getNodeIndex(*node2);
    const int from = std::min(index1, index2);
    const int to = std::max(index1, index2);
    return m_nodes.mid(from, to - from + 1);
}

void MutableDocument::insertNodeAt(int index, DocumentNodePtr node)
{
    // An index equal to the size is allowed and appends.
    if (index < 0 || index > m_nodes.size())
        return;
    subscribe(node);
    // Taken before the move, which leaves the pointer empty; the list then keeps the node alive.
    const DocumentNode &inserted = *node;
    m_nodes.insert(index, std::move(node));
    // Order matters here. The index is marked stale, then the new id gets its hint, then listeners
    // run; with unique ids and no hint, a listener looking up this node would get -1.
    nodesMoved();
    noteInserted(inserted, index);
    announce(inserted);
}

void MutableDocument::insertNodesAt(int index, QList<DocumentNodePtr> nodes)
{
    if (index < 0 || index > m_nodes.size() || nodes.isEmpty())
        return;
    for (const auto &node : std::as_const(nodes))
        subscribe(node);
    // One move of the nodes after them, however many there are.
    m_nodes.insert(index, nodes.size(), nullptr);
    // Fills the null placeholders just inserted. No lookup may run before this, as it would
    // dereference them.
    std::copy(nodes.cbegin(), nodes.cend(), m_nodes.begin() + index);
    nodesMoved();
    for (qsizetype i = 0; i < nodes.size(); ++i)
        noteInserted(*nodes[i], index + i);
    // Listeners run once the whole batch is in place, so they see final indexes. Three nodes cause
    // three node calls but a single document notification.
    for (const auto &node : std::as_const(nodes))
        tellNodeChangeListeners(*node);
    announceUnchanged();
}

void MutableDocument::insertNodeBefore(const DocumentNode &existingNode, DocumentNodePtr newNode)
{
    // When the existing node is not found, nothing is inserted and nobody is told.
    const int index = getNodeIndex(existingNode);
    if (index < 0)
        return;
    insertNodeAt(index, std::move(newNode));
}

void MutableDocument::insertNodeAfter(const DocumentNode &existingNode, DocumentNodePtr newNode)
{
    const int index = getNodeIndex(existingNode);
    if (index < 0)
        return;
    insertNodeAt(index + 1, std::move(newNode));
}

void MutableDocument::deleteNodeAt(int index)
{
    if (index < 0 || index >= m_nodes.size()) {
        editorLog("editor.document", LogLevel::warning,
                  QStringLiteral("Could not delete node. Index out of range: ") +
                      QString::number(index));
        return;
    }
    // This owner keeps the node alive through the announcement, even if the list held the last
    // reference.
    const DocumentNodePtr node = m_nodes.takeAt(index);
    nodesMoved();
    unsubscribe(*node);
    announce(*node);
}

bool MutableDocument::deleteNode(const DocumentNode &node)
{
    // Keep the node alive until it is unsubscribed; the caller may hold the only other owner.
    DocumentNodePtr removed;
    // Matches by equality, so the node removed may be a different object from the one passed in.
    // The result is false when none matched, though the document's listeners are still told.
    const int index = getNodeIndex(node);
    if (index >= 0) {
        removed = m_nodes.takeAt(index);
        nodesMoved();
        unsubscribe(*removed);
        announce(*removed);
    } else {
        unsubscribe(node);
        announceUnchanged();
    }
    return removed != nullptr;
}

void MutableDocument::replaceNode(const DocumentNode &oldNode, DocumentNodePtr newNode)
{
    const int index = getNodeIndex(oldNode);
    if (index < 0)
        throw EditorException(QStringLiteral("Could not find oldNode: ") + oldNode.id());
    // The missing case has thrown by now, so a failed search leaves the list untouched. The new
    // node takes the same index and the other nodes keep theirs.
    const DocumentNodePtr removed = m_nodes.takeAt(index);
    unsubscribe(*removed);
    subscribe(newNode);
    const DocumentNode &inserted = *newNode;
    m_nodes.insert(index, std::move(newNode));
    nodesMoved();
    noteInserted(inserted, index);
    // Both the old and the new id are reported, so listeners can drop one and build the other. The
    // document's listeners are told once, by the second call.
    tellNodeChangeListeners(*removed);
    announce(inserted);
}

// List order decides between different nodes; within one node only the node itself can order its
// positions.
TextAffinity MutableDocument::getAffinityBetween(const DocumentPosition &base,
                                                 const DocumentPosition &extent) const
{
    const auto baseNode = requireNode(base);
    const auto extentNode = requireNode(extent);
    const int baseIndex = getNodeIndex(*baseNode);
    const int extentIndex = getNodeIndex(*extentNode);
    if (baseIndex < extentIndex)
        return TextAffinity::downstream;
    if (baseIndex > extentIndex)
        return TextAffinity::upstream;
    return baseNode->getAffinityBetween(base.nodePosition, extent.nodePosition);
}

DocumentPosition MutableDocument::selectUpstreamPosition(const DocumentPosition &position1,
                                                         const DocumentPosition &position2) const
{
    const auto node1 = requireNode(position1);
    const auto node2 = requireNode(position2);
    const int index1 = getNodeIndex(*node1);
    const int index2 = getNodeIndex(*node2);
    if (index1 < index2)
        return position1;
    if (index2 < index1)
        return position2;
    // The node answers with a bare node position, which is mapped back to the full position it
    // came from. Equal positions give position1.
    return node1->selectUpstreamPosition(position1.nodePosition, position2.nodePosition) ==
                   position1.nodePosition
               ? position1
               : position2;
}

DocumentPosition MutableDocument::selectDownstreamPosition(const DocumentPosition &position1,
                                                           const DocumentPosition &position2) const
{
    // Takes whichever position was not chosen as upstream, so the two methods return both ends
    // between them.
    return selectUpstreamPosition(position1, position2) == position1 ? position2 : position1;
}

QList<DocumentNodePtr>
MutableDocument::getNodesInContentOrder(const DocumentSelection &selection) const
{
    const auto up = selectUpstreamPosition(selection.base, selection.extent);
    const auto down = selectDownstreamPosition(selection.base, selection.extent);
    // The call above throws for a missing node, so neither index can be -1, and from is not
    // greater than to.
    const int from = getNodeIndexById(up.nodeId);
    const int to = getNodeIndexById(down.nodeId);
    return m_nodes.mid(from, to - from + 1);
}

// A collapsed selection contains nothing, not even its own position. Otherwise both ends count as
// inside, and a position whose node is missing throws.
bool MutableDocument::doesSelectionContainPosition(const DocumentSelection &selection,
                                                   const DocumentPosition &position) const
{
    if (selection.isCollapsed())
        return false;
    const auto baseNode = requireNode(selection.base);
    const auto extentNode = requireNode(selection.extent);
    const int baseIndex = getNodeIndex(*baseNode);
    const int extentIndex = getNodeIndex(*extentNode);
    const bool baseOnTop = baseIndex <= extentIndex;
    const auto &top = baseOnTop ? baseNode : extentNode;
    const auto &bottom = baseOnTop ? extentNode : baseNode;
    const int topIndex = std::min(baseIndex, extentIndex);
    const int bottomIndex = std::max(baseIndex, extentIndex);
    const auto positionNode = requireNode(position);
    const int positionIndex = getNodeIndex(*positionNode);

    // A node strictly between the end nodes is wholly selected, so the position within it does not
    // matter.
    if (topIndex < positionIndex && positionIndex < bottomIndex)
        return true;

    const DocumentPosition up = selectUpstreamPosition(selection.base, selection.extent);
    const DocumentPosition &other = up == selection.base ? selection.extent : selection.base;
    // True when the position lies from one bound to the other, bounds included. For offsets 2 to
    // 6, position 4 compares 4 with 4 and is inside; 8 compares 8 with 6 and 1 compares 2 with 1,
    // so both are outside.
    const auto within = [&](const DocumentNode &node, const NodePosition &from,
                            const NodePosition &to) {
        return node.selectDownstreamPosition(from, position.nodePosition) ==
               node.selectUpstreamPosition(position.nodePosition, to);
    };
    // For a selection from offset 5 in node 1 to offset 2 in node 3, a position in node 1 is
    // tested from 5 to that node's end, and one in node 3 from its beginning to 2.
    if (positionIndex == topIndex) {
        const NodePosition rangeEnd =
            topIndex == bottomIndex ? other.nodePosition : top->endPosition();
        return within(*top, up.nodePosition, rangeEnd);
    }
    if (positionIndex == bottomIndex) {
        const NodePosition rangeStart =
            topIndex == bottomIndex ? up.nodePosition : bottom->beginningPosition();
        return within(*bottom, rangeStart, other.nodePosition);
    }
    return false;
}

bool MutableDocument::operator==(const MutableDocument &other) const
{
    // The four-iterator form also compares lengths, so a document is not equal to a longer one
    // that starts with the same nodes. Listeners and holds play no part.
    return std::equal(
        m_nodes.cbegin(), m_nodes.cend(), other.m_nodes.cbegin(), other.m_nodes.cend(),
        [](const DocumentNodePtr &a, const DocumentNodePtr &b) { return sameNode(*a, *b); });
}

size_t MutableDocument::hash() const
{
    size_t hash = 0;
    // Multiplying before each addition makes node order count. Overflow wraps, as size_t is
    // unsigned, and an empty document hashes to 0.
    for (const auto &node : m_nodes)
        hash = hash * 31 + node->hash();
    return hash;
}

} // namespace tovra::document_editor
