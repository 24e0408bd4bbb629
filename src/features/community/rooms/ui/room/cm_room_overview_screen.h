#pragma once

#include "core/clock.h"
#include "features/community/data/cm_room.h"

#include <QWidget>

#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tovra {
class NavigationServiceType;
class RefreshController;
class SmartRefresher;
} // namespace tovra

namespace tovra::community {

class CmMemberBloc;
class CmRoomProviders;
class CmRequestBloc;
class CmRoomBloc;
class CmRoomMembersTab;
class CmRoomOwnerTab;
class CmRoomPostBloc;
class CmRoomPostsTab;
class CmRoomRepository;
class CmUserStatusTypeButton;

/// Opens a room by id: fetches it, hands it to the room lists, then shows its overview.
class CmRoomOverviewScreenNoData final : public QWidget
{
    Q_OBJECT

public:
    CmRoomOverviewScreenNoData(QString roomId, CmRoomProviders &providers,
                               NavigationServiceType &navigation, QWidget *parent = nullptr);

    /// The overview once the room has arrived.
    [[nodiscard]] class CmRoomOverviewScreen *overview() const { return m_overview; }
    /// The route name the post editor returns to.
    static constexpr const char *kRouteName = "/room_overview";

private:
    void load();

    QString m_roomId;
    CmRoomProviders &m_providers;
    NavigationServiceType &m_navigation;
    QWidget *m_shown = nullptr;
    CmRoomOverviewScreen *m_overview = nullptr;
};

/// One room: banner and avatar, name and counts, the membership button and the introduction,
/// posts and members tabs. Members land on the posts, others on the introduction.
class CmRoomOverviewScreen final : public QWidget
{
    Q_OBJECT

public:
    CmRoomOverviewScreen(CmRoom room, CmRoomProviders &providers, NavigationServiceType &navigation,
                         QWidget *parent = nullptr);
    ~CmRoomOverviewScreen() override;

    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    void selectTab(int index);
    /// The pull-to-refresh's reloads.
    void refresh();
    [[nodiscard]] CmRoomBloc &roomBloc() const { return *m_roomBloc; }
    [[nodiscard]] CmRoomPostBloc &postBloc() const { return *m_postBloc; }
    [[nodiscard]] CmMemberBloc &memberBloc() const { return *m_memberBloc; }
    /// Only for a room opened as owner.
    [[nodiscard]] CmRequestBloc *requestBloc() const { return m_requestBloc.get(); }
    [[nodiscard]] CmUserStatusTypeButton *statusButton() const { return m_statusButton; }
    [[nodiscard]] CmRoomPostsTab *postsTab() const { return m_postsTab; }
    [[nodiscard]] CmRoomMembersTab *membersTab() const { return m_membersTab; }
    [[nodiscard]] QWidget *createPostButton() const { return m_fab; }
    [[nodiscard]] QWidget *editButton() const { return m_edit; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    /// The share sheet of the top bar.
    void openShare();
    void openEditor();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPage();
    [[nodiscard]] QWidget *buildHeader(QWidget *parent);
    [[nodiscard]] QWidget *buildBasics(QWidget *parent);
    [[nodiscard]] QWidget *buildTabBar(QWidget *parent);
    void renderBasics();
    void renderTabBar();
    void placeOverlays();
    void onScrolled(int offset);
    void onNewRoomPost(const QVariant &payload);
    void scrollToTop();

    const CmRoom m_opened;
    const bool m_openedAsOwner;
    CmRoomProviders &m_providers;
    NavigationServiceType &m_navigation;
    std::shared_ptr<CmRoomRepository> m_repository;
    std::unique_ptr<CmRoomBloc> m_roomBloc;
    std::unique_ptr<CmMemberBloc> m_memberBloc;
    std::unique_ptr<CmRoomPostBloc> m_postBloc;
    std::unique_ptr<CmRequestBloc> m_requestBloc;
    int m_tabIndex = 0;
    QScrollArea *m_scroll = nullptr;
    RefreshController *m_refresh = nullptr;
    TimerHandle m_refreshEnd;
    SmartRefresher *m_refresher = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_topBar = nullptr;
    QWidget *m_back = nullptr;
    QWidget *m_share = nullptr;
    QWidget *m_edit = nullptr;
    QWidget *m_fab = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_topName = nullptr;
    QWidget *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    CmUserStatusTypeButton *m_statusButton = nullptr;
    CmRoomOwnerTab *m_ownerTab = nullptr;
    CmRoomPostsTab *m_postsTab = nullptr;
    CmRoomMembersTab *m_membersTab = nullptr;
};

} // namespace tovra::community
