/*
 * Lets a block without text take part in caret movement and hit testing by offering just two
 * positions, its upstream and downstream edges. Horizontal movement goes to the edge on that side,
 * or reports no position when already there, and a coordinate resolves to an edge by the half of
 * the box it falls in. Sizing follows the child, which fills the whole widget.
 */
#include "document_editor/ui/box_component.h"

#include "document_editor/infrastructure/editor_exception.h"

#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

const UpstreamDownstreamNodePosition &requireEdge(const NodePosition &position)
{
    // Throws instead of returning null, so the geometry methods can read the affinity without a
    // check of their own.
    const UpstreamDownstreamNodePosition *edge = asEdge(position);
    if (edge == nullptr)
        throw EditorException(QStringLiteral("Expected nodePosition of type "
                                             "UpstreamDownstreamNodePosition but received: ") +
                              toString(position));
    return *edge;
}

} // namespace

BoxComponent::BoxComponent(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    // Reparenting also hands over ownership: Qt deletes the child together with the box.
    m_child->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int BoxComponent::heightForWidth(int width) const
{
    // A child without height-for-width has no useful answer for a given width, so its size hint is
    // taken.
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width)
                                        : m_child->sizeHint().height();
}

void BoxComponent::resizeEvent(QResizeEvent *event)
{
    m_child->setGeometry(QRect(QPoint(0, 0), event->size()));
}

std::optional<NodePosition>
BoxComponent::movePositionLeft(const NodePosition &position,
                               const std::optional<MovementModifier> &) const
{
    // Nothing lies further left in this block. Any other position goes to the upstream edge, and
    // the modifier is ignored because there are no words or lines to step over.
    if (position == NodePosition(UpstreamDownstreamNodePosition::upstream()))
        return std::nullopt;
    return UpstreamDownstreamNodePosition::upstream();
}

std::optional<NodePosition>
BoxComponent::movePositionRight(const NodePosition &position,
                                const std::optional<MovementModifier> &) const
{
    if (position == NodePosition(UpstreamDownstreamNodePosition::downstream()))
        return std::nullopt;
    return UpstreamDownstreamNodePosition::downstream();
}

NodePosition BoxComponent::getBeginningPosition() const
{
    return UpstreamDownstreamNodePosition::upstream();
}

NodePosition BoxComponent::getEndPosition() const
{
    return UpstreamDownstreamNodePosition::downstream();
}

NodePosition BoxComponent::getBeginningPositionNearX(double x) const
{
    // The exact middle counts as downstream here but as upstream in getPositionAtOffset(): in a
    // box 100 wide, x = 50 gives a different edge in each.
    return x >= width() / 2.0 ? UpstreamDownstreamNodePosition::downstream()
                              : UpstreamDownstreamNodePosition::upstream();
}

NodePosition BoxComponent::getEndPositionNearX(double x) const
{
    return getBeginningPositionNearX(x);
}

NodePosition BoxComponent::getPositionAtOffset(const QPointF &offset) const
{
    return offset.x() > width() / 2.0 ? UpstreamDownstreamNodePosition::downstream()
                                      : UpstreamDownstreamNodePosition::upstream();
}

QPointF BoxComponent::getOffsetForPosition(const NodePosition &position) const
{
    const bool upstream = requireEdge(position).affinity == TextAffinity::upstream;
    // Answers with the centre of the half belonging to the edge, not the edge itself: (50, 40) or
    // (150, 40) in a 200 x 80 box. Passed to getPositionAtOffset(), either point leads back to its
    // own edge.
    return QPointF(upstream ? width() / 4.0 : width() * 3.0 / 4.0, height() / 2.0);
}

QRectF BoxComponent::getRectForPosition(const NodePosition &position) const
{
    const bool upstream = requireEdge(position).affinity == TextAffinity::upstream;
    // A strip one unit wide just outside the box, so it does not overlap the content: at width 200
    // it spans x from -1 to 0 or from 200 to 201.
    return QRectF(upstream ? -1.0 : double(width()), 0.0, 1.0, double(height()));
}

} // namespace tovra::document_editor
