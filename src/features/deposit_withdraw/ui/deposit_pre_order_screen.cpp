/*
 * Shows a deposit for confirmation and creates its order. A press on the button disables it and
 * launches onConfirm, which sends the amount with a request id and then opens the payment
 * information or shows a dialog. The notifier's sending flag blocks a second run and drives the
 * button. The request id outlives a run whose outcome is unknown, so that a retry names the same
 * order.
 */
#include "features/deposit_withdraw/ui/deposit_pre_order_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "platform/api/may_have_gone_through.h"
#include "platform/api/request_id.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/navigation/navigation_service_type.h"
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

// Defined here because the header only forward-declares the use case, and destroying the
// unique_ptr needs the complete type.
DepositPreOrderChangeNotifier::~DepositPreOrderChangeNotifier() = default;

QString DepositPreOrderChangeNotifier::displayInputValue() const
{
    return dwAmount(m_amount);
}

void DepositPreOrderChangeNotifier::setSending(bool sending)
{
    m_sending = sending;
    notifyListeners();
}

QCoro::Task<> DepositPreOrderChangeNotifier::onConfirm()
{
    // A second call while an order is under way ends here without sending anything.
    if (m_sending)
        co_return;
    // The object may be destroyed while the coroutine waits. What is needed after the wait is
    // therefore copied into locals, and members are reached through the guarded pointer. The
    // navigation objects must outlive the request.
    const QPointer<DepositPreOrderChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    DepositPreOrderNavigator &navigator = m_navigator;
    DwCreateDeposit9PayRequestUseCase &useCase = *m_useCase;
    const bool fast = m_fastDeposit;
    // An id left by an unconfirmed attempt is used again; otherwise a new one is made. The amount
    // does not change in this object, so a kept id stands for the same amount.
    if (!m_requestId)
        m_requestId = newRequestId();
    const QString requestId = *m_requestId;
    setSending(true);
    navigation.showLoading();
    std::optional<Deposit9Pay> order;
    std::exception_ptr failure;
    try {
        auto creating = useCase.call(m_amount, requestId);
        Deposit9Pay made = co_await std::move(creating);
        order = std::move(made);
    } catch (...) {
        // The exception is kept instead of handled here, so that hiding the loading indicator and
        // clearing the flag happen on success and failure alike.
        failure = std::current_exception();
    }
    navigation.hideLoading();
    const bool unconfirmed = mayHaveGoneThrough(failure);
    if (self) {
        // An answer ends the order's request; only a missing one leaves it to retry.
        if (!unconfirmed)
            self->m_requestId.reset();
        // The flag is cleared before a dialog opens, because "Try again" calls onConfirm, which
        // would return at once while it is set.
        self->setSending(false);
    }
    if (order) {
        if (fast)
            navigator.toDepositInformationFromBuySell(*order);
        else
            navigator.toDepositInformation(*order);
        co_return;
    }
    // The failure is a definite answer. The id was dropped above, so another press on confirm
    // starts a new request.
    if (!unconfirmed) {
        navigation.showExceptionDialog(failure);
        co_return;
    }
    // Here the order may exist although no full answer came. The retry runs onConfirm with the
    // kept id, and does nothing if the notifier has been destroyed by then.
    navigation.showExceptionDialog(QStringLiteral("dw_deposit_unconfirmed"),
                                   i18n(QStringLiteral("money_request_unconfirmed_title")),
                                   i18n(QStringLiteral("Try again")), [self] {
                                       if (self)
                                           launch(self, self->onConfirm());
                                   });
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

    // dwBox fills in this pointer with the layout that takes the rows, so it must run before the
    // first dwAddRow.
    QVBoxLayout *rows = nullptr;
    column->addWidget(dwBox(i18n(QStringLiteral("dw_bank_transfer")), body, &rows));
    dwAddRow(rows, i18n(QStringLiteral("request_amount_deposit")), m_notifier.displayInputValue(),
             DwSeparator::divider);
    dwAddRow(rows, i18n(QStringLiteral("dw_fee")), i18n(QStringLiteral("dw_free")),
             DwSeparator::divider, QColor(palette::kSuccess));
    dwAddRow(rows, i18n(QStringLiteral("dw_total")), m_notifier.displayInputValue(),
             DwSeparator::none);
    // The total is found as the last item of the layout, so it has to stay the last row added for
    // its labels to be the bold ones.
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
    m_confirm = new RoundedTovraButton({.title = i18n(QStringLiteral("confirm")),
                                        .onPressed =
                                            [this] {
                                                // The button is disabled in the press itself, before
                                                // the coroutine starts. It comes back through the
                                                // change signal below once sending ends.
                                                m_confirm->setEnabled(false);
                                                launch(this, m_notifier.onConfirm());
                                            }},
                                       body);
    m_confirm->setObjectName(QStringLiteral("depositConfirm"));
    column->addWidget(m_confirm);
    connect(&m_notifier, &CoreChangeNotifier::changed, m_confirm,
            [this] { m_confirm->setEnabled(!m_notifier.isSending()); });
}

} // namespace tovra::deposit_withdraw
