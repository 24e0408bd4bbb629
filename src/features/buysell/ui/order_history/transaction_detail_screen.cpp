/*
 * Builds the page for one fill, once, in the constructor: symbol, status banner, a box of labelled
 * values and, if asked for, a support button. The fill comes from the notifier and is read only
 * while the page is built; no change signal is connected, so the page does not redraw itself. The
 * frame supplies the column that the pieces are stacked in and the content widget that becomes
 * their parent.
 */
#include "features/buysell/ui/order_history/transaction_detail_screen.h"

#include "core/i18n.h"
#include "features/buysell/domain/order_labels.h"
#include "features/buysell/ui/order_history/order_detail_page_frame.h"
#include "features/buysell/ui/order_history/order_info_box.h"
#include "features/buysell/ui/order_history/order_status_banner.h"
#include "features/buysell/ui/order_history/transaction_detail_change_notifier.h"
#include "features/buysell/ui/widgets/order_card_parts.h"
#include "shared/layout/size_config.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/contact_customer_support_button.h"

#include <QVBoxLayout>

namespace tovra::buysell {

TransactionDetailScreen::TransactionDetailScreen(
    std::unique_ptr<TransactionDetailChangeNotifier> notifier, std::function<void()> onClose,
    std::function<void()> contactSupport, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("TransactionDetailScreen"));
    // A reference into the notifier, which this screen owns, so it stays valid for the whole
    // constructor.
    const Transaction &fill = m_notifier->transaction();
    auto *frame = new OrderDetailPageFrame(i18n(QStringLiteral("Transaction details")),
                                           std::move(onClose), this);
    QVBoxLayout *column = frame->column();
    // Pieces are added from top to bottom, and their parent is the frame's content widget rather
    // than this screen.
    column->addWidget(orderDetailSymbol(fill.stockSymbol, frame->content()));
    column->addWidget(new OrderStatusBanner(fill.status, frame->content()));

    // Every fill reads as a market execution, whatever the order's type.
    const QString kind = i18n(QStringLiteral("market place")) + QStringLiteral("/") +
                         SupportOrderBuySell::text(fill.orderBuySell);
    // The fraction is cut off, not rounded: a padding of 16 gives 12.8 and so a gap of 12.
    const int gap = int(0.8 * SizeConfig::verticalPadding());
    // Rows are filled by position, so the order of the values in each one matters. The fee row has
    // to spell out the two values before its separator, std::nullopt and 400, just to reach it;
    // the other rows stop earlier and keep the defaults. The kind row takes its colour from the
    // buy or sell side.
    m_box = new OrderInfoBox(
        {.title = i18n(QStringLiteral("Transaction information")),
         .rows =
             {
                 {i18n(QStringLiteral("Transaction code")), fill.id,
                  QStringLiteral("fillDetailId")},
                 {i18n(QStringLiteral("Kind")), kind, QStringLiteral("fillDetailKind"),
                  SupportOrderBuySell::textColor(fill.orderBuySell), 500},
                 {i18n(QStringLiteral("Creation time")), orderDetailTime(fill.createdAt),
                  QStringLiteral("fillDetailCreated")},
                 {i18n(QStringLiteral("Date of payment")), orderDetailTime(fill.settledAt),
                  QStringLiteral("fillDetailSettled")},
                 {i18n(QStringLiteral("Matched")) + QStringLiteral("/") +
                      i18n(QStringLiteral("Quantity")),
                  text_helper::formatQuantityForTransaction(fill.totalQuantity, fill.quantity),
                  QStringLiteral("fillDetailQuantity")},
                 {i18n(QStringLiteral("Average price")),
                  text_helper::formatText(fill.executionPrice), QStringLiteral("fillDetailPrice")},
                 {i18n(QStringLiteral("Transaction value")), orderMoney(fill.notionalValue),
                  QStringLiteral("fillDetailNotional")},
                 {i18n(QStringLiteral("Transaction fee")), orderMoney(fill.transactionFee),
                  QStringLiteral("fillDetailFee"), std::nullopt, 400,
                  OrderInfoBox::Separator::dash},
                 {i18n(QStringLiteral("Total amount")), orderMoney(fill.totalValue),
                  QStringLiteral("fillDetailTotal")},
             },
         .gap = gap},
        frame->content());
    column->addWidget(m_box);
    // An empty callback means no button at all. The test comes before the move, which gives the
    // callback away to the button.
    if (contactSupport)
        column->addWidget(
            new ContactCustomerSupportButton({}, std::move(contactSupport), frame->content()), 0,
            Qt::AlignHCenter);
    // Takes up the spare height, so the pieces stay together at the top of a tall window.
    column->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

TransactionDetailScreen::~TransactionDetailScreen()
{
    // Runs in the body, while the notifier still exists; the member itself is destroyed right
    // after.
    m_notifier->dispose();
}

} // namespace tovra::buysell
