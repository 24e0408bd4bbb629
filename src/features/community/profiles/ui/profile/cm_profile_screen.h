#pragma once

#include <QWidget>

#include <exception>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class ErrorRetryNormal;
class NavigationServiceType;
class TovraTabBar;
} // namespace tovra

namespace tovra::community {

class CmPostProfileTab;
class CmProfileProviders;
class CmStatisticsProfileTab;
class CmUserFollowButton;
struct CmProfile;

/// One community profile, the user's own or another's: header with avatar and name, the
/// profile block, and the statistics, contest and posts tabs. It shows what the app-wide
/// holders hold.
class CmProfileScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `tab` 1 asks for the contest tab.
    CmProfileScreen(QString userId, int tab, CmProfileProviders &providers,
                    NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~CmProfileScreen() override;

    [[nodiscard]] bool isMyProfile() const { return m_isMyProfile; }
    [[nodiscard]] bool showsLoading() const;
    /// The error shown when the profile could not be read; none otherwise.
    [[nodiscard]] ErrorRetryNormal *failure() const;
    [[nodiscard]] CmUserFollowButton *followButton() const { return m_followButton; }
    /// None on the own profile.
    [[nodiscard]] QWidget *optionsButton() const { return m_optionsButton; }
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QStackedWidget *tabPages() const { return m_tabPages; }
    [[nodiscard]] CmPostProfileTab *postsTab() const { return m_postsTab; }
    [[nodiscard]] CmStatisticsProfileTab *statisticsTab() const { return m_statisticsTab; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    /// The counters' taps.
    void openFollowers();
    void openFollowees();
    /// The options sheet of another user's profile.
    void openOptions();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void requestProfile();
    void render();
    void buildContent(const CmProfile &profile);
    void renderProfileBlock(const CmProfile &profile);
    void showFailure(std::exception_ptr error);
    void onScroll(int offset);
    void openFollow(int tab);
    void openEditor();

    QString m_userId;
    int m_tab;
    CmProfileProviders &m_providers;
    NavigationServiceType &m_navigation;
    bool m_isMyProfile = false;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_failure = nullptr;
    QWidget *m_band = nullptr;
    QLabel *m_bandName = nullptr;
    QWidget *m_avatar = nullptr;
    QWidget *m_optionsButton = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_profileBlock = nullptr;
    QWidget *m_block = nullptr;
    CmUserFollowButton *m_followButton = nullptr;
    TovraTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabPages = nullptr;
    CmStatisticsProfileTab *m_statisticsTab = nullptr;
    CmPostProfileTab *m_postsTab = nullptr;
    QWidget *m_lock = nullptr;
    QString m_shownId;
};

} // namespace tovra::community
