/*
 * Fills in the withdrawal side of the shared order detail template: what it says about cancelling,
 * what it records on opening and how an order becomes a view. view() reads the notifier's current
 * order and returns texts, colours and two row builders, which are run later by whoever lays out
 * the page. Whether a cancel action is offered is decided here, while the cancelling itself stays
 * with the notifier.
 */
#include "features/deposit_withdraw/ui/dw_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "shared/datetime/datetime_extension.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

QString DwDetailKind<WithdrawDetail>::cancelNote()
{
    return QString();
}

void DwDetailKind<WithdrawDetail>::trackOpened() {}

template<> DwOrderDetailView DwDetailScreenOf<WithdrawDetail>::view()
{
    const WithdrawDetail &order = m_notifier.order();
    // Both row builders capture `order` by value. It is a reference to the notifier's order here,
    // so a capture by reference could outlive this call or show a replaced order.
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
                // A zero fee is stated as free and a total follows, equal to the amount: 500000
                // with fee 0 gives a total of 500000.
                if (order.fee == 0) {
                    dwAddRow(&money, i18n(QStringLiteral("dw_fee")),
                             i18n(QStringLiteral("dw_free")), DwSeparator::dash,
                             QColor(palette::kSuccess));
                    dwAddRow(&money, i18n(QStringLiteral("dw_total_amount")),
                             dwAmount(order.amount), DwSeparator::none);
                    // The total row closes the block, so the bank fee row and its note below are
                    // left out.
                    return;
                }
                const ThemeData &theme = ThemeModel::current();
                // A nonzero fee is not shown as a figure and no total is given; the row refers to
                // the bank and the note below explains it.
                dwAddRow(&money, i18n(QStringLiteral("dw_fee")),
                         i18n(QStringLiteral("dw_depends_on_bank")), DwSeparator::none);
                auto *note = new QLabel(&content);
                note->setObjectName(QStringLiteral("withdrawFeeNote"));
                note->setWordWrap(true);
                note->setFont(theme.bodyMedium.font());
                // The three-argument arg() replaces all markers in one pass, so a "%1" inside the
                // translated note would stay as text.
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
        // Cancelling is offered while the order is pending and its status log is still empty; one
        // log entry is enough to withdraw the offer, though the pending note stays.
        if (order.statusLog.isEmpty())
            view.onCancel = [this] { launch(this, m_notifier.onCancel()); };
    }
    return view;
}

} // namespace tovra::deposit_withdraw
