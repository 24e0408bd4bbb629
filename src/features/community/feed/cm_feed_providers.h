#pragma once

#include <memory>

namespace tovra::community {

class CmAmaListBloc;
class CmAmaTimer;
class CmGlobalFeedBlocRecommendation;
class CmGlobalFeedBlocTimeline;
class CmGlobalFeedBlocTrend;
class PostCommentBloc;
class PostReactionBloc;
class ReplyBloc;
class CmProfileBloc;
class CmProfilePostsBloc;
class CmUserBloc;
class CmUserFollowCubit;
class CmRoomListBloc;
class CmCreateRoomBloc;
class CmRoomTopicFilterNotifier;

/// The community's application-wide state holders, each created from the community registry
/// at its first read and kept until the application ends (logout included).
class CmProviders
{
public:
    CmProviders();
    ~CmProviders();
    CmProviders(const CmProviders &) = delete;
    CmProviders &operator=(const CmProviders &) = delete;

    [[nodiscard]] CmAmaTimer &amaTimer();
    [[nodiscard]] CmGlobalFeedBlocRecommendation &recommendationBloc();
    [[nodiscard]] CmGlobalFeedBlocTimeline &timelineBloc();
    [[nodiscard]] CmGlobalFeedBlocTrend &trendBloc();
    [[nodiscard]] CmAmaListBloc &amaListBloc();
    [[nodiscard]] PostReactionBloc &postReactionBloc();
    /// The comments of the open post detail, kept in step with the replies and the post.
    [[nodiscard]] PostCommentBloc &postCommentBloc();
    [[nodiscard]] ReplyBloc &replyBloc();
    [[nodiscard]] CmProfileBloc &profileBloc();
    [[nodiscard]] CmProfilePostsBloc &profilePostsBloc();
    /// The registry's one instance.
    [[nodiscard]] CmUserBloc &userBloc();
    [[nodiscard]] CmUserFollowCubit &followCubit();
    [[nodiscard]] CmRoomListBloc &roomListBloc();
    /// The one create-room form of the run.
    [[nodiscard]] CmCreateRoomBloc &createRoomBloc();
    [[nodiscard]] CmRoomTopicFilterNotifier &roomTopicFilter();
    /// At logout: the create-room form starts empty again; the holder stays.
    void resetCreateRoomForm();

private:
    std::unique_ptr<CmAmaTimer> m_amaTimer;
    std::unique_ptr<CmGlobalFeedBlocRecommendation> m_recommendation;
    std::unique_ptr<CmGlobalFeedBlocTimeline> m_timeline;
    std::unique_ptr<CmGlobalFeedBlocTrend> m_trend;
    std::unique_ptr<CmAmaListBloc> m_amaList;
    std::unique_ptr<PostReactionBloc> m_postReaction;
    std::unique_ptr<ReplyBloc> m_replies;
    std::unique_ptr<PostCommentBloc> m_comments;
    std::unique_ptr<CmProfileBloc> m_profile;
    std::unique_ptr<CmProfilePostsBloc> m_profilePosts;
    std::unique_ptr<CmUserFollowCubit> m_follow;
    std::unique_ptr<CmRoomListBloc> m_roomList;
    std::unique_ptr<CmCreateRoomBloc> m_createRoom;
    std::unique_ptr<CmRoomTopicFilterNotifier> m_topicFilter;
};

/// The providers the application installed; the feed's screens read them.
void setCmProviders(CmProviders *providers);
[[nodiscard]] CmProviders &cmProviders();
/// None before the application installed them.
[[nodiscard]] CmProviders *installedCmProviders();

} // namespace tovra::community
