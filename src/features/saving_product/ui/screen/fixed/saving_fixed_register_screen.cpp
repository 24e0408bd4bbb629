/*
 * Shows the details of a contract about to be opened and submits it. Every figure comes from the
 * holder, read once during construction, so later changes in the holder do not reach the card. The
 * submit button runs the holder's registration, and the back button uses the holder's navigation
 * service.
 */
#include "features/saving_product/ui/screen/fixed/saving_fixed_register_screen.h"

#include "core/i18n.h"
#include "features/saving_product/ui/bloc/fixed/saving_register_change_notifier.h"
#include "features/saving_product/ui/widget/saving_button.h"
#include "features/saving_product/ui/widget/saving_detail_card.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QVBoxLayout>

namespace tovra::saving_product {

// The holder must not be null: it is dereferenced here without a check.
SavingFixedRegisterScreen::SavingFixedRegisterScreen(
    std::unique_ptr<SavingRegisterChangeNotifier> holder, QWidget *parent)
    : QWidget(parent), m_holder(std::move(holder))
{
    setObjectName(QStringLiteral("saving_fixed_register"));
    setStyleSheet(QStringLiteral("#saving_fixed_register { background: %1; }")
                      .arg(palette::css(palette::kSavingPage)));
    setAttribute(Qt::WA_StyledBackground);
    const SavingRegisterChangeNotifier &h = *m_holder;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("sv_transaction_detail")),
                                     .onBack = [this] { m_holder->navigation().pop(); }}));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16)});
    scroll->column()->addWidget(new SavingDetailCard(
        text_helper::formatDong(h.param().amount),
        {{i18n(QStringLiteral("sv_profit")), h.interestRateStr()},
         {i18n(QStringLiteral("sv_expected_profit")), text_helper::formatDong(h.estProfilt())},
         {i18n(QStringLiteral("sv_deposit_date")), h.todayStr()},
         {i18n(QStringLiteral("sv_maturity_date")), h.expireDateStr()},
         {i18n(QStringLiteral("sv_renew_method")), svRenewText(h.param().renew)}}));
    scroll->column()->addStretch();
    page->addWidget(scroll, 1);
    // Built with an empty callback and given its work through setAction, whose function hands the
    // result of registerContract back to the button.
    auto *submit = new SavingButton(i18n(QStringLiteral("sv_submit_saving")), {});
    submit->setAction([this] { return m_holder->registerContract(); });
    page->addWidget(submit);
}

// The holder is disposed while it still exists; its unique_ptr is released after this body. The
// child widgets go later still, in the QWidget destructor, so their callbacks must not use the
// holder during teardown.
SavingFixedRegisterScreen::~SavingFixedRegisterScreen()
{
    m_holder->dispose();
}

} // namespace tovra::saving_product
