/*
 * Places a title and an optional leading control by hand, without a layout. The constructor adopts
 * and styles them, and each resize computes both positions again from the leading control's size
 * hint.
 */
#include "features/saving_product/ui/widget/sv_product_app_bar.h"

#include "widgets/theme/theme_model.h"

#include <QLabel>

namespace tovra::saving_product {

SvProductAppBar::SvProductAppBar(QWidget *leading, const QString &title, QWidget *parent)
    : QWidget(parent), m_leading(leading), m_title(new QLabel(title, this))
{
    setObjectName(QStringLiteral("sv_product_app_bar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_title->setObjectName(QStringLiteral("sv_product_app_bar_title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(TextStyle{18, 700, 24, Qt::white}.styleSheet());
    // The bar becomes the parent and so the owner of the control; null is allowed and leaves the
    // title alone.
    if (m_leading)
        m_leading->setParent(this);
}

QString SvProductAppBar::title() const
{
    return m_title->text();
}

void SvProductAppBar::resizeEvent(QResizeEvent *)
{
    // The title keeps clear of the leading control on both sides, so it stays centred.
    const int side = m_leading ? m_leading->sizeHint().width() + 8 : 16;
    // A control 40 wide gives a side of 48, so in a bar 360 wide the title gets 264 and its middle
    // stays at 180.
    m_title->setGeometry(side, 0, width() - 2 * side, height());
    if (m_leading) {
        const QSize size = m_leading->sizeHint();
        // A control 40 high lands at y = 8 in the bar's 56.
        m_leading->setGeometry(4, (height() - size.height()) / 2, size.width(), size.height());
    }
}

} // namespace tovra::saving_product
