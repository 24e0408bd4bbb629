#pragma once

#include "features/community/feed/ui/comments/cm_ui_reply.h"
#include "widgets/controls/tap_area.h"

#include <QWidget>

#include <functional>

class QTimer;

namespace tovra::community {

/// A tap target that also knows a long press (a hold of half a second, or a right click).
class CmLongPressArea : public TapArea
{
    Q_OBJECT

public:
    explicit CmLongPressArea(std::function<void()> onLongPress, QWidget *parent = nullptr);

    /// Presses long as a user would.
    void longPress();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onLongPress;
    QTimer *m_hold = nullptr;
    bool m_held = false;
};

/// A comment in the tree: its bubble, then its age, "Phản hồi" and, for one's own, "Xoá". A
/// long press on the bubble opens its options.
class RootComment final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        CmUiReply entry;
        bool isMine = false;
        QDateTime time;
        std::function<void()> onReply;
        std::function<void()> onDelete;
        std::function<void()> onLongPress;
    };
    explicit RootComment(Args args, QWidget *parent = nullptr);

    [[nodiscard]] CmLongPressArea *bubble() const { return m_bubble; }

private:
    CmLongPressArea *m_bubble = nullptr;
};

/// A reply in the tree: its bubble, then its age and, for one's own, "Xoá".
class ReplyChildItem final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        CmUiReply entry;
        bool isMine = false;
        std::function<void()> onDelete;
        std::function<void()> onLongPress;
    };
    explicit ReplyChildItem(Args args, QWidget *parent = nullptr);

    [[nodiscard]] CmLongPressArea *bubble() const { return m_bubble; }

private:
    CmLongPressArea *m_bubble = nullptr;
};

/// "<name> đã trả lời • <n> phản hồi"; a tap loads the replies.
class PreviewReplyList final : public TapArea
{
    Q_OBJECT

public:
    PreviewReplyList(std::function<void()> onTap, const QString &fullName, int replyCount,
                     QWidget *parent = nullptr);
};

/// The prompt "Viết phản hồi..." that opens the reply input.
class MyReplyView final : public TapArea
{
    Q_OBJECT

public:
    explicit MyReplyView(std::function<void()> onTap, QWidget *parent = nullptr);
};

/// "Xem thêm bình luận trước đó..."
class ReplyLoadMore final : public TapArea
{
    Q_OBJECT

public:
    explicit ReplyLoadMore(std::function<void()> onTap, QWidget *parent = nullptr);
};

/// The label "Có bình luận mới" with an upward arrow.
class NewMessageToast final : public TapArea
{
    Q_OBJECT

public:
    explicit NewMessageToast(std::function<void()> onTap, QWidget *parent = nullptr);
};

/// A text button of the line under a bubble ("Phản hồi", "Xoá").
[[nodiscard]] TapArea *commentLink(const QString &text, std::function<void()> onTap,
                                   QWidget *parent);

} // namespace tovra::community
