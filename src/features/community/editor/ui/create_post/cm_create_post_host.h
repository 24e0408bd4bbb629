#pragma once

#include "features/community/editor/ui/create_post/cm_create_post_bloc.h"

namespace tovra::community {

/// The editor's host in the application: the pickers as pages and dialogs of the navigation
/// service, and the way back to the feeds.
class CmCreatePostNavigationHost final : public CmCreatePostHost
{
public:
    explicit CmCreatePostNavigationHost(NavigationServiceType &navigation);

    [[nodiscard]] NavigationServiceType &navigation() override { return m_navigation; }
    [[nodiscard]] QCoro::Task<std::optional<MediaFile>> pickGalleryImage() override;
    [[nodiscard]] QCoro::Task<std::optional<MediaFile>> pickCameraImage() override;
    [[nodiscard]] QCoro::Task<std::optional<GifMedia>> pickGif() override;
    void pickOrder(std::function<void(const buysell::Order &)> onPicked) override;
    [[nodiscard]] QCoro::Task<QList<watch_list::WatchList>> loadWatchLists() override;
    void chooseWatchList(QList<watch_list::WatchList> lists,
                         std::function<void(const watch_list::WatchList &)> onShare) override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> pickStock() override;
    void showUnderDevelopment() override;
    void openSystemSettings() override;
    void leaveToCommunityFeed() override;
    void leaveToRoom() override;

private:
    NavigationServiceType &m_navigation;
};

} // namespace tovra::community
