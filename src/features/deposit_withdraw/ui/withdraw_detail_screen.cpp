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
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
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
    : QWidget(parent), m_notifier(notifier)
{
    QVBoxLayout *outer = dwPage(*this, QStringLiteral("Chi tiết giao dịch"), true, [this] {
        TrackingService::shared().trackFirebaseEvent(
            QStringLiteral("withdraw_orderdetail_exit_click"));
        m_notifier.navigator().pop();
    });
    m_body = new QWidget(this);
    outer->addWidget(m_body, 1);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

void WithdrawDetailScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    const WithdrawDetail &order = m_notifier.order();
    while (QLayoutItem *item = m_body->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 0}, m_body);
    page->setObjectName(QStringLiteral("withdrawDetailPage"));
    connect(page->verticalScrollBar(), &QScrollBar::sliderReleased, page, [] {
        TrackingService::shared().trackFirebaseEvent(QStringLiteral("withdraw_orderdetail_scroll"));
    });
    m_body->layout()->addWidget(page);
    QVBoxLayout *column = page->column();
    QWidget *content = page->content();
    auto *amount = dwLabel(dwAmount(order.amount), TextStyle{36, 400, 44}, Qt::black, content);
    amount->setAlignment(Qt::AlignCenter);
    column->addWidget(amount);
    column->addSpacing(8);
    column->addWidget(dwStatusLine(withdrawStatusText(order.status),
                                   withdrawStatusColor(order.status),
                                   order.status == WithdrawStatus::success, content));
    const bool pending = order.status == WithdrawStatus::pending;
    if (pending) {
        column->addSpacing(12);
        auto *text = dwLabel(i18n(QStringLiteral("withdraw_description_pending")), theme.bodyMedium,
                             theme.unselectedWidgetColor, content);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
    }
    column->addSpacing(24);
    QVBoxLayout *rows = nullptr;
    column->addWidget(dwBox(QStringLiteral("Thông tin giao dịch"), content, &rows));
    dwAddRow(rows, QStringLiteral("Dịch vụ"), QStringLiteral("Rút tiền"), DwSeparator::divider);
    dwAddRow(rows, QStringLiteral("Thời gian tạo"),
             DisplayDate::displayDeviceTimeZone(order.createdAt), DwSeparator::divider);
    dwAddRow(rows, QStringLiteral("Ngân hàng"), order.bankName, DwSeparator::divider);
    dwAddRow(rows, QStringLiteral("Số tài khoản"), order.hideAccountNumber(), DwSeparator::divider);
    dwAddRow(rows, QStringLiteral("Người nhận"), order.accountName, DwSeparator::divider);
    dwAddRow(rows, QStringLiteral("Mã giao dịch"), order.txCode, DwSeparator::none);
    column->addSpacing(16);
    QVBoxLayout *money = nullptr;
    column->addWidget(dwBox(QStringLiteral("Thông tin rút tiền"), content, &money));
    dwAddRow(money, QStringLiteral("Số tiền"), dwAmount(order.amount), DwSeparator::divider);
    if (order.fee == 0) {
        dwAddRow(money, QStringLiteral("Phí"), QStringLiteral("Miễn phí"), DwSeparator::dash,
                 QColor(palette::kSuccess));
        dwAddRow(money, QStringLiteral("Tổng số tiền"), dwAmount(order.amount), DwSeparator::none);
    } else {
        dwAddRow(money, QStringLiteral("Phí"), QStringLiteral("Tuỳ theo ngân hàng"),
                 DwSeparator::none);
        auto *note = new QLabel(content);
        note->setObjectName(QStringLiteral("withdrawFeeNote"));
        note->setWordWrap(true);
        note->setFont(theme.bodyMedium.font());
        note->setText(QStringLiteral("<span style='color:%1'>* </span><span style='color:%2'>"
                                     "Số tiền bạn nhận được sẽ ít hơn số tiền bạn cần rút vì đã "
                                     "trừ đi phần phí chuyển khoản tùy theo ngân hàng.</span>")
                          .arg(theme.errorColor.name(), theme.unselectedWidgetColor.name()));
        money->addSpacing(8);
        money->addWidget(note);
    }
    column->addSpacing(16);
    column->addWidget(makeContactCustomerSupportButton(
        [] {
            TrackingService::shared().trackFirebaseEvent(
                QStringLiteral("withdraw_orderdetail_cs_click"));
        },
        content));
    column->addSpacing(40);
    if (pending && order.statusLog.isEmpty()) {
        auto *cancel =
            new RoundedTovraButton({.title = QStringLiteral("Huỷ giao dịch"),
                                    .onPressed = [this] { launch(this, m_notifier.onCancel()); },
                                    .fillColor = theme.scaffoldBackgroundColor,
                                    .borderColor = theme.primaryColor,
                                    .textColor = theme.primaryColor,
                                    .bordered = true},
                                   content);
        cancel->setObjectName(QStringLiteral("withdrawCancel"));
        column->addWidget(cancel);
    }
    column->addStretch();
}

} // namespace tovra::deposit_withdraw
