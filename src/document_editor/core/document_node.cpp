/*
 * Changes a node's metadata, notifying only when the value differs, and holds the direction and
 * equality checks that node classes share.
 */
#include "document_editor/core/document_node.h"

#include <typeinfo>

namespace tovra::document_editor {

void DocumentNode::setMetadata(const QVariantMap &metadata)
{
    if (metadata == m_metadata)
        return;
    m_metadata = metadata;
    notifyListeners();
}

void DocumentNode::putMetadataValue(const QString &key, const QVariant &value)
{
    // A missing key reads as an invalid QVariant, so putting an invalid value under one adds no
    // entry and notifies nobody.
    if (m_metadata.value(key) == value)
        return;
    m_metadata.insert(key, value);
    notifyListeners();
}

TextAffinity DocumentNode::getAffinityBetween(const NodePosition &base,
                                              const NodePosition &extent) const
{
    // With text offsets, base 2 and extent 5 give downstream, base 5 and extent 2 give upstream;
    // equal positions give downstream.
    return selectUpstreamPosition(base, extent) == base ? TextAffinity::downstream
                                                        : TextAffinity::upstream;
}

bool DocumentNode::baseEquals(const DocumentNode &other) const
{
    return typeid(*this) == typeid(other) && m_metadata == other.m_metadata;
}

} // namespace tovra::document_editor
