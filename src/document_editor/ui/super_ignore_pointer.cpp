/*
 * Wraps a document layout widget in a container that passes sizing questions on to it and
 * stretches it over the whole area on every resize.
 */
#include "document_editor/ui/super_ignore_pointer.h"

#include <QResizeEvent>

namespace tovra::document_editor {

SuperIgnorePointer::SuperIgnorePointer(QWidget *documentLayout, SpanTap onSpanTap, QWidget *parent)
    : QWidget(parent), m_child(documentLayout), m_onSpanTap(std::move(onSpanTap))
{
    // The layout must not be null; from here on Qt deletes it together with this container.
    m_child->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SuperIgnorePointer::heightForWidth(int width) const
{
    return m_child->heightForWidth(width);
}

QSize SuperIgnorePointer::sizeHint() const
{
    return m_child->sizeHint();
}

void SuperIgnorePointer::resizeEvent(QResizeEvent *event)
{
    m_child->setGeometry(QRect(QPoint(0, 0), event->size()));
}

} // namespace tovra::document_editor
