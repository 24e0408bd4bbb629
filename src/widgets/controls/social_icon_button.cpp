/*
 * Draws a fixed-size square button and runs a stored callback when it is clicked. The constructor
 * loads the SVG once, and each repaint draws the border and then either that picture or, if it did
 * not load, a letter taken from the asset's file name.
 */
#include "widgets/controls/social_icon_button.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tovra {

namespace {
constexpr int kSocialSide = 52;
constexpr int kSocialPicture = 24;
} // namespace

SocialIconButton::SocialIconButton(std::function<void()> onPressed, const QString &svgAsset,
                                   QWidget *parent)
    : QAbstractButton(parent)
    , m_onPressed(std::move(onPressed))
    , m_asset(svgAsset)
    , m_svg(new QSvgRenderer(assetsDir() + QLatin1Char('/') + svgAsset, this))
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

QSize SocialIconButton::sizeHint() const
{
    return {kSocialSide, kSocialSide};
}

void SocialIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor border = ctl::dividerColor();
    border.setAlphaF(0.8F);
    painter.setPen(QPen(border, 1));
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole outline inside
    // the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    // With a 52 px side and a 24 px picture, (52 - 24) / 2 leaves 14 px on each side.
    const QRectF picture((width() - kSocialPicture) / 2.0, (height() - kSocialPicture) / 2.0,
                         kSocialPicture, kSocialPicture);
    if (m_svg->isValid()) {
        m_svg->render(&painter, picture);
        return;
    }
    // Without its picture the button still says which provider it is.
    const QString name = m_asset.section(QLatin1Char('/'), -1);
    // The letter comes from the part after the last slash: "icons/google_logo.svg" gives
    // "google_logo.svg" and then "G".
    painter.setPen(ctl::primaryColor());
    painter.setFont(ctl::font(18, 700));
    painter.drawText(picture, Qt::AlignCenter, name.left(1).toUpper());
}

} // namespace tovra
