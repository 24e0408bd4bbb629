#include "features/mox/ui/controls/mox_background_field.h"

#include "features/mox/ui/controls/mox_ui_kit.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/contest_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace tovra::mox {

MoxBackgroundField::MoxBackgroundField(QWidget *child, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (child)
        column->addWidget(child);
}

void MoxBackgroundField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(palette::contest::kNight));
    // The picture keeps the width's proportions: as high as the page is wide.
    paintMoxStadium(painter, QRectF(0, 0, width(), qMin<double>(height(), width() * 1.1)));
}

MoxHomeBackground::MoxHomeBackground(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxHomeBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize MoxHomeBackground::sizeHint() const
{
    return {int(SizeConfig::screenWidth()), int(SizeConfig::screenHeight() * 2 / 3)};
}

// The stadium fades out toward its lower edge, where the home's gradient takes over. The band is
// drawn once per size: the home's live figures repaint small parts of it at every price.
void MoxHomeBackground::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (m_band.size() != pixels || m_band.devicePixelRatio() != ratio) {
        m_band = QPixmap(pixels);
        m_band.setDevicePixelRatio(ratio);
        m_band.fill(Qt::transparent);
        QPainter art(&m_band);
        paintMoxStadium(art, QRectF(rect()));
        QLinearGradient fade(QPointF(0, 0), QPointF(0, height()));
        namespace c = palette::contest;
        fade.setColorAt(0, QColor::fromRgba(c::kHomeFadeTop));
        fade.setColorAt(0.6, QColor::fromRgba(c::kHomeFadeMiddle));
        fade.setColorAt(1, Qt::transparent);
        art.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        art.fillRect(rect(), fade);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_band);
}

} // namespace tovra::mox
