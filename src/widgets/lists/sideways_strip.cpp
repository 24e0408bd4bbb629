#include "widgets/lists/sideways_strip.h"

#include <QHBoxLayout>
#include <QScrollArea>

namespace tovra {

QScrollArea *sidewaysStrip(int height, QHBoxLayout *&row, QMargins margins, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(height);
    auto *content = new QWidget(scroll);
    row = new QHBoxLayout(content);
    row->setContentsMargins(margins);
    scroll->setWidget(content);
    return scroll;
}

} // namespace tovra
