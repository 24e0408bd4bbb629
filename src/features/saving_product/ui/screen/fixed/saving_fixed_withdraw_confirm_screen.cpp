#include "features/saving_product/ui/screen/fixed/saving_fixed_withdraw_confirm_screen.h"

#include "core/launch.h"
#include "features/saving_product/ui/bloc/fixed/saving_withdraw_change_notifier.h"
#include "features/saving_product/ui/widget/saving_detail_card.h"
#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QVBoxLayout>

namespace tovra::saving_product {

SavingFixedWithdrawConfirmScreen::SavingFixedWithdrawConfirmScreen(
    std::unique_ptr<SavingWithdrawChangeNotifier> holder, QWidget *parent)
    : QWidget(parent), m_holder(std::move(holder))
{
    setObjectName(QStringLiteral("saving_withdraw_confirm"));
    setStyleSheet(QStringLiteral("#saving_withdraw_confirm { background: %1; }")
                      .arg(palette::css(palette::kSavingPage)));
    setAttribute(Qt::WA_StyledBackground);
    const SavingWithdrawChangeNotifier &h = *m_holder;
    const qint64 profit = h.getWithdrawInterestAmount();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = QStringLiteral("Chi tiết rút tiền"),
                                     .onBack = [this] { m_holder->navigation().pop(); }}));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16)});
    m_card = new SavingDetailCard(
        text_helper::formatDong(h.amount()),
        {{QStringLiteral("Số HĐ"), h.contract().contractCode},
         {QStringLiteral("Ngày gửi"), SavingFixedProfile::dayText(h.contract().transactionDate)},
         {QStringLiteral("Ngày đến hạn"), SavingFixedProfile::dayText(h.contract().maturityDate)},
         {QStringLiteral("Số ngày đã gửi"),
          QString::number(h.contract().registeredDays()) + QStringLiteral(" ngày")},
         {QStringLiteral("Lợi nhuận rút trước hạn (0.1%/năm)"), text_helper::formatDong(profit)},
         {QStringLiteral("Thực nhận"), text_helper::formatDong(h.amount() + profit)}},
        true);
    scroll->column()->addWidget(m_card);
    scroll->column()->addStretch();
    page->addWidget(scroll, 1);
    auto *bottom = new QVBoxLayout();
    bottom->setContentsMargins(16, 8, 16, 16);
    auto *withdraw =
        new RoundedTovraButton({.title = QStringLiteral("Rút tiền"),
                                .onPressed = [this] { launch(this, m_holder->withdraw()); },
                                .fillColor = rgba(palette::kWhite),
                                .borderColor = rgba(palette::kPrimary),
                                .textColor = rgba(palette::kPrimary),
                                .bordered = true});
    withdraw->setFixedHeight(48);
    bottom->addWidget(withdraw);
    page->addLayout(bottom);
}

SavingFixedWithdrawConfirmScreen::~SavingFixedWithdrawConfirmScreen()
{
    m_holder->dispose();
}

} // namespace tovra::saving_product
