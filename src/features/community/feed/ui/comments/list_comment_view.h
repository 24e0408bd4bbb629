#pragma once

#include "features/community/data/cm_comment_records.h"
#include "features/community/data/cm_post.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CommentItemView;
class NewMessageToast;
class ReplyBloc;

/// The comments under a post. It follows the post's comments while it lives; newer comments
/// that were held back are announced by a toast over `toastHost`, and a tap shows them.
class ListCommentView final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        CmPost post;
        QAbstractScrollArea *scrollArea = nullptr;
        std::function<void(const CmComment &)> onReply;
        std::function<void(const QString &commentId)> onDeleteComment;
        QWidget *toastHost = nullptr;
    };
    ListCommentView(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                    NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~ListCommentView() override;

    [[nodiscard]] QList<CommentItemView *> items() const;
    [[nodiscard]] NewMessageToast *toast() const;
    [[nodiscard]] bool showsLoading() const { return m_loading != nullptr; }
    /// What a tap on the toast does.
    void fetchNewComments();
    /// The deletion of a comment, after the gate and a confirmation; only one's own.
    void deleteComment(const CmComment &comment);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onState();
    void render(const QList<CmComment> &comments);
    void showToast();
    void placeToast();

    Args m_args;
    PostCommentBloc &m_comments;
    QPointer<PostCommentBloc> m_holder;
    ReplyBloc &m_replies;
    NavigationServiceType &m_navigation;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_loading = nullptr;
    QHash<QString, CommentItemView *> m_items;
    QList<QString> m_order;
    QPointer<NewMessageToast> m_toast;
};

} // namespace tovra::community
