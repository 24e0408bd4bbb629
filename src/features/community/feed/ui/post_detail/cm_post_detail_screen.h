#pragma once

#include "features/community/data/cm_comment_records.h"

#include <QWidget>

#include <optional>

class QScrollArea;
class QStackedLayout;

namespace tovra {
class NavigationServiceType;
class RefreshController;
class SmartRefresher;
} // namespace tovra

namespace tovra::community {

class CmCommentInput;
class CmPostCard;
class CmPostDetailBloc;
class CmFeedProviders;
class ListCommentView;

/// One post with its full card, its live comments and replies, and the comment input. It closes
/// itself when its post is deleted.
class CmPostDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    CmPostDetailScreen(QString postId, bool fromProfileTab, CmFeedProviders &providers,
                       NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~CmPostDetailScreen() override;

    /// Pushes the detail of `postId` as a page named "cm-post-detail".
    static void push(NavigationServiceType &navigation, CmFeedProviders &providers,
                     bool fromProfileTab, const QString &postId);

    [[nodiscard]] const QString &postId() const { return m_postId; }
    [[nodiscard]] CmPostDetailBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] CmPostCard *card() const { return m_card; }
    [[nodiscard]] ListCommentView *comments() const { return m_comments; }
    [[nodiscard]] CmCommentInput *commentInput() const { return m_input; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] const std::optional<CmComment> &replyTarget() const { return m_replyTarget; }
    /// The text the loading or error view shows; empty once the post is shown.
    [[nodiscard]] QString message() const;

    void pickReply(const CmComment &comment);
    void cancelReply();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onState();
    void showPost();

    QString m_postId;
    bool m_fromProfileTab;
    CmFeedProviders &m_providers;
    NavigationServiceType &m_navigation;
    CmPostDetailBloc *m_bloc = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_messageView = nullptr;
    QWidget *m_postView = nullptr;
    QScrollArea *m_scroll = nullptr;
    CmPostCard *m_card = nullptr;
    ListCommentView *m_comments = nullptr;
    CmCommentInput *m_input = nullptr;
    RefreshController *m_refresh = nullptr;
    SmartRefresher *m_refresher = nullptr;
    bool m_pullingUp = false;
    std::optional<CmComment> m_replyTarget;
};

} // namespace tovra::community
