/*
 * Shows one award as a full-width banner above a padded body with its name, three starred rows
 * (description, campaign, received date) and a campaign button. All of it is built in the
 * constructor, and the award is not kept afterwards. The button appears only when the caller
 * supplies a campaign action.
 */
#include "features/promotion/award/ui/award_detail_bottom_sheet.h"

#include "core/i18n.h"
#include "features/promotion/award/data/award.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/frame_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::promotion {

namespace {

constexpr int kAwardStarSize = 16;
constexpr int kAwardBannerHeight = 120;

// The star is aligned to the top, so it stays beside the first line when the text takes several;
// the label's stretch of 1 gives it the remaining width.
QWidget *awardDetailRow(const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto *star =
        new QSvgWidget(promotionAsset(QStringLiteral("promotions/award_detail_star.svg")), row);
    star->setFixedSize(kAwardStarSize, kAwardStarSize);
    line->addWidget(star, 0, Qt::AlignTop);
    line->addWidget(promotionLabel(text, 14, 400, ctl::textColor(), row), 1);
    return row;
}

} // namespace

QString AwardDetailBottomSheet::receivedDate(const Award &award)
{
    const std::optional<QDateTime> time = award.receivedAt ? award.receivedAt : award.createdAt;
    // With neither time set the result is empty, and the date row then shows its caption and colon
    // alone.
    if (!time)
        return {};
    // In the pattern `MM` is the month and `mm` the minutes. The conversion can change the day:
    // 20:30:00 UTC reads 03:30:00 on the following day at UTC+7.
    return time->toLocalTime().toString(QStringLiteral("dd/MM/yyyy - HH:mm:ss"));
}

AwardDetailBottomSheet::AwardDetailBottomSheet(const Award &award, std::function<void()> onCampaign,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AwardDetailBottomSheet"));
    setAutoFillBackground(true);
    const int side = int(frameHorizontalPadding(parent));
    auto *column = new QVBoxLayout(this);
    // No side margins here, so the banner reaches both edges; `body` adds the side padding for the
    // rest.
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(12);
    auto *banner = new QLabel(this);
    banner->setFixedHeight(kAwardBannerHeight);
    // Stretches the picture to the label's full width and its fixed height, without keeping the
    // aspect ratio.
    banner->setScaledContents(true);
    banner->setPixmap(
        QPixmap(promotionAsset(QStringLiteral("promotions/ic_promotion_background.png"))));
    column->addWidget(banner);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(side, 0, side, 0);
    body->setSpacing(12);
    QLabel *name = promotionLabel(award.name.toUpper(), 18, 700, ctl::textColor(), this);
    name->setObjectName(QStringLiteral("awardName"));
    name->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    body->addWidget(name);
    body->addWidget(awardDetailRow(award.description, this));
    body->addWidget(awardDetailRow(
        i18n(QStringLiteral("from_campaign")) + QStringLiteral(": ") + award.campaignName, this));
    body->addWidget(awardDetailRow(
        i18n(QStringLiteral("received_date")) + QStringLiteral(": ") + receivedDate(award), this));
    body->addSpacing(12);
    // Has to be read before `onCampaign` is moved into the button, because a moved-from
    // `std::function` no longer tells whether it held a callback.
    const bool hasCampaign = bool(onCampaign);
    m_campaign = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("see_campaign")), .onPressed = std::move(onCampaign)}, this);
    // Without a campaign the button is hidden, not left out, so `campaignButton()` still returns a
    // widget.
    m_campaign->setVisible(hasCampaign);
    body->addWidget(m_campaign);
    column->addLayout(body);
}

} // namespace tovra::promotion
