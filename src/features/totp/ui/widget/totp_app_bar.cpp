#include "features/totp/ui/widget/totp_app_bar.h"

#include "widgets/theme/theme_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovra::totp {

TotpAppBar::TotpAppBar(QString title, bool showInfo, std::function<void()> onBack,
                       std::function<void()> onInfo, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_showInfo(showInfo)
    , m_onBack(std::move(onBack))
    , m_onInfo(std::move(onInfo))
{
    setFixedHeight(56);
    setCursor(Qt::PointingHandCursor);
}

void TotpAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fg = ThemeModel::current().scaffoldBackgroundColor;
    // Back arrow, 22 px.
    QPen pen(fg, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    const QPointF c(28, height() / 2.0);
    p.drawLine(c + QPointF(-8, 0), c + QPointF(8, 0));
    p.drawLine(c + QPointF(-8, 0), c + QPointF(-1, -7));
    p.drawLine(c + QPointF(-8, 0), c + QPointF(-1, 7));
    QFont font = p.font();
    font.setPixelSize(18);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.drawText(rect().adjusted(56, 0, -56, 0), Qt::AlignCenter, m_title);
    if (m_showInfo) {
        p.setPen(QPen(Qt::white, 1.8));
        const QPointF i(width() - 28, height() / 2.0);
        p.drawEllipse(i, 10, 10);
        p.drawLine(i + QPointF(0, -1), i + QPointF(0, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(i + QPointF(0, -5), 1.3, 1.3);
    }
}

void TotpAppBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int x = int(event->position().x());
    if (x < 56 && m_onBack)
        m_onBack();
    else if (m_showInfo && x > width() - 56 && m_onInfo)
        m_onInfo();
}

} // namespace tovra::totp
