#pragma once

#include "core/bases/core_bloc.h"
#include "core/clock.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"
#include "features/community/domain/cm_post_use_cases.h"

#include <map>
#include <optional>
#include <variant>

namespace tovra::community {

/// The post last touched by a reaction, a copy trade or a comment count; nothing at first.
struct PostReactionState
{
    std::optional<CmPost> post;

    bool operator==(const PostReactionState &) const = default;
};

struct CmPostDetailReactionEvent
{
    /// `none` takes the reaction back.
    CmReactionType target = CmReactionType::none;
    /// The post as the control showed it.
    CmPost post;
};
struct CmSetPostDataEvent
{
    CmPost post;
};
struct CmUpdateCommentCountEvent
{
    int count = 0;
};
struct CopyTradingEvent
{
    QString orderId;
    CmPost post;
};
/// A reaction choice that stayed the last one on its post for the quiet period.
struct CmSettledReactionEvent
{
    CmPostDetailReactionEvent choice;
};

using PostReactionEvent =
    std::variant<CmPostDetailReactionEvent, CmSetPostDataEvent, CmUpdateCommentCountEvent,
                 CopyTradingEvent, CmSettledReactionEvent>;

/// One for the application: reactions change the counters at once on every card of the post
/// and then take the backend's answer. Choices are debounced per post, so reacting to another
/// post in between loses nothing; settled choices are sent one at a time.
class PostReactionBloc final : public CoreBloc<PostReactionEvent, PostReactionState>
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kQuietPeriod{500};

    PostReactionBloc(UpdateReactionUseCase updateReaction, CopyTradingUseCase copyTrading,
                     GetPostDetailUseCase getPostDetail, QObject *parent = nullptr);

    /// The optimistic post of a choice: counters moved, the touched reaction named.
    [[nodiscard]] static CmPost optimisticPost(const CmPostDetailReactionEvent &event);

private:
    void debounce(const CmPostDetailReactionEvent &event);
    [[nodiscard]] QCoro::Task<> react(CmPostDetailReactionEvent event, Emitter emit);
    void copyTrade(const CopyTradingEvent &event, const Emitter &emit);

    UpdateReactionUseCase m_updateReaction;
    CopyTradingUseCase m_copyTrading;
    GetPostDetailUseCase m_getPostDetail;
    std::map<QString, TimerHandle> m_pending;
};

PerRequest registryKind(const PostReactionBloc *);

} // namespace tovra::community
