#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace tovra {
class ScrollPage;
class TovraAppBar;
} // namespace tovra

namespace tovra::mox {

class MoxLeaderboardBloc;
class MoxNavigator;

/// "/mox_overview": the banner and countdown, rules, terms, prizes and the leaderboard preview,
/// over a bottom action to register, or to see the results after the end.
class MoxOverviewScreen final : public QWidget
{
    Q_OBJECT

public:
    enum class BottomAction : quint8 { none, register_, results };

    MoxOverviewScreen(MoxLeaderboardBloc &leaderboard, std::unique_ptr<MoxNavigator> navigator,
                      QWidget *parent = nullptr);
    ~MoxOverviewScreen() override;

    [[nodiscard]] BottomAction bottomAction() const { return m_action; }
    [[nodiscard]] QWidget *bottomButton() const { return m_bottom; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    /// The bottom button's tap.
    void onBottomAction();
    /// The verification gate, then the registration.
    void handleMoxRegister();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QWidget *banner();
    void onScroll(int offset);

    std::unique_ptr<MoxNavigator> m_navigator;
    BottomAction m_action = BottomAction::none;
    ScrollPage *m_scroll = nullptr;
    TovraAppBar *m_appBar = nullptr;
    QWidget *m_bottom = nullptr;
    int m_bannerHeight = 0;
};

} // namespace tovra::mox
