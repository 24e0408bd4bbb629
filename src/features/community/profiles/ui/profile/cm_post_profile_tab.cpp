/*
 * Shows a user's posts by rebuilding one body widget from the states of two blocs. The constructor
 * asks the posts bloc for the first page unless the profile bloc already reports the user as
 * blocked; later changes in either bloc can lead to render(), which picks the block notice,
 * placeholders or the post cards. Paging goes through loadMore(), which hands the refresh
 * controller to the posts bloc so that it can end the loading.
 */
#include "features/community/profiles/ui/profile/cm_post_profile_tab.h"

#include "core/i18n.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/profiles/ui/profile/cm_block_indicator.h"
#include "features/community/profiles/ui/profile/cm_profile_bloc.h"
#include "features/community/profiles/ui/profile/cm_profile_posts_bloc.h"
#include "widgets/lists/refresh_controller.h"

#include <QVBoxLayout>

namespace tovra::community {

namespace {

// False also while the profile bloc is loading, has failed or holds another user, so true means
// known to be blocked.
bool blockedUser(const CmProfileState &state, const QString &userId)
{
    return state.isSuccess() && state.profile && state.profile->id == userId &&
           state.profile->isBlocked;
}

} // namespace

CmPostProfileTab::CmPostProfileTab(QString userId, CmProfileBloc &profileBloc,
                                   CmProfilePostsBloc &postsBloc, QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_profileBloc(profileBloc)
    , m_postsBloc(postsBloc)
    , m_refresh(new RefreshController(this))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    const CmProfileState &state = m_profileBloc.state();
    // Both flags are the baseline onProfileState() compares with, so they are read before the
    // signals are connected.
    m_wasSuccess = state.isSuccess();
    m_wasBlocked = blockedUser(state, m_userId);
    if (!m_wasBlocked)
        m_postsBloc.add(CmGetUserPostsEvent{m_userId, false});
    connect(&m_profileBloc, &CmProfileBloc::stateChanged, this, [this] { onProfileState(); });
    connect(&m_postsBloc, &CmProfilePostsBloc::stateChanged, this, [this] { render(); });
    render();
}

QList<CmPostCard *> CmPostProfileTab::cards() const
{
    return m_body ? m_body->findChildren<CmPostCard *>() : QList<CmPostCard *>{};
}

void CmPostProfileTab::loadMore()
{
    // A pull during a running request is ignored, so the same page is not asked for twice.
    if (!m_postsBloc.state().hasMore || m_refresh->isLoading() ||
        blockedUser(m_profileBloc.state(), m_userId))
        return;
    m_refresh->requestLoading();
    m_postsBloc.add(CmLoadMorePostsEvent{m_userId, m_refresh});
}

void CmPostProfileTab::onProfileState()
{
    const CmProfileState &state = m_profileBloc.state();
    const bool success = state.isSuccess();
    const bool wasSuccess = std::exchange(m_wasSuccess, success);
    // Only a step from one success state to another is compared; reaching success from loading or
    // failure just records the flag.
    if (!success || !wasSuccess)
        return;
    const bool blocked = blockedUser(state, m_userId);
    // An unblocked user's posts were dropped from the feeds: read them again.
    if (std::exchange(m_wasBlocked, blocked) && !blocked)
        m_postsBloc.add(CmGetUserPostsEvent{m_userId, true});
    render();
}

void CmPostProfileTab::render()
{
    if (m_body) {
        // A tap inside the old list may be what rebuilds it.
        m_body->hide();
        // Deletion waits for the event loop; being hidden, the old body takes no room in the
        // column beside the new one until then.
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const CmProfilePostsState &posts = m_postsBloc.state();
    // Tested first, so posts already loaded stay out of sight once the user is blocked.
    if (blockedUser(m_profileBloc.state(), m_userId)) {
        column->addWidget(
            new CmBlockIndicator(i18n(QStringLiteral("cm_profile_you_blocked")), m_body));
    } else if (posts.isLoading || !posts.posts || posts.userId != m_userId) {
        // Also covers a posts state that still belongs to another user, whose posts must not
        // appear here.
        column->addWidget(new CmPostSkeleton(CmPostDataType::link, m_body));
        column->addWidget(new CmPostDivider(m_body));
        column->addWidget(new CmPostSkeleton(CmPostDataType::image, m_body));
    } else {
        for (qsizetype i = 0; i < posts.posts->size(); ++i) {
            if (i > 0)
                column->addWidget(new CmPostDivider(m_body));
            auto *card =
                new CmPostCard(posts.posts->at(i), CmPostCardParent::profileTab, true, m_body);
            card->setObjectName(posts.posts->at(i).id);
            column->addWidget(card);
        }
        column->addSpacing(16);
    }
    column->addStretch(1);
    m_column->addWidget(m_body);
    if (!posts.hasMore)
        m_refresh->loadNoData();
}

} // namespace tovra::community
