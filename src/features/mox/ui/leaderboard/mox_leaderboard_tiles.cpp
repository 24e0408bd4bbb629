/*
 * Draws the rows of the leaderboard: the full tile with a prize, a simpler tile, the column header
 * and the footer that asks for more or fewer rows. The full tile picks between animated and plain
 * labels when it is built, from its style and first contestant, and later values pass through
 * setContestant() and render() into those same labels. The others take their content at
 * construction and have no way to change it. Each widget paints its own background, with colours
 * chosen from its style flags.
 */
#include "features/mox/ui/leaderboard/mox_leaderboard_tiles.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_text.h"
#include "features/mox/ui/controls/mox_animated_text.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "widgets/controls/control_style.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/contest_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

QColor rowFill(bool isAlternate)
{
    return QColor::fromRgba(isAlternate ? c::kRowLight : c::kRowDark);
}

QLabel *fixedLabel(const QString &text, int width, int size, int weight, QColor colour,
                   Qt::Alignment alignment, QWidget *parent)
{
    auto *label = moxLabel(text, size, weight, colour, parent);
    // A width of 0 leaves the label free for the layout to size.
    if (width > 0)
        label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Scales the text down until it fits the label's width, as the design's fitted texts do.
void fitText(QLabel *label, int pixelSize)
{
    QFont font = label->font();
    // Starts from the full size on every call, so a shorter text grows back after a long one.
    font.setPixelSize(pixelSize);
    const int room = label->width() > 0 ? label->width() : label->maximumWidth();
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(label->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

QString rankValueText(double value)
{
    return QString::number(qRound64(value));
}

} // namespace

MoxLeaderboardTileWithPrize::MoxLeaderboardTileWithPrize(MoxContestant contestant, Style style,
                                                         std::function<void()> onTap,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_contestant(std::move(contestant))
    , m_style(style)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MoxLeaderboardTileWithPrize"));
    setFixedHeight(kMoxRowHeight);
    if (m_onTap)
        setCursor(Qt::PointingHandCursor);
    // The user's own row has a coloured gradient on light boards too, so it takes light text
    // either way.
    const bool lightText = m_style.isDark || m_style.isMe;
    const QColor ink = lightText ? QColor(Qt::white) : QColor::fromRgba(c::kDarkBlue);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(6);
    // The rank animates on the user's own row alone, and needs a number to start from; without a
    // rank the plain label shows what getRankString() gives for none.
    if (m_style.isMe && m_contestant.rank) {
        m_animatedRank = new MoxAnimatedText(double(*m_contestant.rank), &rankValueText,
                                             ctl::font(13, 700), ink, this);
        m_animatedRank->setFixedWidth(30);
        row->addWidget(m_animatedRank);
    } else {
        m_rank =
            fixedLabel(getRankString(m_contestant.rank), 30, 13, 700, ink, Qt::AlignCenter, this);
        row->addWidget(m_rank);
    }
    m_avatar = new CircleNetworkImage(m_contestant.avatarUrl, 16, this);
    m_avatar->setFixedSize(18, 18);
    row->addWidget(m_avatar);
    m_name = fixedLabel({}, 0, 13, 600, ink, Qt::AlignLeft, this);
    // A label's own minimum is the width of its text. Setting a smaller one lets a long name give
    // way instead of pushing the fixed columns out of the row.
    m_name->setMinimumWidth(20);
    row->addWidget(m_name, 1);
    const QColor pnlInk = lightText ? QColor::fromRgba(c::kPnlYellow) : ink;
    // Rows with dark text, or without a value at the start, get the plain label for good.
    if (lightText && m_contestant.pnl) {
        m_animatedPnl =
            new MoxAnimatedText(*m_contestant.pnl, &getPnlString, ctl::font(13, 700), pnlInk, this);
        m_animatedPnl->setFixedWidth(72);
        row->addWidget(m_animatedPnl);
    } else {
        m_pnl = fixedLabel({}, 72, 13, 700, pnlInk, Qt::AlignCenter, this);
        row->addWidget(m_pnl);
    }
    m_prize = fixedLabel({}, 64, 12, 700, ink, Qt::AlignCenter, this);
    row->addWidget(m_prize);
    render();
}

QString MoxLeaderboardTileWithPrize::identity() const
{
    // The user's row stays the same through a change of rank. For others the rank is part of the
    // key, so a move makes a new identity.
    if (m_style.isMe)
        return m_contestant.uid;
    return m_contestant.uid + QLatin1Char(' ') + getRankString(m_contestant.rank);
}

void MoxLeaderboardTileWithPrize::setContestant(MoxContestant contestant)
{
    m_contestant = std::move(contestant);
    render();
}

void MoxLeaderboardTileWithPrize::render()
{
    m_name->setText(m_style.isMe ? i18n(QStringLiteral("mox_leaderboard_me"))
                                 : genFirstName(m_contestant.fullName));
    // fitText() measures the label's current text, so it has to follow setText().
    fitText(m_name, 13);
    // Exactly one of the two rank widgets exists, and likewise for the profit below.
    if (m_animatedRank && m_contestant.rank)
        m_animatedRank->setValue(double(*m_contestant.rank));
    else if (m_rank)
        m_rank->setText(getRankString(m_contestant.rank));
    if (m_animatedPnl && m_contestant.pnl)
        m_animatedPnl->setValue(*m_contestant.pnl);
    else if (m_pnl)
        m_pnl->setText(getPnlString(m_contestant.pnl));
    m_prize->setText(m_contestant.prize);
    fitText(m_prize, 12);
    m_avatar->setUrl(m_contestant.avatarUrl);
}

QString MoxLeaderboardTileWithPrize::rankText() const
{
    return m_animatedRank ? rankValueText(m_animatedRank->value()) : m_rank->text();
}

QString MoxLeaderboardTileWithPrize::nameText() const
{
    return m_name->text();
}

QString MoxLeaderboardTileWithPrize::pnlText() const
{
    return m_animatedPnl ? getPnlString(m_animatedPnl->value()) : m_pnl->text();
}

void MoxLeaderboardTileWithPrize::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The user's own row comes first and ignores the dark and alternate flags.
    if (m_style.isMe) {
        QLinearGradient me(QPointF(0, 0), QPointF(width(), 0));
        me.setColorAt(0, QColor::fromRgba(c::kMeStart));
        me.setColorAt(1, QColor::fromRgba(c::kMeEnd));
        painter.fillRect(rect(), me);
    } else if (m_style.isDark) {
        painter.fillRect(rect(), rowFill(m_style.isAlternate));
    } else {
        painter.fillRect(rect(),
                         m_style.isAlternate ? QColor(Qt::white) : QColor::fromRgba(c::kPaleRow));
    }
}

void MoxLeaderboardTileWithPrize::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the tile and let go outside does not count as a tap.
    if (m_onTap && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_onTap();
}

// Keeps just the shade, not the contestant, so new values call for a new tile.
MoxLeaderboardTile::MoxLeaderboardTile(const MoxContestant &contestant, bool isAlternate,
                                       QWidget *parent)
    : QWidget(parent), m_isAlternate(isAlternate)
{
    setObjectName(QStringLiteral("MoxLeaderboardTile"));
    setFixedHeight(kMoxRowHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(6);
    row->addWidget(
        fixedLabel(getRankString(contestant.rank), 30, 13, 700, Qt::white, Qt::AlignCenter, this));
    auto *avatar = new CircleNetworkImage(contestant.avatarUrl, 24, this);
    avatar->setFixedSize(26, 26);
    row->addWidget(avatar);
    // Names are cut with an ellipsis at 160 px. The measuring font has to match the label's, here
    // size 13 at weight 700 in both, or the cut falls in the wrong place.
    auto *name = fixedLabel(QFontMetrics(ctl::font(13, 700))
                                .elidedText(genFirstName(contestant.fullName), Qt::ElideRight, 160),
                            0, 13, 700, Qt::white, Qt::AlignLeft, this);
    row->addWidget(name, 1);
    row->addWidget(
        fixedLabel(getPnlString(contestant.pnl), 0, 13, 700, Qt::white, Qt::AlignRight, this));
}

void MoxLeaderboardTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), rowFill(m_isAlternate));
}

