#pragma once

#include "document_editor/attributed/attribution.h"
#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tovra::document_editor {

class DocumentNode;

using DocumentNodePtr = std::shared_ptr<DocumentNode>;

/// The ordered block list. It re-announces every change of its nodes as its own; a node that
/// leaves the list is unsubscribed but stays alive while someone holds it.
class MutableDocument : public ChangeNotifier
{
public:
    explicit MutableDocument(QList<DocumentNodePtr> nodes = {});
    ~MutableDocument() override;

    [[nodiscard]] const QList<DocumentNodePtr> &nodes() const { return m_nodes; }

    /// Told at once of every node whose content changed and of every node that entered or left
    /// the list, so that a listener can redo only those nodes.
    using NodeChangeListener = std::function<void(const QString &nodeId)>;
    ListenerId addNodeChangeListener(NodeChangeListener listener);
    void removeNodeChangeListener(ListenerId id);

    /// Until the matching release, changes are gathered and the document's listeners are told
    /// once, at the outermost release, when anything changed. Holds nest.
    void holdNotifications() { ++m_holds; }
    void releaseNotifications();

    [[nodiscard]] DocumentNodePtr getNodeById(const QString &id) const;
    [[nodiscard]] DocumentNodePtr getNode(const DocumentPosition &position) const
    {
        return getNodeById(position.nodeId);
    }
    [[nodiscard]] DocumentNodePtr getNodeAt(int index) const;
    /// The first node equal to `node`, or -1.
    [[nodiscard]] int getNodeIndex(const DocumentNode &node) const;
    [[nodiscard]] int getNodeIndexById(const QString &id) const;
    [[nodiscard]] DocumentNodePtr getNodeBefore(const DocumentNode &node) const;
    [[nodiscard]] DocumentNodePtr getNodeAfter(const DocumentNode &node) const;

    /// Throw "No such position in document: " when a position's node is missing.
    [[nodiscard]] DocumentRange getRangeBetween(const DocumentPosition &position1,
                                                const DocumentPosition &position2) const;
    [[nodiscard]] QList<DocumentNodePtr> getNodesInside(const DocumentPosition &position1,
                                                        const DocumentPosition &position2) const;

    void insertNodeAt(int index, DocumentNodePtr node);
    /// Inserts `nodes` in their order from `index` as one change; each is announced.
    void insertNodesAt(int index, QList<DocumentNodePtr> nodes);
    void insertNodeBefore(const DocumentNode &existingNode, DocumentNodePtr newNode);
    void insertNodeAfter(const DocumentNode &existingNode, DocumentNodePtr newNode);
    void deleteNodeAt(int index);
    bool deleteNode(const DocumentNode &node);
    /// Throws "Could not find oldNode: " when `oldNode` is not in the document.
    void replaceNode(const DocumentNode &oldNode, DocumentNodePtr newNode);

    [[nodiscard]] TextAffinity getAffinityBetween(const DocumentPosition &base,
                                                  const DocumentPosition &extent) const;
    [[nodiscard]] TextAffinity getAffinityForSelection(const DocumentSelection &selection) const
    {
        return getAffinityBetween(selection.base, selection.extent);
    }
    [[nodiscard]] DocumentPosition selectUpstreamPosition(const DocumentPosition &position1,
                                                          const DocumentPosition &position2) const;
    [[nodiscard]] DocumentPosition
    selectDownstreamPosition(const DocumentPosition &position1,
                             const DocumentPosition &position2) const;
    [[nodiscard]] QList<DocumentNodePtr>
    getNodesInContentOrder(const DocumentSelection &selection) const;
    [[nodiscard]] bool doesSelectionContainPosition(const DocumentSelection &selection,
                                                    const DocumentPosition &position) const;
    [[nodiscard]] bool
    doesSelectedTextContainAttributions(const DocumentSelection &selection,
                                        const AttributionSet &attributions) const;

    bool operator==(const MutableDocument &other) const;
    [[nodiscard]] size_t hash() const;

private:
    void announce(const DocumentNode &changed);
    void announceUnchanged();
    void tellNodeChangeListeners(const DocumentNode &changed);
    void subscribe(const DocumentNodePtr &node);
    void unsubscribe(const DocumentNode &node);
    [[nodiscard]] DocumentNodePtr requireNode(const DocumentPosition &position) const;
    /// The first node with `id`, or -1.
    [[nodiscard]] qsizetype indexOfId(const QString &id) const;
    void nodesMoved() { m_indexFresh = false; }
    /// Keeps the id index's hints right for a node that went in at `index`.
    void noteInserted(const DocumentNode &node, qsizetype index);
    /// Where the node of a unique id is, looked for from `hint` outwards; -1 when it is gone.
    [[nodiscard]] qsizetype findNear(const QString &id, qsizetype hint) const;

    QList<DocumentNodePtr> m_nodes;
    QHash<const DocumentNode *, ListenerId> m_subscriptions;
    std::vector<std::pair<ListenerId, NodeChangeListener>> m_nodeChangeListeners;
    ListenerId m_nextNodeChangeListener = 1;
    // The first index of each id, built once the list has been walked often enough to be worth
    // it, and again after as many walks when a change made it stale.
    mutable QHash<QString, qsizetype> m_indexById;
    mutable bool m_indexFresh = false;
    // With no two nodes of one id, the index outlives changes as hints: a node that moved is
    // found near its old place, every node's id being in it.
    mutable bool m_idsUnique = false;
    mutable int m_scans = 0;
    int m_holds = 0;
    bool m_changedWhileHeld = false;
};

} // namespace tovra::document_editor
