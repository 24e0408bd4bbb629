#include "features/deposit_withdraw/ui/deposit_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_order_detail_steps.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/datetime/datetime_extension.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

DepositDetailChangeNotifier::DepositDetailChangeNotifier(DepositDetail order, Deps deps,
                                                         QObject *parent)
    : CoreChangeNotifier(parent), m_order(std::move(order)), m_deps(std::move(deps))
{
    listenStream(m_deps.notifications.listen([this](const buysell::NotificationMsg &message) {
        if (dwReportsSuccessOf(message, m_order.id))
            launch(this, onGetDetail());
    }));
}

DepositDetailChangeNotifier::~DepositDetailChangeNotifier() = default;

QCoro::Task<> DepositDetailChangeNotifier::onCancel()
{
    const QPointer<DepositDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    QString description = i18n(QStringLiteral("dw_cancel_deposit_message"));
    auto cancelled = dwCancelAfterConfirm(std::move(owner), m_deps.navigation,
                                          std::move(description), m_deps.cancel.get(), m_order.id);
    const bool done = co_await std::move(cancelled);
    if (done && self)
        replace(m_order.copyWith(DepositStatus::cancel));
}

QCoro::Task<> DepositDetailChangeNotifier::onGetDetail()
{
    const QPointer<DepositDetailChangeNotifier> self(this);
    QPointer<QObject> owner(this);
    auto fetched =
        dwFetchOrderAgain<DepositDetail>(std::move(owner), m_deps.detail.get(), m_order.id);
    std::optional<DepositDetail> fresh = co_await std::move(fetched);
    if (fresh && self)
        replace(std::move(*fresh));
}

void DepositDetailChangeNotifier::replace(DepositDetail order)
{
    m_order = std::move(order);
    NotificationCenter::post(QStringLiteral("did_update_deposit_detail"),
                             QVariant::fromValue(m_order));
    notifyListeners();
}

DepositDetailScreen::DepositDetailScreen(DepositDetailChangeNotifier &notifier, QWidget *parent)
    : DwOrderDetailScreen({.kind = QStringLiteral("deposit"),
                           .onBack = [&notifier] { notifier.navigator().pop(); },
                           .view = [this] { return view(); }},
                          parent)
    , m_notifier(notifier)
{
    DepositTracking::trackOrderDetailView();
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

DwOrderDetailView DepositDetailScreen::view()
{
    const DepositDetail &order = m_notifier.order();
    const bool copyable = order.status == DepositStatus::pending;
    const auto copy = [this, copyable](QString title, QString value) -> std::function<void()> {
        if (!copyable)
            return {};
        return [this, title, value] {
            DepositTracking::trackOrderDetailCopyClick();
            launch(this, m_notifier.copy(title, value));
        };
    };
    DwOrderDetailView view{
        .amount = order.amount,
        .statusText = depositStatusText(order.status),
        .statusColor = depositStatusColor(order.status),
        .mark = depositStatusMark(order.status),
        .transactionRows =
            [order, copy](QVBoxLayout &rows, QWidget &) {
                dwAddRow(&rows, i18n(QStringLiteral("dw_service")),
                         i18n(QStringLiteral("deposit_func")), DwSeparator::divider);
                dwAddRow(&rows, i18n(QStringLiteral("Creation time")),
                         DisplayDate::displayDeviceTimeZone(order.createdAt), DwSeparator::divider);
                if (!order.bankName.isEmpty())
                    dwAddRow(&rows, i18n(QStringLiteral("bank")), order.bankName,
                             DwSeparator::divider);
                if (!order.accountNumber.isEmpty()) {
                    const QString title = i18n(QStringLiteral("account_number"));
                    dwAddRow(&rows, title, order.accountNumber, DwSeparator::divider, std::nullopt,
                             copy(title, order.accountNumber));
                }
                if (!order.accountName.isEmpty()) {
                    const QString title = i18n(QStringLiteral("receiver"));
                    dwAddRow(&rows, title, order.accountName, DwSeparator::divider, std::nullopt,
                             copy(title, order.accountName));
                }
                const QString codeTitle = i18n(QStringLiteral("deposit_information"));
                dwAddRow(&rows, codeTitle, order.txCode, DwSeparator::none, std::nullopt,
                         copy(codeTitle, order.txCode));
            },
        .moneyTitle = i18n(QStringLiteral("dw_deposit_information")),
        .moneyRows =
            [order](QVBoxLayout &money, QWidget &) {
                dwAddRow(&money, i18n(QStringLiteral("dw_amount")), dwAmount(order.amount),
                         DwSeparator::divider);
                if (order.fee != 0)
                    dwAddRow(&money, i18n(QStringLiteral("dw_fee")), dwAmount(order.fee),
                             DwSeparator::dash);
                else
                    dwAddRow(&money, i18n(QStringLiteral("dw_fee")),
                             i18n(QStringLiteral("dw_free")), DwSeparator::dash,
                             QColor(palette::kSuccess));
                dwAddRow(&money, i18n(QStringLiteral("dw_total_amount")), dwAmount(order.amount),
                         DwSeparator::none);
            },
    };
    if (order.isOpenForCancelling()) {
        view.pendingNote = i18n(QStringLiteral("deposit_description_pending"));
        view.onCancel = [this] { launch(this, m_notifier.onCancel()); };
    }
    return view;
}

} // namespace tovra::deposit_withdraw
