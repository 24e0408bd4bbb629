#include "document_editor/input/scroll_position.h"

#include <QScrollBar>

#include <cmath>

namespace tovra::document_editor {

ScrollBarPosition::ScrollBarPosition(QScrollBar *bar) : m_bar(bar)
{
    m_connection =
        QObject::connect(bar, &QScrollBar::valueChanged, [this](int) { notifyListeners(); });
}

ScrollBarPosition::~ScrollBarPosition()
{
    QObject::disconnect(m_connection);
}

double ScrollBarPosition::pixels() const
{
    return m_bar ? m_bar->value() : 0;
}

double ScrollBarPosition::maxScrollExtent() const
{
    return m_bar ? m_bar->maximum() : 0;
}

void ScrollBarPosition::jumpTo(double pixels)
{
    if (m_bar)
        m_bar->setValue(int(std::lround(pixels))); // the bar clamps to its range
}

} // namespace tovra::document_editor
