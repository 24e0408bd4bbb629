#include "features/deposit_withdraw/ui/withdraw_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_order_detail_steps.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/datetime/datetime_extension.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

WithdrawDetailChangeNotifier::WithdrawDetailChangeNotifier(WithdrawDetail order, Deps deps,
                                                           QObject *parent)
    : CoreChangeNotifier(parent), m_order(std::move(order)), m_deps(std::move(deps))
{
    listenStream(m_deps.notifications.listen([this](const buysell::NotificationMsg &message) {
        if (dwReportsSuccessOf(message, m_order.id))
            launch(this, onGetDetail());
    }));
}

WithdrawDetailChangeNotifier::~WithdrawDetailChangeNotifier() = default;

QCoro::Task<> WithdrawDetailChangeNotifier::onCancel()
{
    const QPointer<WithdrawDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    QString description;
    auto cancelled = dwCancelAfterConfirm(std::move(owner), m_deps.navigation,
                                          std::move(description), m_deps.cancel.get(), m_order.id);
    const bool done = co_await std::move(cancelled);
    if (done && self)
        replace(m_order.copyWith(WithdrawStatus::cancel));
}

QCoro::Task<> WithdrawDetailChangeNotifier::onGetDetail()
{
    const QPointer<WithdrawDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    auto fetched =
        dwFetchOrderAgain<WithdrawDetail>(std::move(owner), m_deps.detail.get(), m_order.id);
    std::optional<WithdrawDetail> fresh = co_await std::move(fetched);
    if (fresh && self)
        replace(std::move(*fresh));
}

void WithdrawDetailChangeNotifier::replace(WithdrawDetail order)
{
    m_order = std::move(order);
    NotificationCenter::post(QStringLiteral("did_update_withdraw_detail"),
                             QVariant::fromValue(m_order));
    notifyListeners();
}

WithdrawDetailScreen::WithdrawDetailScreen(WithdrawDetailChangeNotifier &notifier, QWidget *parent)
    : DwOrderDetailScreen({.kind = QStringLiteral("withdraw"),
                           .onBack = [&notifier] { notifier.navigator().pop(); },
                           .view = [this] { return view(); }},
                          parent)
    , m_notifier(notifier)
{
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

DwOrderDetailView WithdrawDetailScreen::view()
{
    const WithdrawDetail &order = m_notifier.order();
    DwOrderDetailView view{
        .amount = order.amount,
        .statusText = withdrawStatusText(order.status),
        .statusColor = withdrawStatusColor(order.status),
        .mark = withdrawStatusMark(order.status),
        .transactionRows =
            [order](QVBoxLayout &rows, QWidget &) {
                dwAddRow(&rows, i18n(QStringLiteral("dw_service")),
                         i18n(QStringLiteral("withdraw_func")), DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("Creation time")),
                         DisplayDate::displayDeviceTimeZone(order.createdAt), DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("bank")), order.bankName, DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("account_number")), order.hideAccountNumber(),
                         DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("receiver")), order.accountName,
                         DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("Transaction code")), order.txCode,
                         DwSeparator::none);
            },
        .moneyTitle = i18n(QStringLiteral("dw_withdraw_information")),
        .moneyRows =
            [order](QVBoxLayout &money, QWidget &content) {
                dwAddRow(&money, i18n(QStringLiteral("dw_amount")), dwAmount(order.amount),
                         DwSeparator::divider);
                if (order.fee == 0) {
                    dwAddRow(&money, i18n(QStringLiteral("dw_fee")),
                             i18n(QStringLiteral("dw_free")), DwSeparator::dash,
                             QColor(palette::kSuccess));
                    dwAddRow(&money, i18n(QStringLiteral("dw_total_amount")),
                             dwAmount(order.amount), DwSeparator::none);
                    return;
                }
                const ThemeData &theme = ThemeModel::current();
                dwAddRow(&money, i18n(QStringLiteral("dw_fee")),
                         i18n(QStringLiteral("dw_depends_on_bank")), DwSeparator::none);
                auto *note = new QLabel(&content);
                note->setObjectName(QStringLiteral("withdrawFeeNote"));
                note->setWordWrap(true);
                note->setFont(theme.bodyMedium.font());
                note->setText(
                    QStringLiteral(
                        "<span style='color:%1'>* </span><span style='color:%2'>%3</span>")
                        .arg(theme.errorColor.name(), theme.unselectedWidgetColor.name(),
                             i18n(QStringLiteral("dw_withdraw_fee_note"))));
                money.addSpacing(8);
                money.addWidget(note);
            },
    };
    if (order.status == WithdrawStatus::pending) {
        view.pendingNote = i18n(QStringLiteral("withdraw_description_pending"));
        if (order.statusLog.isEmpty())
            view.onCancel = [this] { launch(this, m_notifier.onCancel()); };
    }
    return view;
}

} // namespace tovra::deposit_withdraw
