#pragma once

#include "features/community/data/cm_comment_records.h"
#include "features/community/feed/ui/comments/cm_ui_reply.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class PostCommentBloc;
class ReplyBloc;

/// One comment with its reply tree: a preview of the replies until they are loaded, then the
/// loaded replies under an entry for earlier ones, and the prompt to reply.
class CommentItemView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        CmComment comment;
        std::function<void(const CmComment &)> onReply;
        QString postId;
        std::function<void()> onDelete;
    };
    CommentItemView(Args args, ReplyBloc &replies, PostCommentBloc &comments,
                    NavigationServiceType &navigation, QWidget *parent = nullptr);

    /// A newer reading of the same comment; the loaded replies stay.
    void setComment(const CmComment &comment);
    [[nodiscard]] const CmComment &comment() const { return m_args.comment; }
    [[nodiscard]] const std::optional<QList<CmReply>> &loadedReplies() const
    {
        return m_loadedReplies;
    }
    /// The tree's entries below the comment, in order.
    [[nodiscard]] QList<CmUiReply> childEntries() const;

    /// What the comment's "Phản hồi" does.
    void reply();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onReplyState();
    void render();
    [[nodiscard]] QWidget *buildChild(const CmUiReply &entry);
    [[nodiscard]] QWidget *avatar(const QString &url, const std::optional<QString> &uid);
    void openOptions(const CmUiReply &entry, bool isReply);
    void deleteReply(const QString &replyId);

    Args m_args;
    ReplyBloc &m_replies;
    PostCommentBloc &m_comments;
    NavigationServiceType &m_navigation;
    std::optional<QList<CmReply>> m_loadedReplies;
    bool m_showLoading = false;
    QVBoxLayout *m_column = nullptr;
    QList<QWidget *> m_childRows;
    QWidget *m_rootRow = nullptr;
};

} // namespace tovra::community
