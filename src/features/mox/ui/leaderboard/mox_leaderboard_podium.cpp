/*
 * Draws one podium card, and a wrapper that turns it over when another contestant takes the place.
 * The card builds its widgets once in the constructor; that and later updates both fill them
 * through render(), while the white card, the band's gradient and the crown are painted behind
 * them. For an unchanged uid the wrapper updates its card in place. For a new uid it takes
 * pictures of the old and the new card, hides the new one, paints the pictures through a timed
 * squeeze, and shows the live card when the animation finishes.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_podium.h"

#include "features/mox/domain/mox_text.h"
#include "features/mox/ui/controls/mox_animated_text.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "widgets/controls/control_style.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/contest_palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Height of the prize band, used both for the widget that holds its texts and for the gradient
// painted beneath, so the two stay aligned.
constexpr int kBand = 41;
constexpr int kCrown = 20;
constexpr int kMedal = 24;

struct Metal
{
    QRgb deep;
    QRgb light;
};

Metal metalOf(int place)
{
    if (place == 1)
        return {c::kGold, c::kGoldLight};
    if (place == 2)
        return {c::kSilver, c::kSilverLight};
    return {c::kBronze, c::kBronzeLight};
}

int avatarOf(int place)
{
    return place == 1 ? 60 : 40;
}

// Traces the outline as fractions of the box. In a 20 by 16 box the side points sit at y 5.6, the
// notches at 9.6, the middle point at 0, and the base is drawn in by 2 on either side.
void paintCrown(QPainter &painter, const QRectF &box)
{
    QPainterPath crown;
    const double w = box.width();
    const double h = box.height();
    crown.moveTo(box.left(), box.top() + h * 0.35);
    crown.lineTo(box.left() + w * 0.28, box.top() + h * 0.6);
    crown.lineTo(box.left() + w * 0.5, box.top());
    crown.lineTo(box.left() + w * 0.72, box.top() + h * 0.6);
    crown.lineTo(box.right(), box.top() + h * 0.35);
    crown.lineTo(box.right() - w * 0.1, box.bottom());
    crown.lineTo(box.left() + w * 0.1, box.bottom());
    crown.closeSubpath();
    painter.fillPath(crown, QColor::fromRgba(c::kGold));
    painter.setPen(QPen(QColor::fromRgba(c::kBronze), 1));
    painter.drawPath(crown);
}

// The round badge with the place, in the place's metal, across the avatar's lower edge.
class Medal final : public QWidget
{
public:
    Medal(int place, QWidget *parent) : QWidget(parent), m_place(place)
    {
        setObjectName(QStringLiteral("moxMedal"));
        setFixedSize(kMedal, kMedal);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor::fromRgba(metalOf(m_place).deep));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(Qt::white);
        painter.setFont(ctl::font(12, 800));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_place));
    }

private:
    int m_place;
};

} // namespace

// The choice between the animated and the plain profit label is made here, from the first
// contestant, and holds for the card's lifetime.
MoxLeaderboardPodiumCard::MoxLeaderboardPodiumCard(int place, MoxContestant contestant,
                                                   QWidget *parent)
    : QWidget(parent), m_place(place), m_contestant(std::move(contestant))
{
    setObjectName(QStringLiteral("MoxLeaderboardPodium%1").arg(place));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 0);
    column->setSpacing(2);
    m_avatarTop = 8 + (place == 1 ? kCrown : 0);
    // Room for the crown, which paintEvent() draws and the layout knows nothing of.
    if (place == 1)
        column->addSpacing(kCrown);
    m_avatar = new CircleNetworkImage(m_contestant.avatarUrl, avatarOf(place), this);
    m_avatar->setFixedSize(avatarOf(place), avatarOf(place));
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    // The medal's lower half hangs below the avatar, so the name starts past it.
    column->addSpacing(kMedal / 2);
    // Left out of the layout, because it overlaps the avatar; resizeEvent() puts it in place.
    m_medal = new Medal(place, this);
    m_name = moxLabel({}, 13, 600, QColor::fromRgba(c::kDarkBlue), this);
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(QFontMetrics(m_name->font()).lineSpacing() * 2 + 2);
    column->addWidget(m_name);
    const int pnlSize = place == 1 ? 18 : 14;
    const QColor orange = QColor::fromRgba(c::kPnlOrange);
    if (m_contestant.pnl) {
        m_animatedPnl = new MoxAnimatedText(*m_contestant.pnl, &getPnlString,
                                            ctl::font(pnlSize, 800), orange, this);
        column->addWidget(m_animatedPnl, 0, Qt::AlignHCenter);
    } else {
        m_pnl = moxLabel({}, pnlSize, 800, orange, this);
        m_pnl->setAlignment(Qt::AlignCenter);
        column->addWidget(m_pnl);
    }
    column->addStretch(1);
    auto *band = new QWidget(this);
    band->setFixedHeight(kBand);
    auto *bandColumn = new QVBoxLayout(band);
    bandColumn->setContentsMargins(4, 3, 4, 3);
    bandColumn->setSpacing(0);
    m_title = moxLabel({}, 9, 600, QColor::fromRgba(c::kDarkBlue), band);
    m_title->setAlignment(Qt::AlignCenter);
    m_prize = moxLabel({}, 14, 900, QColor::fromRgba(c::kDarkBlue), band);
    m_prize->setAlignment(Qt::AlignCenter);
    bandColumn->addWidget(m_title);
    bandColumn->addWidget(m_prize);
    column->addWidget(band);
    render();
}

void MoxLeaderboardPodiumCard::setContestant(MoxContestant contestant)
{
    m_contestant = std::move(contestant);
    render();
}

void MoxLeaderboardPodiumCard::render()
{
    m_avatar->setUrl(m_contestant.avatarUrl);
    m_name->setText(genFirstName(m_contestant.fullName));
    if (m_animatedPnl && m_contestant.pnl)
        m_animatedPnl->setValue(*m_contestant.pnl);
    else if (m_pnl)
        m_pnl->setText(getPnlString(m_contestant.pnl));
    m_title->setText(m_contestant.title.toUpper());
    m_prize->setText(m_contestant.prize.toUpper());
    update();
}

QString MoxLeaderboardPodiumCard::nameText() const
{
    return m_name->text();
}

QString MoxLeaderboardPodiumCard::pnlText() const
{
    return m_animatedPnl ? getPnlString(m_animatedPnl->value()) : m_pnl->text();
}

void MoxLeaderboardPodiumCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout is brought up to date first, since the medal's position is read from the avatar's
    // new geometry.
    layout()->activate();
    const QRect avatar = m_avatar->geometry();
    // For an even size QRect's centre rounds down, and bottom() is the last row inside, hence the
    // + 1. An avatar at y 30 and 60 high has bottom() 89, so the medal goes to 78 and lies half
    // above and half below the edge at 90.
    m_medal->move(avatar.center().x() - kMedal / 2 + 1, avatar.bottom() - kMedal / 2 + 1);
    m_medal->raise();
    // Long names and prizes shrink to the card's width.
    for (QLabel *label : {m_title, m_prize}) {
        QFont font = label->font();
        while (font.pixelSize() > 7 &&
               QFontMetrics(font).horizontalAdvance(label->text()) > width() - 10)
            font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
}

void MoxLeaderboardPodiumCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(box, 10, 10);
    painter.fillPath(card, Qt::white);
    const Metal metal = metalOf(m_place);
    painter.save();
    // Without the clip the square band would cover the card's rounded lower corners.
    painter.setClipPath(card);
    QLinearGradient band(QPointF(0, height() - kBand), QPointF(width(), height()));
    band.setColorAt(0, QColor::fromRgba(metal.light));
    band.setColorAt(1, QColor::fromRgba(metal.deep));
    painter.fillRect(QRectF(0, height() - kBand, width(), kBand), band);
    painter.restore();
    const QRect avatar = m_avatar->geometry();
    // Needs the avatar's laid-out position. With its top at 30 the crown spans 12 to 28, leaving 2
    // px between them.
    if (m_place == 1)
        paintCrown(painter, QRectF(avatar.center().x() - kCrown / 2.0, avatar.top() - kCrown + 2,
                                   kCrown, kCrown - 4));
}

MoxFlippable::MoxFlippable(MoxContestant contestant, Builder builder, std::function<void()> onTap,
                           QWidget *parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_onTap(std::move(onTap))
    , m_flip(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("MoxFlippable"));
    setCursor(Qt::PointingHandCursor);
    m_card = m_builder(contestant, this);
    m_flip->setDuration(500);
    m_flip->setStartValue(0.0);
    m_flip->setEndValue(1.0);
    connect(m_flip, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Stopping a run midway does not emit finished, so this cleanup is reached by a run that got
    // to its end.
    connect(m_flip, &QVariantAnimation::finished, this, [this] {
        m_front = {};
        m_back = {};
        m_card->show();
        update();
    });
}

// Still false between setContestant() and the timer that starts the run.
bool MoxFlippable::isFlipping() const
{
    return m_flip->state() == QAbstractAnimation::Running;
}

void MoxFlippable::setContestant(const MoxContestant &contestant)
{
    if (contestant.uid == m_card->contestant().uid) {
        m_card->setContestant(contestant);
        return;
    }
    m_flip->stop();
    // A call in the middle of a flip finds the card hidden, but grab() paints hidden widgets too,
    // so the new flip starts from that whole card rather than a half-turned picture.
    m_front = m_card->grab();
    m_card->deleteLater();
    m_card = m_builder(contestant, this);
    // Sized before the picture is taken, or the back would be grabbed at the new widget's default
    // size and then stretched.
    m_card->setGeometry(rect());
    m_back = m_card->grab();
    m_card->hide();
    // Runs after the next frame, so the previous card is what the flip starts from.
    QTimer::singleShot(0, this, [this] { m_flip->start(); });
    update();
}

void MoxFlippable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_card->setGeometry(rect());
}

void MoxFlippable::paintEvent(QPaintEvent *)
{
    if (m_front.isNull() && m_back.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Before the timer has started the run, t is 0 and the front is drawn at full width in place
    // of the hidden card.
    const double t =
        m_flip->state() == QAbstractAnimation::Running ? m_flip->currentValue().toDouble() : 0.0;
    const bool front = t < 0.5;
    // The width follows |cos(pi t)|: 1 at the start, about 0.71 at a quarter, 0 at the half, where
    // the picture changes, and back to 1 at the end. The floor of 0.01 below keeps the transform
    // invertible.
    const double scale = std::abs(std::cos(t * M_PI));
    painter.translate(width() / 2.0, 0);
    painter.scale(qMax(scale, 0.01), 1);
    painter.translate(-width() / 2.0, 0);
    painter.drawPixmap(rect(), front ? m_front : m_back);
}

void MoxFlippable::mouseReleaseEvent(QMouseEvent *event)
{
    // The card does not handle the mouse, so releases over it come up to this parent.
    if (m_onTap && event->button() == Qt::LeftButton)
        m_onTap();
}

} // namespace tovra::mox
