/*
 * Defines the messages between the home's widgets and its holder: events go in through
 * HomeBloc::add, states come out. Both are closed variants of small structs, so the held type says
 * what happened and the fields, if any, carry the data. Comparing two variants checks the held
 * type first and then calls that struct's operator==, so even the empty structs declare one;
 * without it the comparison of the variants would not compile.
 */
#pragma once

#include "features/account/data/user_info_v2.h"
#include "features/ekyc/data/campaigns_response.h"
#include "features/promotion/award/data/award.h"
#include "platform/models/first_time_user_step.h"

#include <QList>

#include <variant>

namespace tovra::screens {

// Stands first in HomeEvent, so a default-constructed event is a load.
struct HomeLoadEvent
{
    bool operator==(const HomeLoadEvent &) const = default;
};
struct HomeReloadEvent
{
    bool operator==(const HomeReloadEvent &) const = default;
};
struct HomeToEkycEvent
{
    bool operator==(const HomeToEkycEvent &) const = default;
};
struct HomeToDepositEvent
{
    bool operator==(const HomeToDepositEvent &) const = default;
};
struct HomeToMarketPlaceEvent
{
    bool operator==(const HomeToMarketPlaceEvent &) const = default;
};
struct HomeToEducationEvent
{
    bool operator==(const HomeToEducationEvent &) const = default;
};
struct HomeToInviteMeEvent
{
    bool operator==(const HomeToInviteMeEvent &) const = default;
};
struct HomeToAwardEvent
{
    bool operator==(const HomeToAwardEvent &) const = default;
};
struct HomeOnTapCampaignOnCarouselEvent
{
    // The tapped campaign travels by value, so the event stays usable while it waits behind
    // earlier ones, even if the carousel's list changes meanwhile.
    ekyc::Campaign campaign;
    bool operator==(const HomeOnTapCampaignOnCarouselEvent &) const = default;
};

using HomeEvent = std::variant<HomeLoadEvent, HomeReloadEvent, HomeToEkycEvent, HomeToDepositEvent,
                               HomeToMarketPlaceEvent, HomeToEducationEvent, HomeToInviteMeEvent,
                               HomeToAwardEvent, HomeOnTapCampaignOnCarouselEvent>;

// Stands first in HomeState, so a default-constructed state is this one with isFinish false.
struct HomeLoadState
{
    bool isFinish = false;
    bool operator==(const HomeLoadState &) const = default;
};
struct HomeInProgressState
{
    bool operator==(const HomeInProgressState &) const = default;
};
struct HomeUserInfoState
{
    account::UserInfoV2 userInfo;
    bool operator==(const HomeUserInfoState &) const = default;
};
struct HomeFirstTimeUserState
{
    FirstTimeUserStep step = FirstTimeUserStep::ekyc;
    bool operator==(const HomeFirstTimeUserState &) const = default;
};
struct HomeAwardsNumberState
{
    promotion::AwardsResponse awardsResponse;
    bool operator==(const HomeAwardsNumberState &) const = default;
};
struct HomeShowMsgKnowledgeGuideState
{
    bool operator==(const HomeShowMsgKnowledgeGuideState &) const = default;
};
struct HomeShowSearchGuideState
{
    bool operator==(const HomeShowSearchGuideState &) const = default;
};
struct HomeRefreshWatchListState
{
    bool operator==(const HomeRefreshWatchListState &) const = default;
};
// Equality covers the flag and the list, and QList compares element by element: the same campaigns
// in another order make a different state.
struct HomeCampaignsCasouselState
{
    bool isWaiting = false;
    QList<ekyc::Campaign> campaigns;
    bool operator==(const HomeCampaignsCasouselState &) const = default;
};

/// One state of one kind at a time; a kind without fields equals every other of its kind.
using HomeState =
    std::variant<HomeLoadState, HomeInProgressState, HomeUserInfoState, HomeFirstTimeUserState,
                 HomeAwardsNumberState, HomeShowMsgKnowledgeGuideState, HomeShowSearchGuideState,
                 HomeRefreshWatchListState, HomeCampaignsCasouselState>;

} // namespace tovra::screens
