#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/character_movement.h"

#include <QPointF>
#include <QRectF>

#include <optional>

class QWidget;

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
    /// The node position at, or nearest to, a point in the component's own coordinates.
    [[nodiscard]] virtual NodePosition getPositionAtOffset(const QPointF &offset) const = 0;
    /// The caret rectangle of a position, in the component's own coordinates.
    [[nodiscard]] virtual QRectF getRectForPosition(const NodePosition &position) const = 0;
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
    [[nodiscard]] virtual TextNodePosition
    getPositionAtStartOfLine(const TextNodePosition &position) const = 0;
    [[nodiscard]] virtual TextNodePosition
    getPositionAtEndOfLine(const TextNodePosition &position) const = 0;
    /// None when the position is on the first (last) line.
    [[nodiscard]] virtual std::optional<TextNodePosition>
    getPositionOneLineUp(const TextNodePosition &position) const = 0;
    [[nodiscard]] virtual std::optional<TextNodePosition>
    getPositionOneLineDown(const TextNodePosition &position) const = 0;
    [[nodiscard]] virtual QString getAllText() const = 0;
};

/// Where things are drawn: maps document positions to points of the layout (origin at its
/// top-left corner, logical pixels) and back.
class DocumentLayout
{
public:
    virtual ~DocumentLayout() = default;

    [[nodiscard]] virtual const DocumentComponent *
    getComponentByNodeId(const QString &nodeId) const = 0;
    [[nodiscard]] virtual std::optional<QRectF>
    getRectForPosition(const DocumentPosition &position) const = 0;
    /// None when the layout has no block components.
    [[nodiscard]] virtual std::optional<DocumentPosition>
    getDocumentPositionNearestToOffset(const QPointF &offset) const = 0;
    /// None when the region holds no block.
    [[nodiscard]] virtual std::optional<DocumentSelection>
    getDocumentSelectionInRegion(const QPointF &baseOffset, const QPointF &extentOffset) const = 0;
    [[nodiscard]] virtual std::optional<DocumentPosition> findLastSelectablePosition() const = 0;
    /// A null ancestor means the screen; any other widget of the window may stand for it.
    [[nodiscard]] virtual QPointF
    getDocumentOffsetFromAncestorOffset(const QPointF &offset,
                                        const QWidget *ancestor = nullptr) const = 0;
    [[nodiscard]] virtual QPointF
    getAncestorOffsetFromDocumentOffset(const QPointF &offset, const QWidget *ancestor) const = 0;
    [[nodiscard]] virtual QPointF
    getGlobalOffsetFromDocumentOffset(const QPointF &offset) const = 0;
};

} // namespace tovra::document_editor
