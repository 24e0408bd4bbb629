#pragma once

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QLabel;
class QStackedWidget;

namespace tovra {
class RefreshController;
class ScrollPage;
class SmartRefresher;
class TovraTabBar;
} // namespace tovra

namespace tovra::mox {

class MoxContestantAppBar;
class MoxContestantAssetView;
class MoxContestantHistoryTab;
class MoxContestantPortfolioTab;
class MoxLeaderboardBloc;
class MoxLeaderboardContestant;
class MoxNavigator;
class MoxOrderHistoryCubit;
class MoxPortfolioNotifier;
class MoxWhiteCard;

/// The registered contestant's page of "/mox_contestant": name and fans, the ribbon, own profit
/// and loss and rank, the board's excerpt, the contest assets with transfer and trade, and the
/// holdings and history tabs. It owns no data: all comes from the contest's holders.
class MoxContestantScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Holders
    {
        MoxPortfolioNotifier &portfolio;
        MoxLeaderboardBloc &leaderboard;
        MoxOrderHistoryCubit &history;
    };

    MoxContestantScreen(Holders holders, std::unique_ptr<MoxNavigator> navigator,
                        QWidget *parent = nullptr);
    ~MoxContestantScreen() override;

    [[nodiscard]] MoxContestantAppBar *appBar() const { return m_appBar; }
    [[nodiscard]] MoxContestantAssetView *assetView() const { return m_assets; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    [[nodiscard]] QLabel *pnlValue() const { return m_pnl; }
    [[nodiscard]] QLabel *rankValue() const { return m_rank; }
    [[nodiscard]] MoxWhiteCard *numberCard() const { return m_numberCard; }
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QWidget *transferButton() const { return m_transfer; }
    [[nodiscard]] QWidget *tradeButton() const { return m_trade; }
    /// The pull-to-refresh: the board silently, then the current tab's holder.
    [[nodiscard]] QCoro::Task<> onRefresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QWidget *header();
    [[nodiscard]] QWidget *numberCard();
    [[nodiscard]] QWidget *actionBar();
    void renderNumbers();
    void onTab(int index);
    [[nodiscard]] QCoro::Task<> onLoadMore();

    Holders m_holders;
    std::unique_ptr<MoxNavigator> m_navigator;
    ScrollPage *m_scroll = nullptr;
    RefreshController *m_refresh = nullptr;
    SmartRefresher *m_refresher = nullptr;
    MoxContestantAppBar *m_appBar = nullptr;
    MoxWhiteCard *m_numberCard = nullptr;
    QLabel *m_pnl = nullptr;
    QLabel *m_rank = nullptr;
    MoxContestantAssetView *m_assets = nullptr;
    QWidget *m_transfer = nullptr;
    QWidget *m_trade = nullptr;
    TovraTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    MoxContestantPortfolioTab *m_portfolioTab = nullptr;
    MoxContestantHistoryTab *m_historyTab = nullptr;
};

} // namespace tovra::mox
