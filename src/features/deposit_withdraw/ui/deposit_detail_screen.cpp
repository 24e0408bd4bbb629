/*
 * Fills the generic order detail screen for a deposit by specializing its members for
 * DepositDetail. view() reads the notifier's current order and returns a DwOrderDetailView: plain
 * values for the header, two callbacks that append the rows to layouts handed to them, and a
 * cancel action only while the order can still be cancelled. Copy and cancel taps go back to the
 * notifier as coroutines started with launch().
 */
#include "features/deposit_withdraw/ui/dw_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/datetime/datetime_extension.h"
#include "widgets/theme/palette.h"

#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

QString DwDetailKind<DepositDetail>::cancelNote()
{
    return i18n(QStringLiteral("dw_cancel_deposit_message"));
}

void DwDetailKind<DepositDetail>::trackOpened()
{
    DepositTracking::trackOrderDetailView();
}

// Builds a fresh description on each call and keeps nothing, so a changed order shows only once
// view() is called again.
template<> DwOrderDetailView DwDetailScreenOf<DepositDetail>::view()
{
    const DepositDetail &order = m_notifier.order();
    // Copying is offered only while the deposit is pending. For any other status the copy factory
    // below returns an empty std::function, so the row gets no action.
    const bool copyable = order.status == DepositStatus::pending;
    const auto copy = [this, copyable](QString title, QString value) -> std::function<void()> {
        if (!copyable)
            return {};
        return [this, title, value] {
            DepositTracking::trackOrderDetailCopyClick();
            launch(this, m_notifier.copy(title, value));
        };
    };
    // The row callbacks capture `order` by value, because they may run after view() has returned
    // and the reference taken from the notifier must not be relied on by then.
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
                // Bank, account number and account name are left out when empty. The transfer code
                // row further down is added in every case, which is why it can be the one that
                // ends the section without a separator.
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
                // A zero fee is shown as the word for free in the success colour instead of as an
                // amount of 0.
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
    // Without this branch pendingNote and onCancel keep their defaults, so the note and the cancel
    // action appear together or not at all.
    if (order.isOpenForCancelling()) {
        view.pendingNote = i18n(QStringLiteral("deposit_description_pending"));
        view.onCancel = [this] { launch(this, m_notifier.onCancel()); };
    }
    return view;
}

} // namespace tovra::deposit_withdraw
