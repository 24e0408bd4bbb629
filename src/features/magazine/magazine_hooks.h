#pragma once

#include "features/account/data/user_info_v2.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class AudioPlayer;
}

namespace tovra::magazine {

/// What the magazine takes from the application and its neighbours; installed by the wiring
/// before the first page opens.
struct MagazineHooks
{
    /// The signed-in user's id in the identity service; none when signed out.
    std::function<std::optional<QString>()> userId;
    /// The signed-in user's information as last loaded; none when signed out.
    std::function<std::optional<account::UserInfoV2>()> userInfo;
    /// How many watch lists the user keeps; fails as the store fails.
    std::function<QCoro::Task<int>()> watchListCount;
    /// The verification checklist.
    std::function<void()> openOnboarding;
    /// The page of all watch lists.
    std::function<void()> showAllWatchLists;
    /// The deposit form.
    std::function<void()> openDeposit;
    /// Back to the main tab bar on the market tab.
    std::function<void()> openMarket;
    /// A storage path's download address.
    std::function<QCoro::Task<QString>(QString path)> downloadUrl;
    /// A fresh narration player.
    std::function<std::unique_ptr<AudioPlayer>()> createAudioPlayer;
};

void configureMagazine(MagazineHooks hooks);
[[nodiscard]] const MagazineHooks &magazineHooks();

} // namespace tovra::magazine
