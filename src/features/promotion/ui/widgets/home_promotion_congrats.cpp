/*
 * Builds the congratulation sheet in one go: a picture, four centred lines of text and a button,
 * stacked in a single column. The texts are copied into the labels, so the promotion need not
 * outlive the constructor. A press on the button first closes the enclosing route and then runs
 * the caller's callback, an order the press handler has to prepare for.
 */
#include "features/promotion/ui/widgets/home_promotion_congrats.h"

#include "core/i18n.h"
#include "features/promotion/promotion_code/data/promotion.h"
#include "features/promotion/ui/widgets/promotion_style.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/theme/frame_metrics.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::promotion {

namespace {

constexpr int kCongratsGiftSize = 80;

// The confetti with the gift in its middle.
QWidget *congratsPicture(QWidget *parent)
{
    auto *confetti =
        new QSvgWidget(promotionAsset(QStringLiteral("icons/home/ic_farewell.svg")), parent);
    confetti->setFixedSize(240, 160);
    auto *gift = new QLabel(confetti);
    // The picture is fitted into 80 by 80 with its proportions kept, so one that is not square
    // comes out shorter on one side; the centred alignment splits the gap.
    gift->setPixmap(QPixmap(promotionAsset(QStringLiteral("icons/home/ic_gift.png")))
                        .scaled(kCongratsGiftSize, kCongratsGiftSize, Qt::KeepAspectRatio,
                                Qt::SmoothTransformation));
    gift->setAlignment(Qt::AlignCenter);
    // No layout manages the gift, so it is placed by hand: x is (240 - 80) / 2 = 80 and y is (160
    // - 80) / 2 = 40. The numbers repeat the fixed size of the confetti and must change with it.
    gift->setGeometry((240 - kCongratsGiftSize) / 2, (160 - kCongratsGiftSize) / 2,
                      kCongratsGiftSize, kCongratsGiftSize);
    return confetti;
}

} // namespace

HomePromotionCongrats::HomePromotionCongrats(const Promotion &promotion,
                                             std::function<void()> onCheckNow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePromotionCongrats"));
    const int side = int(frameHorizontalPadding(parent));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(side, 24, side, 24);
    column->setSpacing(8);
    column->addWidget(congratsPicture(this), 0, Qt::AlignHCenter);
    const QColor text = ctl::textColor();
    // Each row is a text with its {pixel size, weight}, in display order from top to bottom.
    const std::pair<QString, std::pair<int, int>> lines[] = {
        {i18n(QStringLiteral("Congratulations")).toUpper(), {20, 700}},
        {promotion.description, {16, 500}},
        {promotion.campaignName, {16, 700}},
        {i18n(QStringLiteral("Promotion success message")), {14, 400}},
    };
    for (const auto &[line, font] : lines) {
        QLabel *label = promotionLabel(line, font.first, font.second, text, this);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addSpacing(16);
    m_checkNow = new RoundedTovraButton({.title = i18n(QStringLiteral("Check now")),
                                         .onPressed =
                                             [this, onCheckNow = std::move(onCheckNow)] {
                                                 // Closing the route can destroy this widget, and
                                                 // with it the button and the handler that holds
                                                 // `onCheckNow`. The local copy keeps the callback
                                                 // callable, and nothing after the close may touch
                                                 // `this`.
                                                 const auto action = onCheckNow;
                                                 ModalBarrier::closeEnclosingRoute(this);
                                                 // An empty callback just closes the sheet.
                                                 if (action)
                                                     action();
                                             }},
                                        this);
    column->addWidget(m_checkNow);
}

} // namespace tovra::promotion
