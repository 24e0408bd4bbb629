/*
 * Answers size queries from the current page alone and, since Qt caches such answers in the parent
 * layout, calls updateGeometry() when the page changes.
 */
#include "widgets/lists/fitted_page_stack.h"

namespace tovra {

FittedPageStack::FittedPageStack(QWidget *parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize FittedPageStack::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->sizeHint() : QSize();
}

QSize FittedPageStack::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->minimumSizeHint() : QSize();
}

} // namespace tovra
