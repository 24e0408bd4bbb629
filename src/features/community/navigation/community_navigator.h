#pragma once

#include "core/registry/per_request.h"

#include <QString>

#include <functional>

namespace tovra {
class NavigationServiceType;
}
namespace tovra::watch_list {
struct WatchList;
}

namespace tovra::community {

/// Opens the community's screens and sheets; profiles and rooms pass the entry gate first.
class CommunityNavigator
{
public:
    virtual ~CommunityNavigator() = default;

    virtual void toProfileScreen(const QString &userId, int tab = 0) = 0;
    virtual void showConfirmPolicyDialog(std::function<void()> onDone) = 0;
    /// Pops to the root, shows the community tab, and after 200 ms asks the feed for its
    /// contest leaderboard tab.
    virtual void toCommunityTab() = 0;
    virtual void toPostDetailScreen(const QString &postId) = 0;
    /// The detail of a post shown on its author's profile, whose author row leads nowhere.
    virtual void toProfilePostDetailScreen(const QString &postId) { toPostDetailScreen(postId); }
    virtual void toRoomOverviewScreen(const QString &roomId) = 0;
    /// The community standards page, then "action_tap_cm_policy_link".
    virtual void toPolicy() = 0;
    virtual void toCopyFeedWatchListFlow(bool notAuthor, const watch_list::WatchList &list,
                                         const QString &postId) = 0;
    /// The dialog of a feature not ready yet; its button pops it.
    virtual void showUnderDevelopmentDialog() = 0;
};

PerRequest registryKind(const CommunityNavigator *);

class CommunityNavigatorImpl final : public CommunityNavigator
{
public:
    explicit CommunityNavigatorImpl(NavigationServiceType &navigation);

    void toProfileScreen(const QString &userId, int tab = 0) override;
    void showConfirmPolicyDialog(std::function<void()> onDone) override;
    void toCommunityTab() override;
    void toPostDetailScreen(const QString &postId) override;
    void toProfilePostDetailScreen(const QString &postId) override;
    void toRoomOverviewScreen(const QString &roomId) override;
    void toPolicy() override;
    void toCopyFeedWatchListFlow(bool notAuthor, const watch_list::WatchList &list,
                                 const QString &postId) override;
    void showUnderDevelopmentDialog() override;

    /// The address of the community standards page.
    [[nodiscard]] static QString policyUrl();

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::community
