#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollBar;

namespace tovra::mox {

class MoxLeaderboardBloc;
class MoxPortfolioNotifier;

/// The contestant screen's floating bar: back, the total and own profit and loss once the page
/// is scrolled past 100, and the menu. Dark blue while scrolled, transparent otherwise.
class MoxContestantAppBar final : public QWidget
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void()> back;
        std::function<void()> rules;
        std::function<void()> stop;
    };

    MoxContestantAppBar(MoxPortfolioNotifier &portfolio, MoxLeaderboardBloc &leaderboard,
                        Actions actions, QWidget *parent = nullptr);

    [[nodiscard]] bool isScrolled() const { return m_scrolled; }
    /// Follows the page's scroll offset.
    void onScroll(int offset);
    [[nodiscard]] QWidget *summary() const { return m_summary; }
    /// The summary's profit-and-loss arrow: +1 up, -1 down, 0 none; also 0 without a value.
    [[nodiscard]] int summaryArrow() const { return m_arrow; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle(bool scrolled);
    void renderSummary();

    MoxPortfolioNotifier &m_portfolio;
    MoxLeaderboardBloc &m_leaderboard;
    Actions m_actions;
    QWidget *m_summary = nullptr;
    QHBoxLayout *m_summaryRow = nullptr;
    bool m_scrolled = false;
    int m_arrow = 0;
};

} // namespace tovra::mox
