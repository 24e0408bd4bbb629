/*
 * Shows the user's holdings and pending limit orders for one asset kind at a time, and holds the
 * picker that chooses between total and daily gain or loss. The page's data is read from the
 * notifier. render collects the orders and symbols the chosen page needs and compares them with
 * what the current page was built from: when equal, updateFigures refreshes the existing items,
 * otherwise the page is deleted and buildPage makes a new one. Taps on orders and holdings go to
 * the notifier or its navigator, and the picker reports each choice through a callback.
 */
#include "features/portfolio/ui/portfolio_investing_page.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/portfolio/domain/portfolio_sector_grouping.h"
#include "features/portfolio/navigation/portfolio_navigator.h"
#include "features/portfolio/ui/portfolio_change_notifier.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/portfolio_stock_distribution.h"
#include "features/portfolio/ui/portfolio_ui_parts.h"
#include "features/portfolio/ui/widgets/portfolio_stock_item.h"
#include "features/portfolio/ui/widgets/portfolio_user_order_lo.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/apply_style_sheet.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// Indexed by the value of AssetsType, which render casts from the page number. The order here, the
// chip titles in the constructor and the enum must therefore agree, or a chip would show another
// kind's holdings.
constexpr StockFilterType kPageKinds[3] = {StockFilterType::normal, StockFilterType::cw,
                                           StockFilterType::etf};

QString chipStyle(bool on)
{
    return on ? QStringLiteral("QPushButton { background: %1; color: white; font-weight: bold;"
                               " border-radius: 14px; padding: 4px 14px; }")
                    .arg(palette::css(palette::kNavy))
              : QStringLiteral("QPushButton { background: white; color: %1;"
                               " border-radius: 14px; padding: 4px 14px; }")
                    .arg(palette::css(palette::kGrey77));
}

QString gainLossModeText(GainLossType type)
{
    return i18n(type == GainLossType::total ? QStringLiteral("portfolio_mode_total")
                                            : QStringLiteral("portfolio_mode_daily")) +
           QStringLiteral(" ▾");
}

QString optionStyle(bool on)
{
    return on ? QStringLiteral("QPushButton { background: %2; border: 1px solid %1;"
                               " border-radius: 8px; padding: 10px; }")
                    .arg(ThemeModel::current().primaryColor.name(),
                         palette::css(palette::kSelectedFill))
              : QStringLiteral("QPushButton { background: white; border: 1px solid %1;"
                               " border-radius: 8px; padding: 10px; }")
                    .arg(palette::css(palette::kGreyDD));
}

} // namespace

