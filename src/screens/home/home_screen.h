#pragma once

#include "screens/home/home_grid_buttons.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace tovra {
class CarouselSliderWidget;
class ScrollController;
class ScrollPage;
} // namespace tovra
namespace tovra::account {
struct UserInfoV2;
}
namespace tovra::ekyc {
struct Campaign;
}

namespace tovra::screens {

class HomeBloc;
class HomeFirstTimeUser;
class HomeHeader;
class MainTabBarViewModel;
struct HomeCampaignsCasouselState;
struct HomeFirstTimeUserState;

/// The first tab: header, first-time card or total assets, shortcuts, campaigns and watch lists
/// over the blue gradient, with pull to refresh; a skeleton until the holder has loaded. The
/// page owns its holder and stays alive across tab switches.
class HomeScreen final : public QWidget
{
    Q_OBJECT

public:
    using Block = std::function<QWidget *(QWidget *parent)>;

    struct Args
    {
        /// Called once the Smart OTP service has been started.
        std::function<std::unique_ptr<HomeBloc>()> createBloc;
        /// The tab bar's: a tap of the selected home tab scrolls the page to the top.
        ScrollController *scrollController = nullptr;
        MainTabBarViewModel *viewModel = nullptr;
        std::function<void()> openSearch;
        /// Built inside the page, so that it finds the tab bar's holders above it.
        Block bell;
        Block totalAssets;
        Block totalAssetsSkeleton;
        HomeGridButtons::Args grid;
        Block watchList;
        /// The contest's band over the top two thirds of the gradient, behind the content: still
        /// art, drawn into the page's background once per size.
        Block contestBackground;
    };

    explicit HomeScreen(Args args, QWidget *parent = nullptr);
    ~HomeScreen() override;

    [[nodiscard]] HomeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] ScrollPage *scrollPage() const { return m_scroll; }
    [[nodiscard]] bool isContentShown() const;
    [[nodiscard]] QWidget *skeleton() const { return m_skeleton; }
    [[nodiscard]] HomeHeader *header() const { return m_header; }
    [[nodiscard]] HomeFirstTimeUser *firstTimeUser() const { return m_firstTimeUser; }
    [[nodiscard]] QWidget *totalAssets() const { return m_totalAssets; }
    [[nodiscard]] HomeGridButtons *gridButtons() const { return m_grid; }
    /// The carousel slot's content: the skeleton, the carousel or nothing (null).
    [[nodiscard]] QWidget *campaignBlock() const { return m_campaignBlock; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void render();
    /// Shown in the window, on top of every page and at rest among the tabs.
    [[nodiscard]] bool isSeen() const;
    /// The invitation to learn, asked for by the holder, once the person sees the home.
    void inviteToLearnWhenSeen();
    void setFinished(bool finished);
    void showHeader();
    void showStep(const HomeFirstTimeUserState &state);
    void showCampaigns(const HomeCampaignsCasouselState &state);
    void replace(QVBoxLayout *slot, QWidget *&current, QWidget *next);
    void onCampaignTapped(int index);

    Args m_args;
    HomeBloc *m_bloc = nullptr;
    ScrollPage *m_scroll = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QWidget *m_skeleton = nullptr;
    QVBoxLayout *m_headerSlot = nullptr;
    QVBoxLayout *m_stepSlot = nullptr;
    QVBoxLayout *m_campaignSlot = nullptr;
    HomeHeader *m_header = nullptr;
    HomeFirstTimeUser *m_firstTimeUser = nullptr;
    QWidget *m_totalAssets = nullptr;
    QWidget *m_stepBlock = nullptr;
    HomeGridButtons *m_grid = nullptr;
    QWidget *m_campaignBlock = nullptr;
    QWidget *m_contestBackground = nullptr;
    CarouselSliderWidget *m_carousel = nullptr;
    QList<ekyc::Campaign> m_campaigns;
    bool m_inviteToLearn = false;
    /// The upper two thirds: the gradient with the contest's picture over it.
    QPixmap m_upper;
    QPixmap m_footer;
    QColor m_footerScaffold;
};

} // namespace tovra::screens
