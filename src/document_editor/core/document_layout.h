#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/character_movement.h"

#include <QPointF>

#include <optional>

namespace tovra::document_editor {

/// What the editing operations ask of the block that draws one node.
class DocumentComponent
{
public:
    virtual ~DocumentComponent() = default;

    /// Each gives none when the move would leave the component.
    [[nodiscard]] virtual std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &movementModifier) const = 0;
    [[nodiscard]] virtual std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &movementModifier) const = 0;
    [[nodiscard]] virtual std::optional<NodePosition>
    movePositionUp(const NodePosition &position) const = 0;
    [[nodiscard]] virtual std::optional<NodePosition>
    movePositionDown(const NodePosition &position) const = 0;
    [[nodiscard]] virtual NodePosition getBeginningPosition() const = 0;
    [[nodiscard]] virtual NodePosition getEndPosition() const = 0;
    [[nodiscard]] virtual NodePosition getBeginningPositionNearX(double x) const = 0;
    [[nodiscard]] virtual NodePosition getEndPositionNearX(double x) const = 0;
    [[nodiscard]] virtual QPointF getOffsetForPosition(const NodePosition &position) const = 0;
    [[nodiscard]] virtual bool isVisualSelectionSupported() const { return true; }
};

/// A component that draws text and can answer word and contiguous-text queries.
class TextComposable
{
public:
    virtual ~TextComposable() = default;

    [[nodiscard]] virtual TextNodeSelection
    getWordSelectionAt(const TextNodePosition &position) const = 0;
    [[nodiscard]] virtual TextNodeSelection
    getContiguousTextSelectionAt(const TextNodePosition &position) const = 0;
};

class DocumentLayout
{
public:
    virtual ~DocumentLayout() = default;

    [[nodiscard]] virtual const DocumentComponent *
    getComponentByNodeId(const QString &nodeId) const = 0;
};

} // namespace tovra::document_editor