MoxLeaderboardHeaderWithPrize::MoxLeaderboardHeaderWithPrize(bool isDark, QWidget *parent)
    : QWidget(parent), m_isDark(isDark)
{
    setFixedHeight(kMoxHeaderHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    row->addWidget(fixedLabel(i18n(QStringLiteral("mox_header_rank")), 68, 13, 700, Qt::white,
                              Qt::AlignLeft, this));
    // The one column without a fixed width; its stretch takes what the others leave.
    row->addWidget(fixedLabel(i18n(QStringLiteral("mox_header_investor")), 0, 13, 700, Qt::white,
                              Qt::AlignLeft, this),
                   1);
    row->addWidget(fixedLabel(i18n(QStringLiteral("mox_header_pnl")), 72, 13, 700, Qt::white,
                              Qt::AlignCenter, this));
    auto *prize = fixedLabel(i18n(QStringLiteral("mox_header_prize")), 80, 13, 700, Qt::white,
                             Qt::AlignCenter, this);
    // The column is 80 px wide whatever the language, so a long heading shrinks instead.
    fitText(prize, 13);
    row->addWidget(prize);
}

void MoxLeaderboardHeaderWithPrize::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(m_isDark ? c::kNavy : c::kBlue));
}

// Has no child widgets: the text and arrow are painted, and the label is looked up again on every
// paint.
MoxLeaderboardFooter::MoxLeaderboardFooter(Kind kind, bool isDark, std::function<void()> onTap,
                                           QWidget *parent)
    : QWidget(parent), m_kind(kind), m_isDark(isDark), m_onTap(std::move(onTap))
{
    setObjectName(kind == Kind::more ? QStringLiteral("MoxLeaderboardFooterMore")
                                     : QStringLiteral("MoxLeaderboardFooterLess"));
    setFixedHeight(kMoxRowHeight);
    setCursor(Qt::PointingHandCursor);
}

void MoxLeaderboardFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), m_isDark ? QColor::fromRgba(c::kNavy) : QColor(Qt::white));
    const QString label = i18n(m_kind == Kind::more ? QStringLiteral("mox_footer_more")
                                                    : QStringLiteral("mox_footer_less"));
    const QFont font = ctl::font(13, 700);
    painter.setFont(font);
    painter.setPen(m_isDark ? QColor(Qt::white) : QColor::fromRgba(c::kBlue));
    const int textWidth = QFontMetrics(font).horizontalAdvance(label);
    const bool arrow = m_isDark;
    const double total = textWidth + (arrow ? 16 : 0);
    // Text and arrow are centred as one. In a width of 300 with text 84 wide, the total is 100,
    // the text runs from 100 to 184, and the arrow's tip is at 194, its ends at 190 and 198.
    const double left = (width() - total) / 2;
    painter.drawText(QRectF(left, 0, textWidth, height()), Qt::AlignCenter, label);
    if (!arrow)
        return;
    const double x = left + textWidth + 10;
    const double y = height() / 2.0;
    // The sign turns the arrow: with 2.5 the middle point lies 5 px below the ends and it points
    // down, with -2.5 it lies above them and points up.
    const double dy = m_kind == Kind::more ? 2.5 : -2.5;
    QPen pen(Qt::white, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawPolyline(QPolygonF{{x - 4, y - dy}, {x, y + dy}, {x + 4, y - dy}});
}

void MoxLeaderboardFooter::mouseReleaseEvent(QMouseEvent *event)
{
    // An empty handler leaves the footer inert.
    if (m_onTap && event->button() == Qt::LeftButton)
        m_onTap();
}

} // namespace tovra::mox
