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
class CmUserBloc;

/// The feed's application-wide state holders, each created from the community registry at its
/// first read and kept until the application ends (logout included).
class CmFeedProviders
{
public:
    CmFeedProviders();
    ~CmFeedProviders();
    CmFeedProviders(const CmFeedProviders &) = delete;
    CmFeedProviders &operator=(const CmFeedProviders &) = delete;

    [[nodiscard]] CmAmaTimer &amaTimer();
    [[nodiscard]] CmGlobalFeedBlocRecommendation &recommendationBloc();
    [[nodiscard]] CmGlobalFeedBlocTimeline &timelineBloc();
    [[nodiscard]] CmGlobalFeedBlocTrend &trendBloc();
    [[nodiscard]] CmAmaListBloc &amaListBloc();
    [[nodiscard]] PostReactionBloc &postReactionBloc();
    /// The comments of the open post detail, kept in step with the replies and the post.
    [[nodiscard]] PostCommentBloc &postCommentBloc();
    [[nodiscard]] ReplyBloc &replyBloc();
    /// The registry's one instance.
    [[nodiscard]] CmUserBloc &userBloc();

private:
    std::unique_ptr<CmAmaTimer> m_amaTimer;
    std::unique_ptr<CmGlobalFeedBlocRecommendation> m_recommendation;
    std::unique_ptr<CmGlobalFeedBlocTimeline> m_timeline;
    std::unique_ptr<CmGlobalFeedBlocTrend> m_trend;
    std::unique_ptr<CmAmaListBloc> m_amaList;
    std::unique_ptr<PostReactionBloc> m_postReaction;
    std::unique_ptr<ReplyBloc> m_replies;
    std::unique_ptr<PostCommentBloc> m_comments;
};

/// The providers the application installed; the feed's screens read them.
void setCmFeedProviders(CmFeedProviders *providers);
[[nodiscard]] CmFeedProviders &cmFeedProviders();

} // namespace tovra::community
