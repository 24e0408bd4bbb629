/*
 * Declares a widget that is both a block's visible box and its document component, so one object
 * answers Qt's layout questions and the document's position questions. Sizing is passed on to the
 * wrapped child, while positions are limited to the two edges.
 */
#pragma once

#include "document_editor/core/document_layout.h"

#include <QWidget>

namespace tovra::document_editor {

/// Wraps a non-text block and answers in its upstream (left) and downstream (right) edges.
class BoxComponent final : public QWidget, public DocumentComponent
{
public:
    /// Takes `child` as its only child, filling the box.
    explicit BoxComponent(QWidget *child, QWidget *parent = nullptr);

    // Owned by the box through Qt's parent link, so callers must not delete it.
    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return m_child->sizeHint(); }

    [[nodiscard]] std::optional<NodePosition>
    movePositionLeft(const NodePosition &position,
                     const std::optional<MovementModifier> &movementModifier) const override;
    [[nodiscard]] std::optional<NodePosition>
    movePositionRight(const NodePosition &position,
                      const std::optional<MovementModifier> &movementModifier) const override;
    // Both edges lie side by side, so there is no position above or below either of them inside
    // the box; the same holds for movePositionDown().
    [[nodiscard]] std::optional<NodePosition> movePositionUp(const NodePosition &) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<NodePosition> movePositionDown(const NodePosition &) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] NodePosition getBeginningPosition() const override;
    [[nodiscard]] NodePosition getEndPosition() const override;
    // Takes x in the box's own coordinates, since it is compared with half of width(). The end
    // variant gives the same answer, as the box has only one row.
    [[nodiscard]] NodePosition getBeginningPositionNearX(double x) const override;
    [[nodiscard]] NodePosition getEndPositionNearX(double x) const override;
    /// Both throw `EditorException` for a position that is not an edge position.
    [[nodiscard]] QPointF getOffsetForPosition(const NodePosition &position) const override;
    [[nodiscard]] QRectF getRectForPosition(const NodePosition &position) const override;
    [[nodiscard]] NodePosition getPositionAtOffset(const QPointF &offset) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Must not be null: the constructor and the sizing methods use it without a check.
    QWidget *m_child;
};

} // namespace tovra::document_editor
