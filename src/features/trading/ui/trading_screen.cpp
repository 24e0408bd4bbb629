/*
 * Shows buying and selling as two pages of one stack under a bar with a Buy/Sell switch and an
 * order-type chooser. The screen creates and owns the notifier that both pages and the wallet
 * switch work on, and the notifier's change signal leads back to `render`, which redraws the bar
 * and the wallet switch. A tab tap changes the notifier's side first and the page second, because
 * the page change makes the notifier decide again whether the chooser shows.
 */
#include "features/trading/ui/trading_screen.h"

#include "core/i18n.h"
#include "features/trading/ui/components/trading_wallet_switch.h"
#include "features/trading/ui/pages/sell_page.h"
#include "features/trading/ui/trading_colors.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::trading {

namespace {

QPushButton *tabButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { border: none; border-radius: 6px; padding: 6px 18px; font-weight: 600;"
            " color: black; background: transparent; }"
            "QPushButton:checked { background: white; border: 1px solid %1; }")
            .arg(palette::css(palette::kDivider)));
    return button;
}

} // namespace

TradingScreen::TradingScreen(TradingDataSource &source, TradingNavigator &navigator,
                             TradingChangeNotifier::Opening opening, Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_openedSide(opening.side)
{
    // Stock and side are read before `opening` is moved into the notifier; afterwards its contents
    // can no longer be relied on.
    const bool openedWithStock = opening.stock.has_value();
    const bool sellFirst = opening.side == OrderBuySell::Sell;
    opening.afterEkycTrade = m_args.afterEkycTrade;
    m_notifier = std::make_unique<TradingChangeNotifier>(source, navigator, std::move(opening));
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The switch keeps its own width in the middle of the bar.
    auto *tabSlot = new QWidget;
    auto *tabSlotRow = new QHBoxLayout(tabSlot);
    tabSlotRow->setContentsMargins(0, 0, 0, 0);
    tabSlotRow->addStretch();
    auto *tabBox = new QWidget(tabSlot);
    // A rule without a selector also reaches child widgets, so the tab buttons set their own
    // background and radius.
    tabBox->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;")
                              .arg(palette::css(palette::kTabTrack)));
    auto *tabRow = new QHBoxLayout(tabBox);
    tabRow->setContentsMargins(3, 3, 3, 3);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    const QStringList titles{i18n(QStringLiteral("Buy")), i18n(QStringLiteral("Sell"))};
    for (int i = 0; i < titles.size(); ++i) {
        QPushButton *tab = tabButton(titles.at(i), tabBox);
        // The button ids double as page indexes: 0 is Buy and 1 is Sell, matching the order in
        // which the pages join the stack.
        m_tabs->addButton(tab, i);
        tabRow->addWidget(tab);
    }
    tabSlotRow->addWidget(tabBox);
    tabSlotRow->addStretch();
    auto *bar = new TovraAppBar({.onBack =
                                     [this] {
                                         if (m_args.onBack)
                                             m_args.onBack();
                                     },
                                 .titleWidget = tabSlot},
                                this);
    m_chooser = new QToolButton;
    m_chooser->setObjectName(QStringLiteral("orderTypeChooser"));
    m_chooser->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Right-to-left layout puts the arrow after the text instead of before it.
    m_chooser->setLayoutDirection(Qt::RightToLeft);
    m_chooser->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/drop_down.svg")));
    m_chooser->setAutoRaise(true);
    m_chooser->setCursor(Qt::PointingHandCursor);
    // A covered warrant ignores the tap entirely. A trade after verification still reports the tap
    // but opens no chooser. The event follows the side the screen was opened with, not the tab in
    // front.
    connect(m_chooser, &QToolButton::clicked, this, [this] {
        if (m_notifier->isCW())
            return;
        if (m_args.track)
            m_args.track(m_openedSide == OrderBuySell::Sell ? QStringLiteral("sell_type_click")
                                                            : QStringLiteral("buy_type_click"));
        if (!m_args.afterEkycTrade)
            m_notifier->toPickOrderUnit();
    });
    bar->addAction(m_chooser);
    layout->addWidget(bar);

    m_walletSwitch = new TradingWalletSwitch(*m_notifier, this);
    layout->addWidget(m_walletSwitch);
    m_pager = new QStackedWidget(this);
    m_buyPage = new BuyPage(*m_notifier, navigator,
                            {.openedWithStock = openedWithStock,
                             .afterEkycTrade = m_args.afterEkycTrade,
                             .makeStockList = m_args.makeStockList,
                             .track = m_args.track},
                            m_pager);
    m_sellPage = new SellPage(*m_notifier, navigator, m_args.afterEkycTrade, m_args.track, m_pager);
    m_pager->addWidget(m_buyPage);
    m_pager->addWidget(m_sellPage);
    layout->addWidget(m_pager, 1);

    // The first page and tab are set before the signals are connected, so opening on Sell does not
    // run the page-change handler.
    m_pager->setCurrentIndex(sellFirst ? 1 : 0);
    m_tabs->button(sellFirst ? 1 : 0)->setChecked(true);
    // `idClicked` comes from user clicks and not from `setChecked`, so `selectTab` can check the
    // button itself without being called again.
    connect(m_tabs, &QButtonGroup::idClicked, this, [this](int index) { selectTab(index); });
    connect(m_pager, &QStackedWidget::currentChanged, this, [this] {
        m_notifier->validatorUnitTypeHidden();
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
    });
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // Opening on Sell bypasses `selectTab`, so the holdings are requested here. The zero timer
    // delays that until the event loop runs, and having the notifier as context drops the call if
    // the notifier is gone by then.
    if (sellFirst)
        QTimer::singleShot(0, m_notifier.get(), [this] { m_notifier->getHoldingCompanies(); });
    render();
}

