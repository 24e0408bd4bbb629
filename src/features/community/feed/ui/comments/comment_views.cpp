/*
 * Builds the pieces of a comment tree: the bubble, the line of age and links under it, and the
 * tappable rows for preview, reply prompt, earlier replies and new messages. They receive texts
 * and callbacks and know nothing of the blocs, so what a tap does is up to the creator.
 * CmLongPressArea adds a hold and a right click to TapArea's tap and makes sure one press does not
 * count as both. Once built, only the comment's age changes by itself, on a periodic timer.
 */
#include "features/community/feed/ui/comments/comment_views.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

constexpr int kHoldMs = 500;
// The age is worked out again every 30 seconds, so a new minute shows up at most about half a
// minute late.
constexpr std::chrono::seconds kCommentAgeTick{30};

QLabel *commentLabel(const QString &text, TextStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet());
    return label;
}

/// The rounded box of a comment or reply: the author's name over the text.
CmLongPressArea *commentBubble(const CmUiReply &entry, std::function<void()> onLongPress,
                               QWidget *parent)
{
    auto *bubble = new CmLongPressArea(std::move(onLongPress), parent);
    bubble->setObjectName(QStringLiteral("CmCommentBubble"));
    // Needed for a QWidget subclass to paint its style sheet background. The sheet selects by
    // object name, so the labels inside do not inherit the box.
    bubble->setAttribute(Qt::WA_StyledBackground);
    bubble->setStyleSheet(
        QStringLiteral("#CmCommentBubble { background: %1; border-radius: 12px; }")
            .arg(QColor(comment_colors::kBubble).name()));
    auto *column = new QVBoxLayout(bubble);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    auto *name =
        commentLabel(entry.userName, TextStyle{14, 600, 20, QColor(comment_colors::kInk)}, bubble);
    name->setObjectName(QStringLiteral("CmCommentAuthor"));
    column->addWidget(name);
    auto *text =
        commentLabel(entry.content, TextStyle{14, 400, 20, QColor(comment_colors::kInk)}, bubble);
    text->setObjectName(QStringLiteral("CmCommentText"));
    text->setWordWrap(true);
    // Without text interaction the label lets mouse presses through to the bubble, so a hold on
    // the text works too.
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    column->addWidget(text);
    return bubble;
}

/// How long ago a comment was written; "vài giây trước" turns into minutes, hours and days
/// while it stays on screen, as the post's own age does.
class CommentAge final : public QLabel
{
public:
    CommentAge(QDateTime time, QWidget *parent) : QLabel(parent), m_time(std::move(time))
    {
        setObjectName(QStringLiteral("CmCommentAge"));
        setStyleSheet(TextStyle{12, 400, 16, QColor(comment_colors::kMuted)}.styleSheet());
        // Filled at once, so the label is not blank until the first tick.
        render();
        // The callback uses this label, so the handle is kept as its member and goes away with it.
        m_tick = clock().periodic(kCommentAgeTick, [this] { render(); });
    }

private:
    void render()
    {
        const QString shown = getTime(m_time, clock().now());
        // Many ticks yield the same text; skipping those spares the layout needless work.
        if (text() != shown)
            setText(shown);
    }

    QDateTime m_time;
    TimerHandle m_tick;
};

// The returned layout has no parent yet. The caller appends its links and a stretch, then adds it
// to its own column, which takes ownership. Without a time the line simply starts with the links.
QHBoxLayout *commentLine(QWidget *owner, const std::optional<QDateTime> &time)
{
    auto *line = new QHBoxLayout();
    line->setContentsMargins(8, 4, 0, 0);
    line->setSpacing(16);
    if (time)
        line->addWidget(new CommentAge(*time, owner));
    return line;
}

} // namespace

CmLongPressArea::CmLongPressArea(std::function<void()> onLongPress, QWidget *parent)
    : TapArea({}, parent), m_onLongPress(std::move(onLongPress)), m_hold(new QTimer(this))
{
    m_hold->setSingleShot(true);
    m_hold->setInterval(kHoldMs);
    // The flag is set before the callback runs, so a release that arrives meanwhile already counts
    // as the end of a hold. Released after 300 ms, the press is a tap; after 700 ms the timer has
    // fired at 500 and the release is swallowed.
    connect(m_hold, &QTimer::timeout, this, [this] {
        m_held = true;
        longPress();
    });
}

// Shared by the hold timer and the right click; an empty callback makes both do nothing.
void CmLongPressArea::longPress()
{
    if (m_onLongPress)
        m_onLongPress();
}

