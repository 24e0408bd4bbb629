#include "widgets/lists/scroll_page.h"

#include <QVBoxLayout>

namespace tovra {

ScrollPage::ScrollPage(Args args, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrollPage"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(args.margins);
    m_column->setSpacing(args.spacing);
    setContent(content);
}

void ScrollPage::setContent(QWidget *content)
{
    content->setAutoFillBackground(false);
    setWidget(content);
    m_content = content;
    if (auto *column = qobject_cast<QVBoxLayout *>(content->layout()))
        m_column = column;
}

} // namespace tovra
