/*
 * Watches the child's resize events through an event filter and hands each new size to the
 * callback from a zero timer.
 */
#include "widgets/animation/measure_size.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra {

MeasureSize::MeasureSize(QWidget *child, std::function<void(QSize)> onChange, QWidget *parent)
    : QWidget(parent), m_child(child), m_onChange(std::move(onChange))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    m_child->installEventFilter(this);
}

bool MeasureSize::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::Resize) {
        const QSize size = m_child->size();
        if (!m_last || *m_last != size) {
            // Stored now rather than on delivery, so a repeat of the same size before the timer
            // fires queues no second call.
            m_last = size;
            // Never during layout itself: after the current frame.
            QTimer::singleShot(0, this, [this, size] {
                if (m_onChange)
                    m_onChange(size);
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra
