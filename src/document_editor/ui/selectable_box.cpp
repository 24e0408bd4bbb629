/*
 * Stacks a child widget and a translucent veil in the same rectangle. setSelection works out the
 * veil's colour and repaints it, while sizes come from the child alone.
 */
#include "document_editor/ui/selectable_box.h"

#include <QPainter>
#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

class SelectionVeil final : public QWidget
{
public:
    explicit SelectionVeil(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor color = Qt::transparent;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (color.alpha() > 0)
            QPainter(this).fillRect(rect(), color);
    }
};

} // namespace

SelectableBox::SelectableBox(QWidget *child, QWidget *parent)
    : QWidget(parent), m_child(child), m_overlay(new SelectionVeil(this))
{
    m_child->setParent(this);
    // The child was parented after the veil was made and so lies above it; without this the colour
    // would be hidden behind the child.
    m_overlay->raise();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SelectableBox::setSelection(std::optional<UpstreamDownstreamNodeSelection> selection,
                                 QColor color)
{
    m_selection = selection;
    m_color = color;
    QColor veil = m_color;
    // An opaque selection colour has alpha 1.0 and becomes 0.5, so the child shows through.
    veil.setAlphaF(m_color.alphaF() * 0.5);
    static_cast<SelectionVeil *>(m_overlay)->color =
        isHighlighted() ? veil : QColor(Qt::transparent);
    m_overlay->update();
}

bool SelectableBox::isHighlighted() const
{
    // A collapsed selection is only a caret, so it does not count.
    return m_selection && !m_selection->isCollapsed();
}

int SelectableBox::heightForWidth(int width) const
{
    // A child without height-for-width gives the same height at every width.
    return m_child->hasHeightForWidth() ? m_child->heightForWidth(width)
                                        : m_child->sizeHint().height();
}

void SelectableBox::resizeEvent(QResizeEvent *event)
{
    const QRect area(QPoint(0, 0), event->size());
    m_child->setGeometry(area);
    m_overlay->setGeometry(area);
}

} // namespace tovra::document_editor
