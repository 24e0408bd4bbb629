#pragma once

#include "features/community/data/cm_comment_records.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace tovra {
class TapArea;
}

namespace tovra::community {

class PostCommentBloc;
class ReplyBloc;

/// The comment field with its send button: a comment of the post, or a reply to `replyTo`.
/// The text is sent as typed and cleared at once.
class InputCommentView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 300;

    struct Args
    {
        QString postId;
        std::optional<CmComment> replyTo;
        std::function<void()> onReplySent;
        std::function<void()> onCommentSent;
    };
    InputCommentView(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                     QWidget *parent = nullptr);

    void setReplyTo(std::optional<CmComment> replyTo) { m_args.replyTo = std::move(replyTo); }
    [[nodiscard]] QPlainTextEdit *field() const { return m_field; }
    [[nodiscard]] TapArea *sendButton() const { return m_send; }
    [[nodiscard]] bool canSend() const;
    void send();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextChanged();
    void restyle();

    Args m_args;
    PostCommentBloc &m_comments;
    ReplyBloc &m_replies;
    QPlainTextEdit *m_field = nullptr;
    TapArea *m_send = nullptr;
};

/// The bar at the bottom of the post detail: the reply banner when a comment is replied to,
/// the user's avatar and the field. Until the user may take part, a tap runs the community gate.
class CmCommentInput final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString postId;
        std::function<void()> onCancelReply;
        std::function<void()> onSent;
    };
    CmCommentInput(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                   QWidget *parent = nullptr);

    void setReplyTarget(std::optional<CmComment> target);
    [[nodiscard]] InputCommentView *input() const { return m_input; }
    [[nodiscard]] QLabel *banner() const { return m_bannerText; }
    [[nodiscard]] bool isLive() const { return m_live; }
    /// Takes the state of the community user again (after the gate let them in).
    void refreshLive();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Args m_args;
    InputCommentView *m_input = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    QWidget *m_gate = nullptr;
    bool m_live = false;
};

} // namespace tovra::community
