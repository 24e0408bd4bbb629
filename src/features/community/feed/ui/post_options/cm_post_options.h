#pragma once

#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class PostCommentBloc;
class ReplyBloc;
struct CmReportTarget;

/// Deleting one's post and blocking a user, each confirmed first and announced on the bus. The
/// navigation service outlives both.
class CmPostOptionViewModel
{
public:
    CmPostOptionViewModel() = delete;

    [[nodiscard]] static QCoro::Task<> deletePost(NavigationServiceType &navigation,
                                                  QString postId);
    [[nodiscard]] static QCoro::Task<> blocUser(NavigationServiceType &navigation, QString fullName,
                                                QString userId);
};

/// The options of a post: "Xóa bài viết" for its author; block, report the author and report
/// the post for everyone else.
class CmPostOptionDialog final : public QWidget
{
    Q_OBJECT

public:
    CmPostOptionDialog(const CmPost &post, bool isAuthor, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);

    /// Opens the sheet.
    static void show(const CmPost &post, bool isAuthor, NavigationServiceType &navigation);
};

/// The option of a comment or reply: delete one's own, else report it.
class PostOptionSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString postId;
        QString ownerId;
        CmReportType type = CmReportType::comment;
        QString commentId;
        std::optional<QString> replyId;
        bool isMine = false;
    };
    PostOptionSheet(Args args, NavigationServiceType &navigation, PostCommentBloc &comments,
                    ReplyBloc &replies, QWidget *parent = nullptr);
};

/// Pushes the report screen for `target`.
void pushReportScreen(NavigationServiceType &navigation, CmReportTarget target);

} // namespace tovra::community
