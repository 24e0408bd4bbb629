/*
 * Shows a room's posts as cards, or a locked notice, from the states of two blocs. A change in
 * either one replaces the whole body, so nothing lasting may be kept in its widgets. AMA cards
 * send their live changes back to the post bloc, whose next state leads to another render.
 */
#include "features/community/rooms/ui/room/cm_room_posts_tab.h"

#include "core/i18n.h"
#include "features/community/feed/ui/ama/cm_ama_views.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_post_bloc.h"
#include "features/community/rooms/ui/room/cm_room_widgets.h"
#include "widgets/theme/community_palette.h"

#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

namespace {

bool postsTabSeesPosts(CmRoomUserType type)
{
    return type == CmRoomUserType::owner || type == CmRoomUserType::nonOwnerJoined;
}

QWidget *roomLockedNotice(QWidget *parent)
{
    auto *notice = new QWidget(parent);
    notice->setObjectName(QStringLiteral("CmRoomLockedNotice"));
    auto *column = new QVBoxLayout(notice);
    column->setContentsMargins(16, 60, 16, 60);
    column->setSpacing(20);
    column->addWidget(cmSvg(QStringLiteral("lock.svg"), QSize(80, 80), notice), 0,
                      Qt::AlignHCenter);
    auto *text = roomText(i18n(QStringLiteral("cm_room_members_only")),
                          TextStyle{14, 400, 20, QColor(colors::kMuted)}, notice, true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return notice;
}

} // namespace

// Both blocs are held by reference and must outlive the tab.
CmRoomPostsTab::CmRoomPostsTab(CmRoomBloc &room, CmRoomPostBloc &posts, QWidget *parent)
    : QWidget(parent), m_room(room), m_posts(posts), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    connect(&m_room, &CoreBlocBase::stateChanged, this, [this] { render(); });
    connect(&m_posts, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // The signals report later changes alone, so the current state is drawn here.
    render();
}

QStringList CmRoomPostsTab::shownPostIds() const
{
    QStringList ids;
    if (!m_body)
        return ids;
    // Searches the current body, not the tab, because a replaced body stays a child until its
    // delayed deletion. Cards are created in display order, which is the order found here; a
    // locked body has none.
    for (const CmPostCard *card : m_body->findChildren<CmPostCard *>())
        ids.append(card->post().id);
    return ids;
}

void CmRoomPostsTab::render()
{
    if (m_body) {
        // Hidden at once but deleted later: the render may stem from a callback of a card inside
        // this very body.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    m_locked = !postsTabSeesPosts(m_room.state().room.userType);
    if (m_locked) {
        m_body = roomLockedNotice(this);
        m_column->addWidget(m_body);
        return;
    }
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 64);
    column->setSpacing(0);
    const QList<CmPost> posts = CmRoomPostBloc::shownPosts(m_posts.state());
    for (int i = 0; i < posts.size(); ++i) {
        // Dividers go between cards, so three posts get two.
        if (i > 0)
            column->addWidget(new CmPostDivider(m_body));
        auto *card = new CmPostCard(posts[i], CmPostCardParent::roomFeed, false, m_body);
        // The room marks its tab "LIVE" while an AMA of its runs and unpins one that ended.
        for (QWidget *child : card->findChildren<QWidget *>()) {
            auto *ama = dynamic_cast<CmAmaViewFeed *>(child);
            if (!ama)
                continue;
            // Captures the bloc and the post id by value, so the callback depends neither on this
            // loop's list nor on the tab.
            ama->setOnLiveChanged([holder = &m_posts, id = posts[i].id](bool live) {
                holder->add(CmNotifyAmaLiveStatusEvent{id, live});
            });
        }
        column->addWidget(card);
    }
    // An empty list counts as an empty room after a success alone; while loading or after a
    // failure the body stays blank.
    if (posts.isEmpty() && m_posts.state().type == CmPostStateType::success) {
        auto *empty = roomText(i18n(QStringLiteral("cm_empty_feed")),
                               TextStyle{14, 400, 20, QColor(colors::kHint)}, m_body);
        empty->setObjectName(QStringLiteral("CmRoomNoPosts"));
        empty->setAlignment(Qt::AlignHCenter);
        empty->setContentsMargins(0, 24, 0, 0);
        column->addWidget(empty);
    }
    // Takes up the spare height, so a few cards stay at the top.
    column->addStretch(1);
    m_column->addWidget(m_body);
}

} // namespace tovra::community
