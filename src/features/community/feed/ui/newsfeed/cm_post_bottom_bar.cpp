/*
 * Shows a post's counts above or below its reaction, comment and share buttons and keeps both in
 * step with the shared reaction state. The constructor lays out the fixed parts once and leaves
 * the rest to render(), which replaces the reaction button only when the reaction differs but
 * refills the count row on every call. A state change that carries the same post replaces the
 * bar's own copy, so the share button also passes on the newest one.
 */
#include "features/community/feed/ui/newsfeed/cm_post_bottom_bar.h"

#include "core/i18n.h"
#include "features/community/community_hooks.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_button.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::community {

namespace colors = palette::community;

CmPostBottomBar::CmPostBottomBar(CmPost post, std::function<void()> onComment, bool inDetail,
                                 QWidget *parent)
    : QWidget(parent)
    , m_post(std::move(post))
    , m_onComment(std::move(onComment))
    , m_inDetail(inDetail)
{
    setObjectName(QStringLiteral("CmPostBottomBar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *countTap = new TapArea(
        [this] {
            // In the feed a tap on the counts does the same as the comment button; in the detail
            // it does nothing.
            if (!m_inDetail && m_onComment)
                m_onComment();
        },
        this);
    m_countRow = countTap;
    m_countRow->setObjectName(QStringLiteral("CmPostCountRow"));
    m_counts = new QHBoxLayout(m_countRow);
    m_counts->setContentsMargins(16, 0, 16, 0);
    m_counts->setSpacing(4);

    auto *buttonRow = new QWidget(this);
    buttonRow->setFixedHeight(48);
    m_buttons = new QHBoxLayout(buttonRow);
    m_buttons->setContentsMargins(16, 0, 16, 0);
    const auto divider = [this] {
        return new CmFullWidthDivider(1, QColor(colors::kTabLine), this);
    };
    if (m_inDetail) {
        // In the detail the counts close the card, under the buttons.
        column->addWidget(divider());
        column->addWidget(buttonRow);
        // Only the detail keeps this divider in a member, since renderCounts() has to hide it
        // together with the counts. In the feed m_countDivider stays null.
        m_countDivider = divider();
        column->addWidget(m_countDivider);
        column->addWidget(m_countRow);
    } else {
        column->addWidget(m_countRow);
        column->addWidget(divider());
        column->addWidget(buttonRow);
    }

    // The reaction button is not here yet: render() inserts it at index 0, before this stretch,
    // which gives reaction, stretch, comment, stretch, share.
    m_buttons->addStretch(1);
    m_buttons->addWidget(new CmBaseButton(
        i18n(QStringLiteral("cm_comment")), cmAsset(QStringLiteral("comment_icon.svg")),
        [this] {
            if (m_onComment)
                m_onComment();
        },
        buttonRow));
    m_buttons->addStretch(1);
    m_buttons->addWidget(new CmBaseButton(
        i18n(QStringLiteral("cm_share")), cmAsset(QStringLiteral("ic_share.svg")),
        [this] {
            // Copied so that the callback holds the post itself and not this bar, which may be
            // gone by the time it runs. When needPaperwork() returns true, sharing is left to that
            // callback; otherwise it happens right below.
            const CmPost shown = m_post;
            if (cmUser().needPaperwork([shown] {
                    if (const auto &share = communityFeedHooks().sharePost)
                        share(shown);
                }))
                return;
            if (const auto &share = communityFeedHooks().sharePost)
                share(shown);
        },
        buttonRow));

    PostReactionBloc &bloc = cmFeedProviders().postReactionBloc();
    connect(&bloc, &CoreBlocBase::stateChanged, this, [this, &bloc] {
        // The bloc is shared by all bars, so a state about another post, or about none, is
        // ignored.
        const auto &held = bloc.state().post;
        if (held && held->id == m_post.id) {
            m_post = *held;
            render();
        }
    });
    // Must come after the button row is set up, because render() takes the reaction button's
    // parent and place from m_buttons.
    render();
}

void CmPostBottomBar::render()
{
    // The null check matters on the first call: m_reactionKey starts as none, so a post without a
    // reaction would otherwise get no button.
    if (!m_reaction || m_reactionKey != m_post.currentReaction) {
        // Keyed by the post's reaction: a change from outside gives a fresh control.
        delete m_reaction;
        m_reactionKey = m_post.currentReaction;
        m_reaction = new CmPostReactionButton(m_post, m_inDetail, m_buttons->parentWidget());
        m_buttons->insertWidget(0, m_reaction, 0);
    }
    renderCounts();
}

void CmPostBottomBar::renderCounts()
{
    // The layout item does not own its widget, so both are deleted. A stretch has no widget, and
    // deleting null does nothing.
    while (QLayoutItem *item = m_counts->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<CmReactionInfo> reactions =
        sortedByCount(CmReactionInfo::fromCount(m_post.reactionCount));
    const bool empty = reactions.isEmpty() && m_post.commentCount < 1;
    // Without counts the row shrinks to nothing in the detail and to a 12 px gap in the feed,
    // which keeps the text above off the divider.
    m_countRow->setFixedHeight(empty ? (m_inDetail ? 0 : 12) : 40);
    if (m_countDivider)
        m_countDivider->setVisible(!empty);
    if (empty)
        return;
    const TextStyle style = m_inDetail ? TextStyle{14, 600, 20, QColor(colors::kInk)}
                                       : TextStyle{14, 400, 20, QColor(colors::kMuted)};
    int total = 0;
    for (int i = 0; i < reactions.size(); ++i) {
        // The total covers every reaction type, while only the first three get an emoji. Counts of
        // 5, 3, 2 and 1 show three emojis and the number 11.
        total += reactions[i].count;
        if (i < 3)
            m_counts->addWidget(new CmEmoji(reactions[i].type, 20, m_countRow));
    }
    if (!reactions.isEmpty()) {
        auto *count = new QLabel(QString::number(total), m_countRow);
        count->setObjectName(QStringLiteral("CmPostReactionTotal"));
        count->setStyleSheet(style.styleSheet());
        // The stretch factor lets the total take the spare width, which pushes the comment count
        // to the right edge.
        m_counts->addWidget(count, 1);
    } else if (!m_inDetail) {
        m_counts->addStretch(0);
    } else {
        // With no reactions the detail still keeps the comment count on the right, so a stretch
        // takes the place of the total.
        m_counts->addStretch(1);
    }
    if (m_post.commentCount >= 1) {
        // The count goes into the text, so that a language may read one in the singular.
        auto *comments =
            new QLabel(i18n(QStringLiteral("cm_comments_count"),
                            {{QStringLiteral("count"), QString::number(m_post.commentCount)}}),
                       m_countRow);
        comments->setObjectName(QStringLiteral("CmPostCommentCount"));
        comments->setStyleSheet(style.styleSheet());
        m_counts->addWidget(comments);
    }
    // In the feed a comment count without reactions stands at the left, so the spare width goes
    // after it.
    if (reactions.isEmpty() && !m_inDetail)
        m_counts->addStretch(1);
}

} // namespace tovra::community
