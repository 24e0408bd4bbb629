#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/change_notifier.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace tovra::document_editor {

inline const QString kBlockTypeKey = QStringLiteral("blockType");

/// One block of the document. Nodes notify their listeners on every change of their content.
class DocumentNode : public ChangeNotifier
{
public:
    explicit DocumentNode(QString id, QVariantMap metadata = {})
        : m_id(std::move(id)), m_metadata(std::move(metadata))
    {}

    [[nodiscard]] const QString &id() const { return m_id; }

    [[nodiscard]] const QVariantMap &metadata() const { return m_metadata; }
    /// Replaces the content and notifies, unless the new map equals the current one.
    void setMetadata(const QVariantMap &metadata);
    [[nodiscard]] QVariant getMetadataValue(const QString &key) const
    {
        return m_metadata.value(key);
    }
    [[nodiscard]] bool hasMetadataValue(const QString &key) const
    {
        return m_metadata.value(key).isValid();
    }
    void putMetadataValue(const QString &key, const QVariant &value);
    [[nodiscard]] QVariantMap copyMetadata() const { return m_metadata; }

    [[nodiscard]] virtual NodePosition beginningPosition() const = 0;
    [[nodiscard]] virtual NodePosition endPosition() const = 0;
    /// Throw `EditorException` when a position is of the wrong kind for this node.
    [[nodiscard]] virtual NodePosition
    selectUpstreamPosition(const NodePosition &position1, const NodePosition &position2) const = 0;
    [[nodiscard]] virtual NodePosition
    selectDownstreamPosition(const NodePosition &position1,
                             const NodePosition &position2) const = 0;
    [[nodiscard]] virtual NodeSelection computeSelection(const NodePosition &base,
                                                         const NodePosition &extent) const = 0;
    [[nodiscard]] virtual std::optional<QString>
    copyContent(const NodeSelection &selection) const = 0;

    [[nodiscard]] TextAffinity getAffinityBetween(const NodePosition &base,
                                                  const NodePosition &extent) const;

    /// Same exact class and equal content, as each class defines it.
    [[nodiscard]] virtual bool equals(const DocumentNode &other) const = 0;
    [[nodiscard]] virtual size_t hash() const = 0;
    [[nodiscard]] virtual QString toString() const = 0;

protected:
    [[nodiscard]] bool baseEquals(const DocumentNode &other) const;

private:
    QString m_id;
    QVariantMap m_metadata;
};

} // namespace tovra::document_editor
