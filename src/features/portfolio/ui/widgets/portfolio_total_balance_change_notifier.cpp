/*
 * Holds the card's state and tells its listeners when it changes. Three inputs feed it: the hide
 * switch, the wallet stream combined with live prices, and the savings profile, loaded at
 * construction and again on a notification. A home refresh also reloads the cash amounts into the
 * wallet already held. dispose() ends the notification subscriptions and may run more than once.
 */
#include "features/portfolio/ui/widgets/portfolio_total_balance_change_notifier.h"

#include "core/launch.h"
#include "core/notification_center.h"
#include "features/portfolio/domain/portfolio_figures.h"

#include <QPointer>

namespace tovra::portfolio {

namespace {

// dispose() unsubscribes by these same names, so a subscription added under another name needs its
// own line there.
const QString kSavingDidChangeProfile = QStringLiteral("savingDidChangeProfile");
const QString kDidRefreshHomePage = QStringLiteral("didRefreshHomePage");

struct TotalBalancePair
{
    market::Wallet wallet;
    market::LivePrices prices;
};

} // namespace

PortfolioTotalBalanceChangeNotifier::PortfolioTotalBalanceChangeNotifier(
    PortfolioTotalBalanceDependencies dependencies, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(dependencies))
{
    // m_isHidden starts true, so a first value of true notifies nobody, while false does.
    listenStream(m_deps.hiddenBalance.stream().listen([this](const bool &hidden) {
        if (hidden == m_isHidden)
            return;
        m_isHidden = hidden;
        notifyListeners();
    }));
    // Nothing shows until both the wallet and the price map have spoken.
    auto pairs =
        rx::combineLatest(m_deps.walletChanges(), m_deps.livePrices(),
                          [](const market::Wallet &wallet, const market::LivePrices &prices) {
                              return TotalBalancePair{wallet, prices};
                          });
    listenStream(pairs.listen([this](const TotalBalancePair &pair) {
        // A price tick keeps the wallet held, with the amounts a balance reload put in it.
        const bool published = !m_publishedWallet || !(pair.wallet == *m_publishedWallet);
        // Kept apart from m_wallet, which is changed by prices and reloads and would therefore
        // differ from the published wallet on later ticks.
        m_publishedWallet = pair.wallet;
        // combineLatest repeats the last wallet with each new price map. If wallet A comes again,
        // m_wallet keeps its reloaded amounts; a different wallet B replaces it, amounts included.
        if (published || !m_wallet)
            m_wallet = pair.wallet;
        m_liveStocks = pair.prices;
        // The wallet is already stored here, so the next notification from another source shows it
        // even though this one is skipped.
        if (!m_liveStocks || m_liveStocks->isEmpty())
            return;
        m_wallet->mappingToMarketPrice(m_liveStocks.get());
        notifyListeners();
    }));
    loadSavingProfile();
    NotificationCenter::subscribe(kSavingDidChangeProfile, this,
                                  [self = QPointer(this)](const QVariant &) {
                                      if (self)
                                          self->loadSavingProfile();
                                  });
    NotificationCenter::subscribe(kDidRefreshHomePage, this,
                                  [self = QPointer(this)](const QVariant &) {
                                      if (self)
                                          launch(self, self->reloadBalance());
                                  });
}

PortfolioTotalBalanceChangeNotifier::~PortfolioTotalBalanceChangeNotifier()
{
    // The card has usually disposed of the notifier by now; the guard in dispose() makes this
    // second call do nothing.
    dispose();
}

QString PortfolioTotalBalanceChangeNotifier::fullName() const
{
    return m_deps.fullName ? m_deps.fullName() : QString();
}

qint64 PortfolioTotalBalanceChangeNotifier::totalAsset() const
{
    return portfolioTotalAsset(m_wallet, m_savingProfile);
}

bool PortfolioTotalBalanceChangeNotifier::showsSavings() const
{
    return m_savingProfile && !m_savingProfile->isUnRegister();
}

void PortfolioTotalBalanceChangeNotifier::updateHiddenBalance(bool value)
{
    // m_isHidden is left to the stream listener, so that the switch stays the one source of the
    // value.
    m_deps.hiddenBalance.add(value);
}

void PortfolioTotalBalanceChangeNotifier::loadSavingProfile()
{
    // A failed load keeps the profile held before; the base records the error.
    runFuture<saving_product::SavingProfileV2>(m_deps.savingProfile(),
                                               [this](saving_product::SavingProfileV2 profile) {
                                                   m_savingProfile = std::move(profile);
                                                   notifyListeners();
                                               });
}

QCoro::Task<> PortfolioTotalBalanceChangeNotifier::reloadBalance()
{
    const QPointer<PortfolioTotalBalanceChangeNotifier> self(this);
    auto loading = m_deps.balance();
    const BaseResponse<BalanceOverview> answer = co_await std::move(loading);
    // The notifier may have gone during the wait, so self is tested before any member is touched.
    // With no wallet held there is nothing to write the amounts into, and they are dropped.
    if (!self || isDisposed() || !answer.data() || !m_wallet)
        co_return;
    // In place and without a rebuild: the amounts show at the next one.
    const BalanceOverview &balance = *answer.data();
    m_wallet->amount = balance.amount.value_or(0);
    m_wallet->blockAmount = balance.blockAmount.value_or(0);
    // Needs the two amounts set just above. 5,000,000 less 1,500,000 blocked gives 3,500,000; with
    // 6,000,000 blocked the result is 0, not a negative sum.
    m_wallet->buyingPower = std::max<qint64>(0, m_wallet->amount - m_wallet->blockAmount);
    m_wallet->pendingAmount = balance.pendingAmount.value_or(0);
}

void PortfolioTotalBalanceChangeNotifier::dispose()
{
    if (isDisposed())
        return;
    NotificationCenter::unsubscribe(kSavingDidChangeProfile, this);
    NotificationCenter::unsubscribe(kDidRefreshHomePage, this);
    CoreChangeNotifier::dispose();
}

} // namespace tovra::portfolio