PortfolioInvestingPage::PortfolioInvestingPage(PortfolioChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto *chips = new QHBoxLayout;
    const QString keys[3] = {QStringLiteral("stock"), QStringLiteral("covered_warrant"),
                             QStringLiteral("etf")};
    for (int i = 0; i < 3; ++i) {
        auto *chip = new QPushButton(i18n(keys[i]), this);
        connect(chip, &QPushButton::clicked, this, [this, i] { selectPage(i); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    column->addLayout(chips);
    m_pageHolder = new QVBoxLayout;
    column->addLayout(m_pageHolder);
    column->addStretch();
    new PortfolioRenderWhenSeen(*this, m_notifier, [this] { render(); });
    render();
}

// Values out of range are clamped, so 5 selects the last page. Choosing the page already shown
// keeps it and only refreshes its figures, as long as its rows are unchanged.
void PortfolioInvestingPage::selectPage(int index)
{
    m_selected = qBound(0, index, 2);
    render();
}

void PortfolioInvestingPage::render()
{
    for (int i = 0; i < m_chips.size(); ++i)
        applyStyleSheet(*m_chips[i], chipStyle(i == m_selected));
    // The rows include the kind, because two pages without orders or holdings would otherwise
    // compare equal and the empty text of the previous kind would stay. A changed price leaves the
    // rows equal; a newly held symbol or a different sequence of symbols does not.
    PageRows rows = pageRows(AssetsType(m_selected));
    // A price tick keeps the rows, and with them what the user opened.
    if (m_page != nullptr && m_pageRows == rows) {
        updateFigures();
        return;
    }
    // Deleting the page also destroys its child items and mode button, so the pointers to them are
    // dropped before buildPage sets them again. For an empty page m_mode stays null.
    delete m_page;
    m_items.clear();
    m_mode = nullptr;
    m_page = buildPage(rows);
    // Moved only after buildPage has read the rows.
    m_pageRows = std::move(rows);
    m_pageHolder->addWidget(m_page);
}

// Without a wallet the list is empty, which leads to the empty page unless orders are pending. The
// wallet's sequence is kept, and updateFigures relies on it to match items by position.
QList<market::HoldingStock> PortfolioInvestingPage::holdingsOf(AssetsType kind) const
{
    QList<market::HoldingStock> holdings;
    if (const auto &wallet = m_notifier.wallet())
        for (const auto &holding : wallet->portfolio.holdings)
            if (holdingIsOfKind(holding, kPageKinds[int(kind)]))
                holdings.append(holding);
    return holdings;
}

PortfolioInvestingPage::PageRows PortfolioInvestingPage::pageRows(AssetsType kind) const
{
    PageRows rows{.kind = kind};
    for (const auto &order : m_notifier.pendingLoOrders())
        if (pendingOrderPage(order) == kind)
            rows.orders.append(order);
    for (const auto &holding : holdingsOf(kind))
        rows.holdings.append(holding.stockSymbol);
    return rows;
}

void PortfolioInvestingPage::updateFigures()
{
    if (m_mode != nullptr)
        m_mode->setText(gainLossModeText(m_notifier.gainLossType()));
    const QList<market::HoldingStock> holdings = holdingsOf(m_pageRows->kind);
    // Items and holdings are paired by index. That holds because render gets here only when the
    // symbols and their sequence equal those the items were built from: with symbols A, B, C, item
    // 1 still stands for B. On an empty page there are no items, so the loop does not run.
    for (int i = 0; i < m_items.size() && i < holdings.size(); ++i)
        m_items[i]->setFigures(holdings[i], m_notifier.isHidden(), m_notifier.gainLossType());
}

QWidget *PortfolioInvestingPage::buildPage(const PageRows &rows)
{
    const ThemeData &theme = ThemeModel::current();
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);

    const AssetsType kind = rows.kind;
    const QList<PortfolioPendingOrder> &orders = rows.orders;
    const QList<market::HoldingStock> holdings = holdingsOf(kind);

    // The lambdas below capture the navigator object itself through this reference, not a local
    // copy, so they stay valid after buildPage returns for as long as the navigator lives.
    PortfolioNavigator &navigator = m_notifier.navigator();
    if (orders.isEmpty() && holdings.isEmpty()) {
        auto *image = new QLabel(page);
        image->setPixmap(
            QIcon(assetsDir() + QStringLiteral("/portfolio/portfolio_empty.svg")).pixmap(120, 120));
        image->setAlignment(Qt::AlignCenter);
        column->addWidget(image);
        auto *text = portfolioLabel(emptyHoldingsText(kPageKinds[int(kind)]), theme.bodyMedium,
                                    theme.unselectedWidgetColor, page);
        text->setAlignment(Qt::AlignCenter);
        text->setObjectName(QStringLiteral("investingEmpty"));
        column->addWidget(text);
        const QString word =
            i18n(kind == AssetsType::stock ? QStringLiteral("portfolio_kind_word_stock")
                 : kind == AssetsType::cw  ? QStringLiteral("portfolio_kind_word_cw")
                                           : QStringLiteral("portfolio_kind_word_etf"));
        column->addWidget(new RoundedTovraButton(
            {.title =
                 i18n(QStringLiteral("portfolio_find_to_buy"), {{QStringLiteral("kind"), word}}),
             .onPressed =
                 [&navigator, kind] {
                     if (kind == AssetsType::stock)
                         navigator.toMarketTab();
                     else
                         navigator.toGroupDetail(kind == AssetsType::cw
                                                     ? QStringLiteral("covered_warrants")
                                                     : QStringLiteral("etf"));
                 }},
            page));
        return page;
    }
    // Pending orders alone are enough to avoid the empty page: the order widget is then followed
    // by the header with no items beneath it.
    if (!orders.isEmpty())
        column->addWidget(new PoftfoliUserOrderLO(
            orders,
            [&navigator](const PortfolioPendingOrder &order) { navigator.toOrderDetail(order.id); },
            [this](const PortfolioPendingOrder &order) {
                // launch gets this rather than the inner page, which a later render may delete.
                // cancelLoOrder takes the order by value, so the coroutine does not depend on the
                // reference handed to this callback.
                launch(this, m_notifier.cancelLoOrder(order));
            },
            page));

    auto *header = new QHBoxLayout;
    const QColor grey = theme.unselectedWidgetColor;
    header->addWidget(
        portfolioLabel(i18n(QStringLiteral("portfolio_asset")), theme.bodySmall, grey, page), 2);
    header->addWidget(
        portfolioLabel(i18n(QStringLiteral("portfolio_avg_cost")), theme.bodySmall, grey, page), 2);
    header->addWidget(
        portfolioLabel(i18n(QStringLiteral("portfolio_market")), theme.bodySmall, grey, page), 2);
    auto *mode = new QPushButton(gainLossModeText(m_notifier.gainLossType()), page);
    m_mode = mode;
    mode->setFlat(true);
    mode->setObjectName(QStringLiteral("gainLossMode"));
    connect(mode, &QPushButton::clicked, this, [this] {
        // The sheet starts with no parent and an empty callback, and is handed straight to the
        // notifier. A callback can still be attached through setOnChanged, and pick tolerates its
        // absence.
        auto *sheet = new GainLossTypeSelection(m_notifier.gainLossType(), {});
        launch(this, m_notifier.showGainLossPicker(sheet));
    });
    header->addWidget(mode, 2);
    column->addLayout(header);

    for (const auto &holding : holdings) {
        auto *item = new PortfolioStockItem(
            {.holding = holding,
             .isHidden = m_notifier.isHidden(),
             .gainLossType = m_notifier.gainLossType(),
             .onTap =
                 [this](const market::HoldingStock &tapped) {
                     launch(this, m_notifier.toStockDetail(tapped.stockSymbol));
                 },
             .onTrade =
                 [this](const market::HoldingStock &tapped) { m_notifier.toTrading(tapped); },
             .onInfo = [&navigator] { navigator.toIndicator(3); }},
            page);
        m_items.append(item);
        column->addWidget(item);
    }
    return page;
}

GainLossTypeSelection::GainLossTypeSelection(GainLossType initial,
                                             std::function<void(GainLossType)> onChanged,
                                             QWidget *parent)
    : QWidget(parent), m_type(initial), m_onChanged(std::move(onChanged))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("portfolio_mode_title")),
                                            std::nullopt, nullptr, true, this));
    auto *options = new QVBoxLayout;
    options->setContentsMargins(16, 8, 16, 0);
    m_total = new QPushButton(i18n(QStringLiteral("portfolio_mode_total_option")), this);
    m_daily = new QPushButton(i18n(QStringLiteral("portfolio_mode_daily_option")), this);
    // Runs on each click, also for the mode already chosen. The new type is stored before the
    // callback, so the picker's state is current when the callback runs. render comes last and
    // touches the buttons, so the callback must not destroy this widget directly.
    const auto pick = [this](GainLossType type) {
        m_type = type;
        if (m_onChanged)
            m_onChanged(type);
        render();
    };
    connect(m_total, &QPushButton::clicked, this, [pick] { pick(GainLossType::total); });
    connect(m_daily, &QPushButton::clicked, this, [pick] { pick(GainLossType::daily); });
    options->addWidget(m_total);
    options->addWidget(m_daily);
    column->addLayout(options);
    // Marks the initial mode without calling the callback, which runs only for clicks.
    render();
}

// Replaces the earlier callback. An empty one is allowed: later clicks then change only the
// picker's own mark.
void GainLossTypeSelection::setOnChanged(std::function<void(GainLossType)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void GainLossTypeSelection::render()
{
    m_total->setStyleSheet(optionStyle(m_type == GainLossType::total));
    m_daily->setStyleSheet(optionStyle(m_type == GainLossType::daily));
}

} // namespace tovra::portfolio