void CmLongPressArea::mousePressEvent(QMouseEvent *event)
{
    // Forgets the previous hold, otherwise the next short tap would be swallowed on release.
    m_held = false;
    // A right click acts at once, without the timer, and TapArea does not see the press.
    if (event->button() == Qt::RightButton) {
        event->accept();
        longPress();
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_hold->start();
    TapArea::mousePressEvent(event);
}

void CmLongPressArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopping before the threshold is what keeps a short press from becoming a hold.
    m_hold->stop();
    // The hold has already acted, so its release is kept from TapArea and does not become a tap as
    // well.
    if (m_held) {
        event->accept();
        return;
    }
    TapArea::mouseReleaseEvent(event);
}

// The object name ends with the text as shown, so for translated links it changes with the
// language.
TapArea *commentLink(const QString &text, std::function<void()> onTap, QWidget *parent)
{
    auto *link = new TapArea(std::move(onTap), parent);
    link->setObjectName(QStringLiteral("CmCommentLink_") + text);
    auto *row = new QHBoxLayout(link);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        commentLabel(text, TextStyle{12, 700, 16, QColor(comment_colors::kMuted)}, link));
    return link;
}

RootComment::RootComment(Args args, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bubble = commentBubble(args.entry, args.onLongPress, this);
    column->addWidget(m_bubble);
    QHBoxLayout *line = commentLine(this, args.time);
    line->addWidget(commentLink(i18n(QStringLiteral("cm_comment_reply")), args.onReply, this));
    // The delete link exists only on the reader's own comment. The stretch added after the links
    // keeps them to the left.
    if (args.isMine)
        line->addWidget(
            commentLink(i18n(QStringLiteral("cm_comment_delete")), args.onDelete, this));
    line->addStretch(1);
    column->addLayout(line);
}

// Built like RootComment, but with no reply link, and the time comes from the entry itself. An
// entry without createdAt shows no age.
ReplyChildItem::ReplyChildItem(Args args, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_bubble = commentBubble(args.entry, args.onLongPress, this);
    column->addWidget(m_bubble);
    QHBoxLayout *line = commentLine(this, args.entry.createdAt);
    if (args.isMine)
        line->addWidget(
            commentLink(i18n(QStringLiteral("cm_comment_delete")), args.onDelete, this));
    line->addStretch(1);
    column->addLayout(line);
}

// One line with the name, a fixed phrase, a dot and the count. The name may be empty, which leaves
// a blank label before the phrase.
PreviewReplyList::PreviewReplyList(std::function<void()> onTap, const QString &fullName,
                                   int replyCount, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("PreviewReplyList"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(4);
    auto *name = commentLabel(fullName, TextStyle{12, 500, 16, QColor(comment_colors::kInk)}, this);
    row->addWidget(name);
    row->addWidget(commentLabel(i18n(QStringLiteral("cm_comment_replied")),
                                TextStyle{12, 400, 16, QColor(comment_colors::kInk)}, this));
    auto *dot = new QWidget(this);
    dot->setFixedSize(3, 3);
    dot->setAttribute(Qt::WA_StyledBackground);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 1px;")
                           .arg(QColor(comment_colors::kUnselected).name()));
    row->addWidget(dot);
    // The number goes into the translated text under the key "count", so each language can place
    // it where it fits.
    auto *count = commentLabel(i18n(QStringLiteral("cm_comment_reply_count"),
                                    {{QStringLiteral("count"), QString::number(replyCount)}}),
                               TextStyle{10, 400, 14, QColor(comment_colors::kUnselected)}, this);
    count->setObjectName(QStringLiteral("PreviewReplyCount"));
    row->addWidget(count);
    row->addStretch(1);
}

// Drawn like an input field but takes no text; a tap runs the callback, which is expected to open
// the real input.
MyReplyView::MyReplyView(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("MyReplyView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MyReplyView { background: white; border: 1px solid %1; "
                                 "border-radius: 12px; }")
                      .arg(QColor(comment_colors::kFieldBorder).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(commentLabel(i18n(QStringLiteral("cm_comment_write_reply")),
                                TextStyle{12, 400, 16, QColor(comment_colors::kUnselected)}, this));
}

// Keeps no loading state; the creator swaps it for an indicator while a page is on its way.
ReplyLoadMore::ReplyLoadMore(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("ReplyLoadMore"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(commentLabel(i18n(QStringLiteral("cm_comment_earlier")),
                                TextStyle{12, 500, 16, QColor(comment_colors::kInk)}, this));
}

// Builds only the pill with its arrow and text. Placing, showing and removing it is left to the
// creator.
NewMessageToast::NewMessageToast(std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("NewMessageToast"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#NewMessageToast { background: %1; border-radius: 16px; }")
                      .arg(QColor(comment_colors::kToast).name()));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(6);
    row->addWidget(commentLabel(QStringLiteral("↑"), TextStyle{14, 700, 20, Qt::white}, this));
    row->addWidget(commentLabel(i18n(QStringLiteral("cm_comment_new")),
                                TextStyle{14, 500, 20, Qt::white}, this));
}

} // namespace tovra::community
