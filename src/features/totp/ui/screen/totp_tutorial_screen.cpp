/*
 * Paints a full-page picture and a round close button by hand, without child widgets. The painting
 * and the mouse handling both take the button's place from closeButtonRect, so what is drawn and
 * what reacts stay the same area at any width.
 */
#include "features/totp/ui/screen/totp_tutorial_screen.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace tovra::totp {

namespace {

constexpr int kTutorialCloseIcon = 22;
constexpr int kTutorialClosePadding = 4;
constexpr int kTutorialCloseMargin = 12;

} // namespace

TotpTutorialScreen::TotpTutorialScreen(std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_picture(assetsDir() + QStringLiteral("/totp/tutorial.jpeg"))
    , m_onClose(std::move(onClose))
{
    // Tells Qt not to clear the background first, so paintEvent has to cover every pixel; its
    // black fill does that even when the picture fails to load.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TotpTutorialScreen::closeButtonRect() const
{
    // The side is 22 + 2 * 4 = 30, so on a page 400 wide the button starts at x = 400 - 12 - 30 =
    // 358.
    const int side = kTutorialCloseIcon + 2 * kTutorialClosePadding;
    return {width() - kTutorialCloseMargin - side, kTutorialCloseMargin, side, side};
}

void TotpTutorialScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    if (!m_picture.isNull()) {
        // Cover: the picture fills the width and the height, cut at the bottom or the sides.
        const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.drawPixmap(QRect(QPoint((width() - scaled.width()) / 2, 0), scaled), m_picture);
    }
    const QRectF button = closeButtonRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(palette::kGreyVeil));
    p.drawEllipse(button);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    // An inset of 9 on each side leaves a 12 by 12 cross inside the 30-pixel circle.
    const QRectF cross = button.adjusted(kTutorialClosePadding + 5, kTutorialClosePadding + 5,
                                         -kTutorialClosePadding - 5, -kTutorialClosePadding - 5);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

void TotpTutorialScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (closeButtonRect().contains(event->position().toPoint()) && m_onClose)
        m_onClose();
}

} // namespace tovra::totp
