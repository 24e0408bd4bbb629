/*
 * Forwards the questions a document layout puts to a block to another component, so that a wrapper
 * can stand in for what it wraps. One class covers positions and geometry, the other text.
 * Subclasses supply the child through one protected method, which is called afresh for each
 * question, and nothing is cached here. Arguments and answers pass through unchanged.
 */
#pragma once

#include "document_editor/core/document_layout.h"

namespace tovra::document_editor {

/// Answers every component question with a child component, which must be present.
class ProxyDocumentComponent : public DocumentComponent
{
public:
    // An empty result from the child is passed on as it is, here and in the other moves, so the
    // caller sees the same end of movement as if it had asked the child.
    [[nodiscard]] std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &movementModifier) const override
    {
        return childDocumentComponent().movePositionLeft(position, movementModifier);
    }
    [[nodiscard]] std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &movementModifier) const override
    {
        return childDocumentComponent().movePositionRight(position, movementModifier);
    }
    [[nodiscard]] std::optional<NodePosition>
    movePositionUp(const NodePosition &position) const override
    {
        return childDocumentComponent().movePositionUp(position);
    }
    [[nodiscard]] std::optional<NodePosition>
    movePositionDown(const NodePosition &position) const override
    {
        return childDocumentComponent().movePositionDown(position);
    }
    [[nodiscard]] NodePosition getBeginningPosition() const override
    {
        return childDocumentComponent().getBeginningPosition();
    }
    [[nodiscard]] NodePosition getEndPosition() const override
    {
        return childDocumentComponent().getEndPosition();
    }
    // x is not shifted on the way, so it has to be in the child's own coordinates.
    [[nodiscard]] NodePosition getBeginningPositionNearX(double x) const override
    {
        return childDocumentComponent().getBeginningPositionNearX(x);
    }
    [[nodiscard]] NodePosition getEndPositionNearX(double x) const override
    {
        return childDocumentComponent().getEndPositionNearX(x);
    }
    // The point comes back in the child's coordinates. A wrapper that places its child away from
    // its own origin has to override the geometry questions or report the child's rect as its own.
    [[nodiscard]] QPointF getOffsetForPosition(const NodePosition &position) const override
    {
        return childDocumentComponent().getOffsetForPosition(position);
    }
    [[nodiscard]] NodePosition getPositionAtOffset(const QPointF &offset) const override
    {
        return childDocumentComponent().getPositionAtOffset(offset);
    }
    [[nodiscard]] QRectF getRectForPosition(const NodePosition &position) const override
    {
        return childDocumentComponent().getRectForPosition(position);
    }
    [[nodiscard]] bool isVisualSelectionSupported() const override
    {
        return childDocumentComponent().isVisualSelectionSupported();
    }

protected:
    // Returns a reference, so there is no way to say that the child is missing. It is pure
    // virtual, so no question may be asked while this base class is being constructed or
    // destroyed.
    [[nodiscard]] virtual const DocumentComponent &childDocumentComponent() const = 0;
};

/// The same for the text questions.
class ProxyTextComposable : public TextComposable
{
public:
    [[nodiscard]] TextNodeSelection
    getWordSelectionAt(const TextNodePosition &position) const override
    {
        return childTextComposable().getWordSelectionAt(position);
    }
    [[nodiscard]] TextNodeSelection
    getContiguousTextSelectionAt(const TextNodePosition &position) const override
    {
        return childTextComposable().getContiguousTextSelectionAt(position);
    }
    [[nodiscard]] TextNodePosition
    getPositionAtStartOfLine(const TextNodePosition &position) const override
    {
        return childTextComposable().getPositionAtStartOfLine(position);
    }
    [[nodiscard]] TextNodePosition
    getPositionAtEndOfLine(const TextNodePosition &position) const override
    {
        return childTextComposable().getPositionAtEndOfLine(position);
    }
    // Empty results are passed on here too, as in the vertical moves above.
    [[nodiscard]] std::optional<TextNodePosition>
    getPositionOneLineUp(const TextNodePosition &position) const override
    {
        return childTextComposable().getPositionOneLineUp(position);
    }
    [[nodiscard]] std::optional<TextNodePosition>
    getPositionOneLineDown(const TextNodePosition &position) const override
    {
        return childTextComposable().getPositionOneLineDown(position);
    }
    [[nodiscard]] QString getAllText() const override { return childTextComposable().getAllText(); }

protected:
    // The text child may be a different object from the document child of the same wrapper, since
    // the two classes are independent.
    [[nodiscard]] virtual const TextComposable &childTextComposable() const = 0;
};

} // namespace tovra::document_editor
