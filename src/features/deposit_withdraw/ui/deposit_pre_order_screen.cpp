#include "features/deposit_withdraw/ui/deposit_pre_order_screen.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

DepositPreOrderChangeNotifier::DepositPreOrderChangeNotifier(
    qint64 amount, bool fastDeposit, DepositPreOrderNavigator &navigator,
    std::unique_ptr<DwCreateDeposit9PayRequestUseCase> useCase, NavigationServiceType &navigation,
    QObject *parent)
    : CoreChangeNotifier(parent)
    , m_amount(amount)
    , m_fastDeposit(fastDeposit)
    , m_navigator(navigator)
    , m_useCase(std::move(useCase))
    , m_navigation(navigation)
{}

DepositPreOrderChangeNotifier::~DepositPreOrderChangeNotifier() = default;

QString DepositPreOrderChangeNotifier::displayInputValue() const
{
    return dwAmount(m_amount);
}

QCoro::Task<> DepositPreOrderChangeNotifier::onConfirm()
{
    const QPointer<DepositPreOrderChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    DepositPreOrderNavigator &navigator = m_navigator;
    const bool fast = m_fastDeposit;
    auto creating = runWithLoadingValue(navigation, [useCase = m_useCase.get(), amount = m_amount] {
        return useCase->call(amount);
    });
    const std::optional<Deposit9Pay> order = co_await std::move(creating);
    if (!order)
        co_return;
    if (fast)
        navigator.toDepositInformationFromBuySell(*order);
    else
        navigator.toDepositInformation(*order);
    (void)self;
}

DepositPreOrderScreen::DepositPreOrderScreen(DepositPreOrderChangeNotifier &notifier,
                                             std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    DepositTracking::trackConfirmView();
    const ThemeData &theme = ThemeModel::current();
    QVBoxLayout *outer =
        dwPage(*this, i18n(QStringLiteral("dw_confirm_transaction")), false, std::move(onBack));
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    outer->addWidget(body, 1);

    QVBoxLayout *rows = nullptr;
    column->addWidget(dwBox(i18n(QStringLiteral("dw_bank_transfer")), body, &rows));
    dwAddRow(rows, i18n(QStringLiteral("request_amount_deposit")), m_notifier.displayInputValue(),
             DwSeparator::divider);
    dwAddRow(rows, i18n(QStringLiteral("dw_fee")), i18n(QStringLiteral("dw_free")),
             DwSeparator::divider, QColor(palette::kSuccess));
    dwAddRow(rows, i18n(QStringLiteral("dw_total")), m_notifier.displayInputValue(),
             DwSeparator::none);
    if (auto *total = rows->itemAt(rows->count() - 1)->widget())
        for (QLabel *label : total->findChildren<QLabel *>())
            label->setFont(theme.titleSmall.withWeight(700).font());

    auto *note = new QLabel(
        QStringLiteral("<span style='color:%1'>* </span>%2")
            .arg(QColor(palette::kLoss).name(), i18n(QStringLiteral("dw_deposit_fee_note"))),
        body);
    note->setWordWrap(true);
    note->setFont(theme.bodyMedium.font());
    column->addWidget(note);
    column->addStretch();
    auto *confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                            .action = [this] { return m_notifier.onConfirm(); }},
                                           body);
    confirm->setObjectName(QStringLiteral("depositConfirm"));
    column->addWidget(confirm);
}

} // namespace tovra::deposit_withdraw
