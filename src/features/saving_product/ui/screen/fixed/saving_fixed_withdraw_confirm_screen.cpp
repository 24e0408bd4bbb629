/*
 * Shows what closing a fixed contract early would pay and starts the withdrawal. The card is
 * filled once from the holder at construction, so it does not follow later changes. The button
 * launches the holder's withdrawal, and the holder's change signal then drives whether the button
 * is enabled.
 */
#include "features/saving_product/ui/screen/fixed/saving_fixed_withdraw_confirm_screen.h"

#include "core/i18n.h"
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

// Needs a holder that is not null, because its contract and amounts are read at once.
SavingFixedWithdrawConfirmScreen::SavingFixedWithdrawConfirmScreen(
    std::unique_ptr<SavingWithdrawChangeNotifier> holder, QWidget *parent)
    : QWidget(parent), m_holder(std::move(holder))
{
    setObjectName(QStringLiteral("saving_withdraw_confirm"));
    setStyleSheet(QStringLiteral("#saving_withdraw_confirm { background: %1; }")
                      .arg(palette::css(palette::kSavingPage)));
    setAttribute(Qt::WA_StyledBackground);
    const SavingWithdrawChangeNotifier &h = *m_holder;
    // Computed once and used in two rows, so the early profit and the total received cannot
    // disagree. With an amount of 10000000 and a profit of 20000, the last row shows 10020000.
    const qint64 profit = h.getWithdrawInterestAmount();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("sv_withdraw_detail")),
                                     .onBack = [this] { m_holder->navigation().pop(); }}));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16)});
    m_card = new SavingDetailCard(
        text_helper::formatDong(h.amount()),
        {{i18n(QStringLiteral("sv_contract_no")), h.contract().contractCode},
         {i18n(QStringLiteral("sv_deposit_date")),
          SavingFixedProfile::dayText(h.contract().transactionDate)},
         {i18n(QStringLiteral("sv_maturity_date")),
          SavingFixedProfile::dayText(h.contract().maturityDate)},
         {i18n(QStringLiteral("sv_days_saved")),
          i18n(QStringLiteral("sv_days"),
               {{QStringLiteral("days"), QString::number(h.contract().registeredDays())}})},
         {i18n(QStringLiteral("sv_early_profit")), text_helper::formatDong(profit)},
         {i18n(QStringLiteral("sv_received")), text_helper::formatDong(h.amount() + profit)}},
        true);
    scroll->column()->addWidget(m_card);
    scroll->column()->addStretch();
    page->addWidget(scroll, 1);
    // This row is outside the scroll page, so the button stays in view however long the card is.
    auto *bottom = new QVBoxLayout();
    bottom->setContentsMargins(16, 8, 16, 16);
    auto *withdraw =
        new RoundedTovraButton({.title = i18n(QStringLiteral("sv_withdraw")),
                                .onPressed = [this] { launch(this, m_holder->withdraw()); },
                                .fillColor = rgba(palette::kWhite),
                                .borderColor = rgba(palette::kPrimary),
                                .textColor = rgba(palette::kPrimary),
                                .bordered = true});
    withdraw->setFixedHeight(48);
    // The button follows withdrawing() at each change signal, which disables it during a
    // withdrawal and prevents a second tap, then enables it again once the flag clears. The
    // captured raw pointer is sound because the signal comes from that same holder, and the
    // connection ends with either object.
    connect(m_holder.get(), &CoreChangeNotifier::changed, withdraw,
            [withdraw, holder = m_holder.get()] { withdraw->setEnabled(!holder->withdrawing()); });
    bottom->addWidget(withdraw);
    page->addLayout(bottom);
}

// Disposes the holder before its unique_ptr deletes it. The button outlives the holder briefly,
// since child widgets are deleted by the QWidget destructor after the members are gone.
SavingFixedWithdrawConfirmScreen::~SavingFixedWithdrawConfirmScreen()
{
    m_holder->dispose();
}

} // namespace tovra::saving_product
