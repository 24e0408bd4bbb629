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
    // A page re-rendered from one of its own buttons must not delete that button inside its
    // click: the old content goes once control returns to the event loop.
    if (QWidget *old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    setWidget(content);
    // setWidget turns the widget's background fill on; the page's background shows through.
    content->setAutoFillBackground(false);
    m_content = content;
    // The old column went with the old content.
    m_column = qobject_cast<QVBoxLayout *>(content->layout());
}

} // namespace tovra
