/*
 * Carries out the editor's requests with actual screens, dialogs and device pickers. Pickers that
 * yield one value return a task, with none for no choice, while orders and watch lists pass
 * through pushed screens and answer by callback. Watch lists and stocks come from hooks that may
 * be unset, which then looks like an empty or cancelled result. After a post, the leave methods
 * pop back to a route below the editor.
 */
#include "features/community/editor/ui/create_post/cm_create_post_host.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/community/community_hooks.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_gif_search.h"
#include "features/community/editor/cm_create_post_hooks.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/editor/ui/create_post/cm_create_post_screen.h"
#include "features/community/editor/ui/create_post/cm_transaction_history_screen.h"
#include "features/community/navigation/community_navigator.h"
#include "platform/device/media_picker.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

namespace tovra::community {

// Keeps a reference, so the navigation service must outlive this host.
CmCreatePostNavigationHost::CmCreatePostNavigationHost(NavigationServiceType &navigation)
    : m_navigation(navigation)
{}

// Exceptions of the picker pass through the await to the caller, which tells a
// MediaPickerException from other failures.
QCoro::Task<std::optional<MediaFile>> CmCreatePostNavigationHost::pickGalleryImage()
{
    auto picking = MediaPicker::instance().pickImageFromGallery();
    std::optional<MediaFile> file = co_await std::move(picking);
    co_return file;
}

QCoro::Task<std::optional<MediaFile>> CmCreatePostNavigationHost::pickCameraImage()
{
    auto picking = MediaPicker::instance().pickImageFromCamera();
    std::optional<MediaFile> file = co_await std::move(picking);
    co_return file;
}

QCoro::Task<std::optional<GifMedia>> CmCreatePostNavigationHost::pickGif()
{
    auto *dialog = new CmGifPickerDialog(std::make_shared<CmGifSearchImpl>(), m_navigation);
    auto picking = m_navigation.showWidgetDialog<GifMedia>(dialog);
    std::optional<GifMedia> gif = co_await std::move(picking);
    co_return gif;
}

// Returns as soon as the page is launched; the chosen order arrives later through onPicked, if at
// all.
void CmCreatePostNavigationHost::pickOrder(std::function<void(const buysell::Order &)> onPicked)
{
    launch(nullptr, m_navigation.pushPage(
                        new CmTransactionHistoryScreen(std::move(onPicked), m_navigation)));
}

QCoro::Task<QList<watch_list::WatchList>> CmCreatePostNavigationHost::loadWatchLists()
{
    const auto &hook = cmCreatePostHooks().watchLists;
    // Without a hook the result is an empty list and not an error, so the caller goes on to show
    // the sheet.
    if (!hook)
        co_return QList<watch_list::WatchList>();
    auto loading = hook();
    QList<watch_list::WatchList> lists = co_await std::move(loading);
    co_return lists;
}

void CmCreatePostNavigationHost::chooseWatchList(
    QList<watch_list::WatchList> lists, std::function<void(const watch_list::WatchList &)> onShare)
{
    // Capturing this reference by reference binds the lambdas to the service itself, so they
    // remain valid after the function returns and do not need the host.
    NavigationServiceType &navigation = m_navigation;
    auto *sheet = new CmWatchlistDialog(
        std::move(lists),
        [&navigation, onShare](const watch_list::WatchList &list) {
            // The sheet is closed before the list's screen is pushed, so going back from that
            // screen does not land on the sheet.
            navigation.pop();
            auto *screen = new CmWatchListScreen(
                list, i18n(QStringLiteral("cm_editor_watchlist_share")),
                [&navigation, onShare](const watch_list::WatchList &chosen) {
                    // Returns to the editor first, then reports the choice, so the attachment is
                    // added with the editor in front again.
                    navigation.popToPath(kCmCreatePostRoute);
                    onShare(chosen);
                },
                navigation);
            launch(nullptr, navigation.pushPage(screen));
        },
        navigation);
    launch(nullptr, navigation.showSafeAppBottomSheet(sheet));
}

QCoro::Task<std::optional<QString>> CmCreatePostNavigationHost::pickStock()
{
    const auto &hook = cmCreatePostHooks().pickStock;
    // Looks to the caller like a picker closed without a choice, so no alert is attached.
    if (!hook)
        co_return std::nullopt;
    auto picking = hook();
    std::optional<QString> symbol = co_await std::move(picking);
    co_return symbol;
}

void CmCreatePostNavigationHost::showUnderDevelopment()
{
    communityInjector().create<CommunityNavigator>()->showUnderDevelopmentDialog();
}

void CmCreatePostNavigationHost::openSystemSettings()
{
    // The desktop asks for no camera permission.
}

void CmCreatePostNavigationHost::leaveToCommunityFeed()
{
    // The tab bar is the first route of a signed-in user.
    m_navigation.popToAnyPath({QLatin1String(routes::kMainTabBar)});
    // The hook is optional. It runs after the pop, when the tab bar is showing and can switch to
    // its community tab.
    if (const auto &show = communityNavigatorHooks().showCommunityTab)
        show();
}

void CmCreatePostNavigationHost::leaveToRoom()
{
    // Either route ends the popping, so the tab bar serves when no room overview lies below the
    // editor.
    m_navigation.popToAnyPath(
        {QStringLiteral("/room_overview"), QLatin1String(routes::kMainTabBar)});
}

} // namespace tovra::community
