/*
 * Draws a card that turns from a question mark to a company. flip() starts an animation whose
 * progress drives both the painted squeeze and the logo, a child widget; its end sets the face-up
 * state and then calls the callback. showFaceUp() reaches the same state without either. The
 * layout helpers are shared by painting and resizing, so logo and text stay aligned.
 */
#include "features/ekyc/card_stock/ui/flip_stock_card.h"

#include "shared/layout/size_config.h"
#include "widgets/images/image_circle_company.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tovra::ekyc {

FlipStockCard::FlipStockCard(CampaignRewardStock reward, std::function<void()> onFlipped,
                             QWidget *parent, Look look)
    : TapArea({}, parent)
    , m_reward(std::move(reward))
    , m_onFlipped(std::move(onFlipped))
    , m_look(look)
{
    setOnTap([this] { flip(); });
    // logoDiameter() reads m_look, so the look has to be initialised before this call.
    m_logo = new ImageCircleCompany(m_reward.symbol, logoDiameter(), this);
    // Lets a tap on the logo reach the card beneath it.
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_logo->hide();
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(1.0);
    m_turn->setDuration(kFlipMs);
    m_turn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        const bool showFace = m_progress >= 0.5;
        // The painter's squeeze does not affect a child widget, so the logo waits until the card
        // is nearly full width. The cosine passes 0.9 at a progress of about 0.86.
        m_logo->setVisible(showFace && std::abs(std::cos(m_progress * M_PI)) > 0.9);
        update();
    });
    // The flags are settled before the callback runs, so it already sees a card that is face up.
    connect(m_turn, &QVariantAnimation::finished, this, [this] {
        m_turning = false;
        m_faceUp = true;
        m_logo->show();
        setCursor(Qt::ArrowCursor);
        update();
        if (m_onFlipped)
            m_onFlipped();
    });
}

void FlipStockCard::flip()
{
    if (m_faceUp || m_turning)
        return;
    m_turning = true;
    m_turn->start();
}

void FlipStockCard::showFaceUp()
{
    // Stopping an animation does not emit finished, so the callback is not called on this path.
    m_turn->stop();
    m_turning = false;
    m_faceUp = true;
    m_logo->show();
    setCursor(Qt::ArrowCursor);
    update();
}

double FlipStockCard::logoDiameter() const
{
    return m_look == Look::reward ? SizeConfig::screenWidth() * 0.2
                                  : SizeConfig::calculateHeight(40);
}

double FlipStockCard::logoTop() const
{
    if (m_look == Look::game)
        return height() * 0.22;
    // The reward's column (logo, 8, symbol 48 high, name two lines of 24) centred in the card.
    const double column = logoDiameter() + 8 + 58 + 48;
    // The symbol's row counts as 58, matching the rectangle painted for it. With a logo of 78 the
    // column is 192, so a card 340 high starts it at 74; a card too short for the column starts at
    // 0.
    return std::max(0.0, (height() - column) / 2);
}

void FlipStockCard::resizeEvent(QResizeEvent *)
{
    // The logo is not in a layout, so each resize has to centre it again.
    const QSize logo = m_logo->sizeHint();
    m_logo->setGeometry((width() - logo.width()) / 2, int(logoTop()), logo.width(), logo.height());
}

void FlipStockCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The turn: the card narrows to its edge, then widens showing the other side.
    const double scale = m_turning ? std::abs(std::cos(m_progress * M_PI)) : 1.0;
    // The side changes at half progress, when the card is at its narrowest and the swap is not
    // noticed.
    const bool face = m_faceUp || (m_turning && m_progress >= 0.5);
    // Moving the origin to the middle makes the card shrink towards its vertical centre line. The
    // floor of 0.02 keeps the scale from reaching zero at the edge-on moment.
    painter.translate(width() / 2.0, 0);
    painter.scale(std::max(scale, 0.02), 1.0);
    painter.translate(-width() / 2.0, 0);

    // Inset by one so that the border line is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    if (face) {
        fill.setColorAt(0, QColor(palette::kCardFaceLit));
        fill.setColorAt(1, QColor(palette::kCardFaceDeep));
    } else {
        fill.setColorAt(0, QColor::fromRgba(palette::kGlassTop));
        fill.setColorAt(1, QColor::fromRgba(palette::kGlassBottom));
    }
    painter.setPen(QPen(QColor(palette::kCardEdge), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);

    painter.setPen(Qt::white);
    if (!face) {
        QFont question = ThemeModel::current().displayLarge.font();
        // The mark is capped at 74 pixels: a card 180 high would give 81 and gets 74, one 120 high
        // gets 54.
        question.setPixelSize(std::min(74, int(height() * 0.45)));
        question.setWeight(QFont::Bold);
        painter.setFont(question);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
        return;
    }
    // Text starts 8 below the logo, from the same helpers that place the logo widget.
    const double top = logoTop() + logoDiameter() + 8;
    if (m_look == Look::reward) {
        QFont symbol = ThemeModel::current().titleMedium.font();
        symbol.setPixelSize(48);
        painter.setFont(symbol);
        painter.drawText(QRectF(4, top, width() - 8, 58), Qt::AlignHCenter | Qt::AlignTop,
                         m_reward.symbol);
        QFont name = ThemeModel::current().bodySmall.font();
        name.setPixelSize(14);
        painter.setFont(name);
        // Starts right under the symbol's 58 high row; these heights must stay in step with the
        // sum in logoTop().
        painter.drawText(QRectF(8, top + 58, width() - 16, 48),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_reward.companyName);
        return;
    }
    painter.setFont(ThemeModel::current().titleMedium.font());
    painter.drawText(QRectF(4, top, width() - 8, 24), Qt::AlignHCenter | Qt::AlignTop,
                     m_reward.symbol);
    QFont name = ThemeModel::current().bodySmall.font();
    name.setPixelSize(12);
    painter.setFont(name);
    painter.drawText(QRectF(6, top + 26, width() - 12, 34),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_reward.companyName);
}

} // namespace tovra::ekyc
