/*
 * Shows one of three contents for the contest account: a load error with a retry, the empty view,
 * or the pending orders above the holdings. The notifier's change signal leads to render(), which
 * picks the content, retires the previous one and remembers the choice in m_empty and m_failed.
 * Those flags also let it return early when the same error or empty view is already on screen. The
 * empty view is wrapped in a countdown widget that calls emptyView() with the period and the time
 * left, while the cards come from the UI hooks and are left out where a hook is not set.
 */
#include "features/mox/ui/contestant/mox_contestant_portfolio_tab.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/mox/domain/mox_period.h"
#include "features/mox/ui/controls/mox_countdown_v2.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/mox_ui_hooks.h"
#include "features/mox/ui/state/mox_portfolio_notifier.h"
#include "widgets/controls/tap_area.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tovra::mox {

namespace {

// The title on a blue pill; the whole pill is tappable.
class MoxButton final : public TapArea
{
public:
    MoxButton(const QString &title, std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent)
    {
        setObjectName(QStringLiteral("moxEmptyButton"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(40);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(24, 0, 24, 0);
        row->addWidget(moxLabel(title, 14, 700, Qt::white, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(palette::contest::kBlue));
        // A radius of half the height makes the ends full semicircles: 20 at the fixed height of
        // 40.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

// The hook is looked up at the tap, not when the button is built; if it is not set, the tap does
// nothing.
void toHome()
{
    if (moxUiHooks().navigation.toHomeTab)
        moxUiHooks().navigation.toHomeTab();
}

// Builds the empty view for one period. The period decides the icon, the message and the button:
// while ongoing the button leads to the market tab, otherwise to the home tab. The notifier is
// used only by the ongoing button, whose callback keeps the pointer, so it must outlive the view.
QWidget *emptyView(MoxPeriod period, std::chrono::milliseconds remaining, QWidget *parent,
                   MoxPortfolioNotifier *notifier)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("moxEmptyView"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(12);
    const bool ongoing = period == MoxPeriod::ongoing;
    column->addWidget(moxIcon(ongoing ? QStringLiteral("ic_portfolio_empty.svg")
                                      : QStringLiteral("ic_portfolio_clock.svg"),
                              72, view),
                      0, Qt::AlignHCenter);
    // Any period other than before and ongoing falls through to the last key.
    const QString key = period == MoxPeriod::before ? QStringLiteral("mox_empty_before")
                        : ongoing                   ? QStringLiteral("mox_empty_ongoing")
                                                    : QStringLiteral("mox_ribbon_after");
    auto *message = moxLabel(i18n(key), 14, 600, Qt::white, view);
    message->setObjectName(QStringLiteral("moxEmptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    // Only the period before the contest has the extra line with the time left.
    if (period == MoxPeriod::before) {
        auto *left = moxLabel(i18n(QStringLiteral("mox_empty_remaining"),
                                   {{QStringLiteral("time"), moxCountdownText(remaining)}}),
                              13, 400, QColor::fromRgba(palette::contest::kPnlYellow), view);
        left->setObjectName(QStringLiteral("moxEmptyRemaining"));
        left->setAlignment(Qt::AlignCenter);
        column->addWidget(left);
    }
    if (ongoing)
        column->addWidget(new MoxButton(
                              i18n(QStringLiteral("mox_find_stocks")),
                              [notifier] { notifier->toMarketTab(); }, view),
                          0, Qt::AlignHCenter);
    else
        column->addWidget(new MoxButton(i18n(QStringLiteral("mox_to_home")), &toHome, view), 0,
                          Qt::AlignHCenter);
    return view;
}

} // namespace

MoxContestantPortfolioTab::MoxContestantPortfolioTab(MoxPortfolioNotifier &notifier,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MoxContestantPortfolioTab"));
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

void MoxContestantPortfolioTab::render()
{
    // A failed load shows why with a retry: its holdings are unknown, not none.
    const bool failed = m_notifier.loadFailed();
    // An error already on screen stays as it is when a further change still reports a failure, so
    // the retry widget is not rebuilt under the user.
    if (failed && m_failed && m_content)
        return;
    const QList<market::HoldingStock> holdings = m_notifier.holdingStocks();
    const QList<buysell::Order> &orders = m_notifier.pendingLoOrders();
    // A failure is excluded first, so lists that are empty after a failed load do not pass for an
    // empty account. One pending order without holdings is enough to leave the empty view.
    const bool empty = !failed && holdings.isEmpty() && orders.isEmpty();
    if (empty && m_empty && m_content)
        return; // the countdown keeps running
    // From here on the content is replaced, and each branch below assigns m_content anew, so the
    // retired widget is not touched again.
    if (m_content)
        retireMoxWidget(m_content);
    m_empty = empty;
    m_failed = failed;
    if (failed) {
        MoxPortfolioNotifier *notifier = &m_notifier;
        // The callback captures the notifier rather than the tab, so the reload does not depend on
        // this content, which a later render() retires.
        m_content = new ErrorRetryNormal([notifier] { launch(notifier, notifier->fetchData()); },
                                         QStringLiteral("mox_wallet_load_failed"), this);
        m_content->setObjectName(QStringLiteral("moxWalletLoadError"));
        m_column->addWidget(m_content);
        return;
    }
    if (empty) {
        MoxPortfolioNotifier *notifier = &m_notifier;
        // The countdown receives a builder instead of a finished view, so it can ask for the view
        // of another period without a change from the notifier. The parent passed on is the one
        // the countdown supplies, not this tab.
        m_content = new MoxCountdownV2(
            [notifier](MoxPeriod period, std::chrono::milliseconds remaining, QWidget *parent) {
                return emptyView(period, remaining, parent, notifier);
            },
            this);
        m_column->addWidget(m_content);
        return;
    }
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const MoxUiHooks &hooks = moxUiHooks();
    // All pending orders go into a single widget above the holdings; the block is skipped when
    // there are none.
    if (!orders.isEmpty() && hooks.cards.pendingOrders) {
        MoxPortfolioNotifier *notifier = &m_notifier;
        column->addWidget(hooks.cards.pendingOrders(
            orders,
            [](const buysell::Order &order) {
                if (moxUiHooks().navigation.openOrderDetail)
                    moxUiHooks().navigation.openOrderDetail(order.id);
            },
            [notifier](const buysell::Order &order) {
                launch(notifier, notifier->cancelLoOrder(order));
            },
            m_content));
    }
    // The captions belong to the holdings, so an account with only pending orders shows no header.
    if (!holdings.isEmpty()) {
        column->addWidget(new MoxPortfolioListHeader(m_content));
        for (const market::HoldingStock &holding : holdings) {
            if (!hooks.cards.holdingCard)
                break;
            MoxPortfolioNotifier *notifier = &m_notifier;
            // The symbol and the holding are copied into the callbacks because the list is local
            // to render() and gone by the time a card is tapped.
            column->addWidget(hooks.cards.holdingCard(
                holding,
                {.toDetail =
                     [notifier, symbol = holding.stockSymbol] {
                         launch(notifier, notifier->toStockDetailScreen(symbol));
                     },
                 .toTrading = [notifier, holding] { notifier->toTradingScreen(holding); },
                 .toIndicator =
                     [] {
                         if (moxUiHooks().navigation.openIndicator)
                             moxUiHooks().navigation.openIndicator(3);
                     }},
                m_content));
        }
    }
    m_column->addWidget(m_content);
}

// Gives the four captions equal stretch, so each takes a quarter of the row's free width; the
// first is aligned left and the other three right.
MoxPortfolioListHeader::MoxPortfolioListHeader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxPortfolioListHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    const QColor grey = QColor::fromRgba(palette::kTextGrey);
    const QStringList keys{QStringLiteral("mox_column_asset"), QStringLiteral("mox_column_cost"),
                           QStringLiteral("mox_column_market"), QStringLiteral("mox_column_pnl")};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        auto *label = moxLabel(i18n(keys[i]), 12, 500, grey, this);
        label->setAlignment(i == 0 ? Qt::AlignLeft : Qt::AlignRight);
        row->addWidget(label, 1);
    }
}

} // namespace tovra::mox
