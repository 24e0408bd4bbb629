/*
 * Draws the detail page that deposits and withdrawals share. The constructor sets up the lasting
 * frame, an app bar over an empty body, and render() asks the view callback for the order's
 * present state and rebuilds the whole body from it. A derived screen has to call render() once
 * itself and again after each change. Scrolling, support and closing are reported to the tracker
 * that the kind selects.
 */
#include "features/deposit_withdraw/ui/dw_order_detail_screen.h"

#include "core/i18n.h"
#include "features/deposit_withdraw/domain/deposit_tracking.h"
#include "features/deposit_withdraw/domain/withdraw_tracking.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

enum class DwDetailEvent : quint8 { scroll, support, exit };

constexpr int kScrollRestMs = 150;

void trackDetail(const QString &kind, DwDetailEvent event)
{
    // Any kind other than "deposit" is tracked as a withdrawal.
    const bool deposit = kind == QLatin1String("deposit");
    switch (event) {
    case DwDetailEvent::scroll:
        deposit ? DepositTracking::trackOrderDetailScroll()
                : WithdrawTracking::trackOrderDetailScroll();
        break;
    case DwDetailEvent::support:
        deposit ? DepositTracking::trackOrderDetailCsClick()
                : WithdrawTracking::trackOrderDetailCsClick();
        break;
    case DwDetailEvent::exit:
        deposit ? DepositTracking::trackOrderDetailExitClick()
                : WithdrawTracking::trackOrderDetailExitClick();
        break;
    }
}

} // namespace

DwOrderDetailScreen::DwOrderDetailScreen(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    QVBoxLayout *outer = dwPage(*this, i18n(QStringLiteral("Transaction details")), true, [this] {
        // Tracked before onBack(), since leaving may destroy the page that m_args belongs to.
        trackDetail(m_args.kind, DwDetailEvent::exit);
        m_args.onBack();
    });
    m_body = new QWidget(this);
    outer->addWidget(m_body, 1);
    // The constructor argument installs the layout on m_body, so no pointer is kept and render()
    // reaches it through layout().
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
}

void DwOrderDetailScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    const DwOrderDetailView view = m_args.view();
    // takeAt() gives up the item but not its widget, so both are deleted, or the old page would
    // stay above the new one. The old page's timer goes with it, and a scroll not yet reported is
    // dropped.
    while (QLayoutItem *item = m_body->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 0}, m_body);
    page->setObjectName(m_args.kind + QStringLiteral("DetailPage"));
    // A scroll ends once the list has rested a moment, by wheel, by drag or by the handle
    // let go; the handle still held keeps it going.
    auto *rest = new QTimer(page);
    rest->setSingleShot(true);
    rest->setInterval(kScrollRestMs);
    QScrollBar *bar = page->verticalScrollBar();
    // Each start() begins the interval afresh: moves at 0, 60 and 120 ms give one timeout, at 270
    // ms.
    connect(bar, &QScrollBar::valueChanged, rest, qOverload<>(&QTimer::start));
    // A handle held still lets the timer run out unreported, so letting go has to start it again.
    connect(bar, &QScrollBar::sliderReleased, rest, qOverload<>(&QTimer::start));
    connect(rest, &QTimer::timeout, page, [bar, kind = m_args.kind] {
        if (!bar->isSliderDown())
            trackDetail(kind, DwDetailEvent::scroll);
    });
    m_body->layout()->addWidget(page);
    QVBoxLayout *column = page->column();
    QWidget *content = page->content();
    auto *amount = dwLabel(dwAmount(view.amount), TextStyle{36, 400, 44}, Qt::black, content);
    amount->setAlignment(Qt::AlignCenter);
    amount->setObjectName(m_args.kind + QStringLiteral("DetailAmount"));
    column->addWidget(amount);
    column->addSpacing(8);
    column->addWidget(dwStatusLine(view.statusText, view.statusColor, view.mark, content));
    if (!view.pendingNote.isEmpty()) {
        column->addSpacing(12);
        auto *note =
            dwLabel(view.pendingNote, theme.bodyMedium, theme.unselectedWidgetColor, content);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    column->addSpacing(24);
    QVBoxLayout *rows = nullptr;
    column->addWidget(dwBox(i18n(QStringLiteral("Transaction information")), content, &rows));
    // Called without a test, as is moneyRows below: an empty std::function would throw here, so
    // each view must set both.
    view.transactionRows(*rows, *content);
    column->addSpacing(16);
    QVBoxLayout *money = nullptr;
    column->addWidget(dwBox(view.moneyTitle, content, &money));
    view.moneyRows(*money, *content);
    column->addSpacing(16);
    column->addWidget(makeContactCustomerSupportButton(
        [kind = m_args.kind] { trackDetail(kind, DwDetailEvent::support); }, content));
    column->addSpacing(40);
    // An empty onCancel leaves the button out altogether instead of showing it disabled.
    if (view.onCancel) {
        auto *cancel =
            new RoundedTovraButton({.title = i18n(QStringLiteral("dw_cancel_transaction")),
                                    .onPressed = view.onCancel,
                                    .fillColor = theme.scaffoldBackgroundColor,
                                    .borderColor = theme.primaryColor,
                                    .textColor = theme.primaryColor,
                                    .bordered = true},
                                   content);
        cancel->setObjectName(m_args.kind + QStringLiteral("Cancel"));
        column->addWidget(cancel);
    }
    // Takes up the spare height, so that a short page keeps its content at the top.
    column->addStretch();
}

} // namespace tovra::deposit_withdraw