TradingScreen::TradingScreen(std::unique_ptr<TradingDataSource> source, TradingNavigator &navigator,
                             TradingChangeNotifier::Opening opening, Args args, QWidget *parent)
    : TradingScreen(*source, navigator, std::move(opening), std::move(args), parent)
{
    // Only the pointer moves; the source stays at its address, so the reference the notifier took
    // in the delegated constructor remains valid.
    m_ownedSource = std::move(source);
}

TradingScreen::~TradingScreen()
{
    // The pages read the holder while they go; they go first.
    delete m_pager;
    // The notifier is destroyed after this body, and a change it signals until then finds no
    // pager, so `render` returns at once.
    m_pager = nullptr;
}

int TradingScreen::currentTab() const
{
    return m_pager->currentIndex();
}

void TradingScreen::selectTab(int index)
{
    m_tabs->button(index)->setChecked(true);
    // Tapping the tab already in front stops here and leaves the form as typed.
    if (m_pager->currentIndex() == index)
        return;
    // The side first: the page change decides what the bar shows from it.
    m_notifier->setOrderBuySell(index == 0 ? OrderBuySell::Buy : OrderBuySell::Sell);
    // Entering Sell switches the unit to shares, which also clears the form.
    if (index == 1)
        m_notifier->setOrderUnit(OrderUnit::Shares);
    m_pager->setCurrentIndex(index);
    // One empty account is enough to load both again: with three symbols in the own account and
    // none in the contest account, each switch to Sell asks anew.
    if (index == 1 &&
        (m_notifier->ownHoldings().isEmpty() || m_notifier->contestHoldings().isEmpty()))
        m_notifier->getHoldingCompanies();
}

void TradingScreen::render()
{
    if (!m_pager)
        return;
    m_walletSwitch->setVisible(m_notifier->walletMoxEnable());
    m_walletSwitch->render();
    m_chooser->setVisible(m_notifier->showOrderUnit());
    m_chooser->setText(m_notifier->getTitleOption());
    QFont font = m_chooser->font();
    font.setPixelSize(m_notifier->isCW() ? 12 : 14);
    m_chooser->setFont(font);
    // `fromRgba` keeps the colour's alpha and `HexArgb` writes it as #AARRGGBB, a form Qt style
    // sheets accept.
    m_chooser->setStyleSheet(
        QStringLiteral("color: %1; border: none;")
            .arg(QColor::fromRgba(kAvailabilityGreyBlue).name(QColor::HexArgb)));
}

} // namespace tovra::trading
