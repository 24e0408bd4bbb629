/*
 * Stretches one content widget over the page and can lay a back button on top, with positions set
 * at each resize.
 */
#include "features/saving_product/ui/widget/sv_product_overview.h"

#include "features/saving_product/ui/widget/sv_back_button.h"

namespace tovra::saving_product {

SvProductOverview::SvProductOverview(QWidget *child, bool showBack, std::function<void()> back,
                                     QWidget *parent)
    : QWidget(parent), m_child(child)
{
    setAutoFillBackground(true);
    // `child` must not be null: it is used unchecked here and in resizeEvent(). The page becomes
    // its owner.
    m_child->setParent(this);
    if (showBack) {
        auto *button = new SvBackButton(this);
        connect(button, &QAbstractButton::clicked, this, [back = std::move(back)] {
            if (back)
                back();
        });
        m_back = button;
    }
}

void SvProductOverview::resizeEvent(QResizeEvent *)
{
    m_child->setGeometry(rect());
    if (m_back) {
        m_back->move(8, 28);
        // Keeps the button above the content, which covers the whole page and would otherwise be
        // able to hide it.
        m_back->raise();
    }
}

} // namespace tovra::saving_product
