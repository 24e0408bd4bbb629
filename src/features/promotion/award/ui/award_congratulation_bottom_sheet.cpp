/*
 * Lays out a centred column that congratulates the user: a gift picture, two upper-case lines, the
 * prize in large type and an invitation with its button. The content is fixed at construction from
 * the award, which is read there and not kept. The static `prize` picks the prize text, and
 * `prizeText` reads it back from the label.
 */
#include "features/promotion/award/ui/award_congratulation_bottom_sheet.h"

#include "core/i18n.h"
#include "features/promotion/award/data/award.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/frame_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::promotion {

namespace {

constexpr int kAwardGiftSize = 80;

} // namespace

QString AwardCongratulationBottomSheet::prize(const Award &award)
{
    // The unit alone decides: exactly `Code` shows the award's code, and every other value falls
    // through to the formatted amount, whether or not a code is present.
    if (award.rewardUnit == QLatin1String("Code"))
        return award.code;
    return text_helper::formatDong(award.amount);
}

AwardCongratulationBottomSheet::AwardCongratulationBottomSheet(const Award &award, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AwardCongratulationBottomSheet"));
    const int side = int(frameHorizontalPadding(parent));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(side, 24, side, 24);
    column->setSpacing(8);
    auto *gift = new QLabel(this);
    // Fits the picture into an 80 by 80 box without distorting it: a 160 by 120 source becomes 80
    // by 60.
    gift->setPixmap(
        QPixmap(promotionAsset(QStringLiteral("icons/home/ic_gift.png")))
            .scaled(kAwardGiftSize, kAwardGiftSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    gift->setAlignment(Qt::AlignCenter);
    column->addWidget(gift);
    const QColor text = ctl::textColor();
    // Upper-casing happens after translation, so it applies to the text in the user's language.
    for (const QString &line :
         {i18n(QStringLiteral("Congratulations")).toUpper(), award.name.toUpper()}) {
        QLabel *label = promotionLabel(line, 18, 700, text, this);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    m_prize = promotionLabel(prize(award), 28, 700, promotionPrizeColor(), this);
    m_prize->setObjectName(QStringLiteral("awardPrize"));
    m_prize->setAlignment(Qt::AlignCenter);
    column->addWidget(m_prize);
    QLabel *invite =
        promotionLabel(i18n(QStringLiteral("invite_more_friend")), 14, 400, text, this);
    invite->setAlignment(Qt::AlignCenter);
    column->addWidget(invite);
    column->addSpacing(16);
    // Inviting leads nowhere on the desktop.
    column->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("invite_friend"))}, this));
}

QString AwardCongratulationBottomSheet::prizeText() const
{
    return m_prize->text();
}

} // namespace tovra::promotion
