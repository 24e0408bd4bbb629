/*
 * Paints a centred row of dots, filled up to and including the current page. Diameter and spacing
 * are worked out from SizeConfig on each call, and sizeHint() and paintEvent() must keep the same
 * width formula for the row to fit.
 */
#include "screens/walkthrough/walkthrough_dots.h"

#include "shared/layout/size_config.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>

#include <cmath>

namespace tovra::screens {

WalkthroughDots::WalkthroughDots(int count, QWidget *parent) : QWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void WalkthroughDots::setCurrentPage(int page)
{
    // Stored unchecked: a negative page leaves every dot empty, and one past the end fills them
    // all.
    m_current = page;
    update();
}

QColor WalkthroughDots::dotColor(int index) const
{
    return index <= m_current ? ThemeModel::current().primaryColor : kEmptyColor;
}

double WalkthroughDots::diameter() const
{
    return SizeConfig::verticalPadding() / 2;
}

double WalkthroughDots::spacing() const
{
    return SizeConfig::horizontalPadding() / 2;
}

QSize WalkthroughDots::sizeHint() const
{
    // There is one gap fewer than dots, and max() stops an empty row from getting a negative gap.
    // Three dots of 8 with gaps of 12 need 48.
    const double width = m_count * diameter() + std::max(0, m_count - 1) * spacing();
    return QSize(int(std::ceil(width)), int(std::ceil(diameter())));
}

void WalkthroughDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double d = diameter();
    const double total = m_count * d + std::max(0, m_count - 1) * spacing();
    // Negative when the widget is too narrow, so the row is then cut equally at both ends.
    double x = (width() - total) / 2;
    const double y = (height() - d) / 2;
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(dotColor(i));
        painter.drawEllipse(QRectF(x, y, d, d));
        x += d + spacing();
    }
}

} // namespace tovra::screens
