#pragma once

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class RefreshController;
class TovraTabBar;
} // namespace tovra

namespace tovra::community {

class CmUserFollowCubit;
struct CmUser;

enum class FollowTabType : quint8 { follower, following };

/// One account in the follow page's lists: avatar, name and handle.
class CmUserFollowCard final : public QWidget
{
    Q_OBJECT

public:
    explicit CmUserFollowCard(const CmUser &user, QWidget *parent = nullptr);
};

/// One list of the follow page; pulling up at the end asks for the next page while one may
/// exist.
class CmFollowListTab final : public QWidget
{
    Q_OBJECT

public:
    CmFollowListTab(FollowTabType type, QString id, bool isPage, CmUserFollowCubit &cubit,
                    QWidget *parent = nullptr);

    [[nodiscard]] int shownCount() const;
    /// Whether pulling up is offered.
    [[nodiscard]] bool offersMore() const;
    void loadMore();

private:
    void render();

    FollowTabType m_type;
    QString m_id;
    bool m_isPage;
    CmUserFollowCubit &m_cubit;
    RefreshController *m_refresh = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_list = nullptr;
    int m_shown = -1;
};

/// The followers and followees of an account, on two tabs switched by the tab bar only.
class CmFollowScreen final : public QWidget
{
    Q_OBJECT

public:
    CmFollowScreen(QString id, QString title, FollowTabType tab, bool isPage,
                   CmUserFollowCubit &cubit, NavigationServiceType &navigation,
                   QWidget *parent = nullptr);

    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] CmFollowListTab *tab(FollowTabType type) const;

private:
    TovraTabBar *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
};

} // namespace tovra::community
