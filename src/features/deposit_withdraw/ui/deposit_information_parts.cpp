/*
 * Draws two tappable pieces of the transfer information: a bank tile and a reminder card. Both
 * hand their tap callback to TapArea, build their children once in the constructor and leave only
 * the frame or background to paintEvent(). Neither changes afterwards: a tile's selection is fixed
 * at construction, so a new choice needs new tiles. The card paints its picture and shadow inside
 * its own rectangle, and its layout margins have to agree with that painted area.
 */
#include "features/deposit_withdraw/ui/deposit_information_parts.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/domain/dw_deposit_records.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/images/image_fit.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/theme/deposit_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tovra::deposit_withdraw {

namespace {

constexpr double kTileHeight = 71.3;
constexpr double kBellScale = 3.2;
// Room around the painted card, inside the widget, for the shadow. The layout margins in the
// constructor and the card rectangle in paintEvent() both start from it, so they must change
// together.
constexpr int kReminderShadowRoom = 12;

} // namespace

DepositBankTile::DepositBankTile(const Bank9Pay &bank, bool selected, std::function<void()> onTap,
                                 QWidget *parent)
    : TapArea(std::move(onTap), parent), m_selected(selected)
{
    setObjectName(QStringLiteral("depositBankTile"));
    setCursor(Qt::PointingHandCursor);
    // Widget sizes are whole numbers, so 71.3 is rounded up to 72 rather than cut to 71.
    setFixedSize(kWidth, int(std::ceil(kTileHeight)));
    // The logo and code sit in an inner widget so that the opacity effect can fade them alone. The
    // tile's border is painted by the tile itself and keeps its full strength whether the bank is
    // chosen or not.
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(content);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(4, 8, 4, 8);
    inner->setSpacing(4);
    auto *logo =
        new NetworkImageWithTovraHolder(bank.imageUrl, ImageFit::contain, std::nullopt, content);
    logo->setObjectName(QStringLiteral("depositBankLogo"));
    logo->setFixedSize(kLogoSide, kLogoSide);
    inner->addWidget(logo, 0, Qt::AlignHCenter);
    auto *code = new QLabel(bank.code, content);
    code->setObjectName(QStringLiteral("depositBankCode"));
    code->setAlignment(Qt::AlignCenter);
    code->setStyleSheet(ThemeModel::current().bodySmall.withWeight(600).styleSheet());
    inner->addWidget(code);
    // The chosen bank stands out; the others are drawn faint.
    auto *fade = new QGraphicsOpacityEffect(content);
    fade->setOpacity(selected ? 1.0 : 0.3);
    content->setGraphicsEffect(fade);
}

void DepositBankTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(palette::kDivider), 1));
    // The rectangle is pulled in by half the pen's width, otherwise the outer half of the 1 wide
    // border would be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

DepositReminderCard::DepositReminderCard(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
    , m_background(assetsDir() + QStringLiteral("/images/account/reminder_bg.png"))
{
    setObjectName(QStringLiteral("depositReminder"));
    setCursor(Qt::PointingHandCursor);
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QHBoxLayout(this);
    // The card keeps room around itself for its shadow.
    row->setContentsMargins(kReminderShadowRoom + 12, kReminderShadowRoom + 12 - 4,
                            kReminderShadowRoom + 12, kReminderShadowRoom + 12 + 4);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout();
    texts->setSpacing(12);
    auto *text = new QLabel(i18n(QStringLiteral("deposit_reminder_text")), this);
    text->setObjectName(QStringLiteral("depositReminderText"));
    text->setWordWrap(true);
    text->setFont(theme.bodyMedium.font());
    // At most three lines of the text are shown. The font has to be set before this, because the
    // limit is computed from the label's metrics: a line spacing of 20 gives 60.
    text->setMaximumHeight(text->fontMetrics().lineSpacing() * 3);
    texts->addWidget(text);
    auto *link = new QHBoxLayout();
    link->setSpacing(2);
    auto *guide = new QLabel(i18n(QStringLiteral("deposit_reminder_guide")), this);
    guide->setObjectName(QStringLiteral("depositReminderLink"));
    guide->setStyleSheet(theme.bodyMedium.withWeight(600)
                             .withColor(QColor::fromRgba(palette::deposit::kGuideLink))
                             .styleSheet());
    link->addWidget(guide);
    auto *arrow = new QSvgWidget(
        assetsDir() + QStringLiteral("/icons/portfolio/ic_arrow_next_blue.svg"), this);
    arrow->setFixedSize(16, 16);
    link->addWidget(arrow);
    link->addStretch(1);
    texts->addLayout(link);
    row->addLayout(texts, 1);
    auto *bell = new QLabel(this);
    bell->setObjectName(QStringLiteral("depositReminderBell"));
    const QPixmap picture(assetsDir() + QStringLiteral("/images/deposit/bell_deposit.png"));
    // The file is 3.2 times the size it is shown at, so a picture 320 wide appears 100 wide. It is
    // scaled to device pixels, 200 on a display with ratio 2, and setScaledContents() then fits
    // those into the label of 100. Without that call the label would crop the larger pixmap.
    const QSize shown = (QSizeF(picture.size()) / kBellScale).toSize();
    bell->setPixmap(
        picture.scaled(shown * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    bell->setFixedSize(shown);
    bell->setScaledContents(true);
    row->addWidget(bell, 0, Qt::AlignVCenter);
}

void DepositReminderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The card is shifted up by 4 to match the shadow's downward offset of 4, leaving 8 free above
    // it and 16 below. The layout margins of 20 and 28 therefore give the same inner padding of 12
    // at the top and the bottom.
    const QRectF card = QRectF(rect()).adjusted(kReminderShadowRoom, kReminderShadowRoom - 4,
                                                -kReminderShadowRoom, -kReminderShadowRoom - 4);
    // The shadow lies outside the card, so it has to be painted before the clip is set. The clip
    // then rounds the corners of the background, which is stretched to the card's rectangle
    // without keeping its proportions.
    paintBoxShadows(
        painter, card, 8,
        {BoxShadow{QColor::fromRgba(palette::deposit::kReminderShadow), QPointF(0, 4), 8}});
    QPainterPath clip;
    clip.addRoundedRect(card, 8, 8);
    painter.setClipPath(clip);
    painter.drawPixmap(card, m_background, QRectF(m_background.rect()));
}

} // namespace tovra::deposit_withdraw
