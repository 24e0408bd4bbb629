/*
 * Draws the total-assets card from the state its notifier holds: a greeting, the total, the stock
 * value and, when there are savings, a savings row. The constructor builds the child widgets and
 * hands render() to a PortfolioRenderWhenSeen; each run of render() rewrites the texts from the
 * notifier. The eye button does not redraw the card itself: it sets the shared hide switch, and
 * the new value comes back through the notifier. The registry lookups sit in
 * portfolioTotalBalanceDependencies(), so the card can be built on other sources.
 */
#include "features/portfolio/ui/widgets/portfolio_total_balance.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/market/domain/market_use_cases.h"
#include "features/market/market_injector.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "features/portfolio/ui/portfolio_render_when_seen.h"
#include "features/portfolio/ui/widgets/portfolio_total_balance_change_notifier.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/sv_product_injector.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/figure_label.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::portfolio {

namespace {

// Translucent dark blue over the home's gradient.
const QColor kTotalBalanceCard(11, 46, 89, 150);
constexpr double kTotalBalanceRadius = 12;
constexpr int kTotalBalanceIcon = 20;

// The slash is added here, so relative starts without one: "icons/home/stock.svg" becomes
// assetsDir() followed by "/icons/home/stock.svg".
QString totalBalanceAsset(const char *relative)
{
    return assetsDir() + QLatin1Char('/') + QLatin1String(relative);
}

QLabel *totalBalanceLabel(int pixelSize, int weight, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(ctl::font(pixelSize, weight));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// The parent owns the row, and the row owns its icon and label. The label's stretch of 1 gives it
// the width left beside the 20-pixel icon and the 8-pixel gap.
QWidget *totalBalanceRowLabel(const char *icon, const QString &text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto *picture = new QSvgWidget(totalBalanceAsset(icon), row);
    picture->setFixedSize(kTotalBalanceIcon, kTotalBalanceIcon);
    line->addWidget(picture);
    QLabel *label = totalBalanceLabel(14, 400, row);
    label->setText(text);
    line->addWidget(label, 1);
    return row;
}

QString totalBalanceMoney(qint64 value)
{
    return text_helper::formatDong(value);
}

// A coroutine rather than a plain forward of call(): its frame keeps the use case alive until the
// load has finished.
QCoro::Task<saving_product::SavingProfileV2> totalBalanceSavingProfile()
{
    const std::unique_ptr<saving_product::SavingGetProfileV2UseCase> useCase =
        saving_product::svProductInjector().create<saving_product::SavingGetProfileV2UseCase>();
    co_return co_await useCase->call();
}

} // namespace

// The registry lookups run when the notifier calls an entry, not when this struct is built.
// hiddenBalance is held by reference, so the subject has to outlive the card that receives it.
PortfolioTotalBalanceDependencies
portfolioTotalBalanceDependencies(rx::BehaviorSubject<bool> &hiddenBalance,
                                  std::function<QString()> fullName)
{
    return {
        .fullName = std::move(fullName),
        .hiddenBalance = hiddenBalance,
        .livePrices =
            [] {
                return market::marketInjector().create<market::MarketLiveStocksUseCase>()->call();
            },
        .walletChanges = [] { return portfolioInjector().get<WalletChangedUseCase>().call(); },
        .savingProfile = &totalBalanceSavingProfile,
        .balance = [] { return portfolioInjector().get<GetBalanceOverviewUseCase>().call(); },
    };
}

// split() keeps empty parts, so the list has at least one entry and last() is valid even for an
// empty name. "A B C" gives "C".
QString PortfolioTotalBalance::greeting(const QString &fullName)
{
    // A name ending in a blank greets with its empty last word.
    return i18n(QStringLiteral("total_balance_greeting")) + fullName.split(QLatin1Char(' ')).last();
}

// The notifier subscribes to its streams in the initialiser list, before any label exists. It
// cannot reach render() at that point, because nothing is connected to it until the end of the
// body.
PortfolioTotalBalance::PortfolioTotalBalance(PortfolioTotalBalanceDependencies dependencies,
                                             QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<PortfolioTotalBalanceChangeNotifier>(std::move(dependencies)))
{
    setObjectName(QStringLiteral("PortfolioTotalBalance"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    m_greeting = totalBalanceLabel(14, 400, this);
    m_greeting->setObjectName(QStringLiteral("totalBalanceGreeting"));
    column->addWidget(m_greeting);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    QLabel *title = totalBalanceLabel(14, 500, this);
    title->setText(i18n(QStringLiteral("Total Assets")));
    titleRow->addWidget(title);
    m_eye = new QToolButton(this);
    m_eye->setObjectName(QStringLiteral("totalBalanceEye"));
    m_eye->setAutoRaise(true);
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setIconSize(QSize(kTotalBalanceIcon, kTotalBalanceIcon));
    // The click writes the opposite value to the shared switch and leaves the icon alone; render()
    // changes the icon once the switch has reported back.
    connect(m_eye, &QToolButton::clicked, this,
            [this] { m_notifier->updateHiddenBalance(!m_notifier->isHidden()); });
    titleRow->addWidget(m_eye);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    m_total =
        new FigureLabel(TextStyle{26, 700, 32, Qt::white}, Qt::AlignLeft | Qt::AlignVCenter, this);
    m_total->setObjectName(QStringLiteral("totalBalanceTotal"));
    column->addWidget(m_total);
    column->addSpacing(6);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(totalBalanceRowLabel("icons/home/stock.svg",
                                         i18n(QStringLiteral("total_balance_stock")), this),
                    0, 0);
    m_stock =
        new FigureLabel(TextStyle{15, 600, 20, Qt::white}, Qt::AlignRight | Qt::AlignVCenter, this);
    m_stock->setObjectName(QStringLiteral("totalBalanceStock"));
    grid->addWidget(m_stock, 0, 1);
    // Kept as a member, unlike the stock row's label, because render() shows and hides it together
    // with the amount beside it.
    m_savingsLabel = totalBalanceRowLabel("icons/home/mavo_than_ki.svg",
                                          i18n(QStringLiteral("total_balance_saving")), this);
    grid->addWidget(m_savingsLabel, 1, 0);
    m_savings =
        new FigureLabel(TextStyle{15, 600, 20, Qt::white}, Qt::AlignRight | Qt::AlignVCenter, this);
    m_savings->setObjectName(QStringLiteral("totalBalanceSavings"));
    grid->addWidget(m_savings, 1, 1);
    // The label column takes the spare width, which pushes the amounts to the right edge.
    grid->setColumnStretch(0, 1);
    column->addLayout(grid);

    // Prices move the total at every tick; under another tab or page it waits until seen.
    new PortfolioRenderWhenSeen(*this, *m_notifier, [this] { render(); });
    // Draws what the notifier already took in while it was being built, since those changes had no
    // listener. It needs every label above to exist.
    render();
}

PortfolioTotalBalance::~PortfolioTotalBalance()
{
    // Signals are cut before dispose() so that a late notification cannot run render() on a card
    // being torn down. The notifier, a member, goes before the QWidget base deletes the child
    // widgets.
    disconnect(m_notifier.get(), nullptr, nullptr, nullptr);
    m_notifier->dispose();
}

void PortfolioTotalBalance::render()
{
    const PortfolioTotalBalanceChangeNotifier &state = *m_notifier;
    const bool hidden = state.isHidden();
    const QString hiddenText = i18n(QStringLiteral("Hidden format"));
    m_greeting->setText(greeting(state.fullName()));
    // An empty optional differs from both true and false, so the first render sets an icon
    // whatever the state is.
    if (m_eyeCrossed != hidden) {
        m_eyeCrossed = hidden;
        m_eye->setIcon(QIcon(
            totalBalanceAsset(hidden ? "icons/home/ic_eye_off.svg" : "icons/home/ic_eye.svg")));
    }
    // Hiding is tested first, so a hidden card shows the mask even while the wallet is still
    // missing. "--" marks a visible total that has no wallet yet.
    if (hidden)
        m_total->setText(hiddenText);
    else if (!state.wallet())
        m_total->setText(QStringLiteral("--"));
    else
        m_total->setText(totalBalanceMoney(state.totalAsset()));
    // Without a wallet this row formats an empty NumberValue instead of taking the "--" used for
    // the total.
    if (hidden)
        m_stock->setText(hiddenText);
    else
        m_stock->setText(text_helper::formatDong(
            state.wallet() ? text_helper::NumberValue(state.wallet()->getTotalStockValue())
                           : text_helper::NumberValue()));
    const bool savings = state.showsSavings();
    m_savingsLabel->setVisible(savings);
    m_savings->setVisible(savings);
    // showsSavings() is true only with a profile held, which is what makes the dereferences below
    // valid. Flexible savings of 2,000,000 and fixed savings of 5,000,000 show as 7,000,000.
    if (savings)
        m_savings->setText(hidden ? hiddenText
                                  : totalBalanceMoney(state.savingProfile()->flexiSavingAmount() +
                                                      state.savingProfile()->fixedSavingAmount()));
}

QString PortfolioTotalBalance::greetingText() const
{
    return m_greeting->text();
}

QString PortfolioTotalBalance::totalText() const
{
    return m_total->text();
}

QString PortfolioTotalBalance::stockText() const
{
    return m_stock->text();
}

bool PortfolioTotalBalance::savingsShown() const
{
    // isHidden() reports the widget's own flag, so the answer stays true while the card sits on a
    // page that is not displayed; isVisible() would turn false there.
    return !m_savings->isHidden();
}

QString PortfolioTotalBalance::savingsText() const
{
    return m_savings->text();
}

void PortfolioTotalBalance::paintEvent(QPaintEvent *)
{
    // The brush is translucent and the corners are left unpainted, so the parent's background
    // shows through both. The child labels are painted afterwards, on top.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTotalBalanceCard);
    painter.drawRoundedRect(QRectF(rect()), kTotalBalanceRadius, kTotalBalanceRadius);
}

} // namespace tovra::portfolio
