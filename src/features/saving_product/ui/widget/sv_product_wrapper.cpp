/*
 * Stacks a content widget over a gradient backdrop and keeps both at the wrapper's full size, and
 * supplies the shadow list for the savings cards.
 */
#include "features/saving_product/ui/widget/sv_product_wrapper.h"

#include "features/saving_product/ui/widget/saving_product_gradient.h"

namespace tovra::saving_product {

SvProductWrapper::SvProductWrapper(QWidget *content, QWidget *parent)
    : QWidget(parent), m_gradient(new SavingProductGradient(this)), m_content(content)
{
    m_content->setParent(this);
    // Siblings paint in stacking order, so the content has to be above the gradient to stay
    // visible and receive clicks.
    m_content->raise();
}

void SvProductWrapper::resizeEvent(QResizeEvent *)
{
    m_gradient->setGeometry(rect());
    m_content->setGeometry(rect());
}

namespace sv_product_wrapper {

const QList<BoxShadow> &savingProductDefaultCard()
{
    static const QList<BoxShadow> shadows = [] {
        QColor black(Qt::black);
        black.setAlphaF(0.06);
        return QList<BoxShadow>{{black, QPointF(0, 4), 12, 4}};
    }();
    return shadows;
}

} // namespace sv_product_wrapper

} // namespace tovra::saving_product
