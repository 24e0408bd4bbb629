/*
 * Builds the writing side of the comments: a growing text field with a send button, and the bottom
 * bar that wraps it with a reply banner, an avatar and a gate. Sent text leaves as an event, to
 * the comment bloc when no reply target is set and to the reply bloc otherwise, and the field is
 * emptied without waiting for a result. The bar decides the target and passes it to the field
 * through setReplyTarget. Until the user's state allows commenting, a transparent tap area covers
 * the field, and refreshLive must run again for it to go away.
 */
#include "features/community/feed/ui/comments/input_comment_view.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "features/account/data/user_info_v2.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/community_tracking.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/comments/post_comment_bloc.h"
#include "features/community/feed/ui/comments/reply_bloc.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "widgets/images/circle_network_image.h"
#include "widgets/theme/community_comment_palette.h"
#include "widgets/theme/theme_model.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace comment_colors = palette::community_comment;

// The lower bound is also the height the field starts with; past the upper bound the text scrolls
// inside the field, with its scroll bar hidden.
constexpr int kFieldMinHeight = 36;
constexpr int kFieldMaxHeight = 120;

/// The send arrow: in its own colours when there is something to send, greyed otherwise.
class SendButton final : public TapArea
{
public:
    SendButton(std::function<void()> onTap, QWidget *parent)
        : TapArea(std::move(onTap), parent), m_svg(cmAsset(QStringLiteral("send_icon.svg")))
    {
        setObjectName(QStringLiteral("CmSendComment"));
        setFixedSize(42, 42);
    }
    // Repaints only on a real change, since this is called for each edit of the text.
    void setActive(bool active)
    {
        if (active != m_active) {
            m_active = active;
            update();
        }
    }
    [[nodiscard]] bool active() const { return m_active; }

protected:
    // The arrow is drawn into its own transparent image first. SourceIn then recolours just the
    // pixels the arrow covers; done straight on the widget, it would also tint the background
    // already painted there.
    void paintEvent(QPaintEvent *) override
    {
        const QSize size(22, 20);
        // The image is sized in device pixels and then given the ratio, so drawing stays in
        // logical units. At a ratio of 2 it holds 44 x 40 pixels and still counts as 22 x 20.
        QImage image(size * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        {
            // This painter lives in an inner block so that it has finished with the image before
            // the image is drawn on the button.
            QPainter picture(&image);
            m_svg.render(&picture, QRectF(QPointF(0, 0), size));
            if (!m_active) {
                picture.setCompositionMode(QPainter::CompositionMode_SourceIn);
                picture.fillRect(QRectF(QPointF(0, 0), size), QColor(comment_colors::kUnselected));
            }
        }
        QPainter painter(this);
        // Centres the arrow: in the 42 x 42 button it starts at (10, 11).
        painter.drawImage(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0),
                          image);
    }

private:
    QSvgRenderer m_svg;
    bool m_active = false;
};

struct InputAuthor
{
    QString id;
    QString name;
    QString avatar;
};

// Read anew at each call, so a comment carries the user as they are at sending. Without user info
// the id and avatar are empty and the default name stands in.
InputAuthor inputAuthor()
{
    if (!cmUser().userInfo())
        return {QString(), QString::fromUtf16(kCmDefaultUserName), QString()};
    return {cmUser().id(), cmUser().fullName(), cmUser().avatarUrl()};
}

} // namespace

InputCommentView::InputCommentView(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                                   QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_comments(comments), m_replies(replies)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("CmCommentField"));
    m_field->setPlaceholderText(i18n(QStringLiteral("input comment")));
    m_field->setFont(TextStyle{14, 400, 20, QColor(comment_colors::kInk)}.font());
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_field->setFixedHeight(kFieldMinHeight);
    m_field->installEventFilter(this);
    // onTextChanged uses m_send, so no text may be put in the field before the button below
    // exists.
    connect(m_field, &QPlainTextEdit::textChanged, this, &InputCommentView::onTextChanged);
    row->addWidget(m_field, 1);
    // The button takes taps even when greyed; send() itself turns away a blank text.
    m_send = new SendButton([this] { send(); }, this);
    // Aligned to the bottom, the button stays beside the last line as the field grows.
    row->addWidget(m_send, 0, Qt::AlignBottom);
    restyle();
}

// Trimming serves this test alone: a text of spaces and line breaks counts as empty, but send()
// passes on the untrimmed text.
bool InputCommentView::canSend() const
{
    return !m_field->toPlainText().trimmed().isEmpty();
}

void InputCommentView::onTextChanged()
{
    const QString text = m_field->toPlainText();
    if (text.size() > kMaxLength) {
        // Setting the text emits textChanged again, and that nested call does the sizing and the
        // button, so this one just returns. A paste that makes 305 characters is cut to 300, which
        // passes the check the second time round. The length is in UTF-16 units, so an emoji may
        // count as two or more.
        m_field->setPlainText(text.left(kMaxLength));
        // setPlainText leaves the cursor at the start, which would make further typing land before
        // the text.
        m_field->moveCursor(QTextCursor::End);
        return;
    }
    // The field grows with its text, up to a few lines.
    const int lines = int(m_field->document()->size().height());
    // The layout of a plain text document gives its height in lines, not pixels, hence the
    // multiplication. With a line spacing of 20, one line gives 36, three give 76, and six give
    // 136, which is capped at 120.
    const int height = std::clamp(lines * m_field->fontMetrics().lineSpacing() + 16,
                                  kFieldMinHeight, kFieldMaxHeight);
    m_field->setFixedHeight(height);
    static_cast<SendButton *>(m_send)->setActive(canSend());
}

void InputCommentView::restyle()
{
    // The border depends on the focus, so the whole style sheet is set again on each focus change
    // seen by eventFilter.
    const QColor border(m_field->hasFocus() ? comment_colors::kPrimary
                                            : comment_colors::kFieldBorder);
    m_field->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; "
                                          "border-radius: 18px; padding: 2px 5px 2px 14px; "
                                          "background: white; color: %2; }")
                               .arg(border.name(), QColor(comment_colors::kInk).name()));
}

bool InputCommentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        restyle();
    // The event is only watched, not consumed, so the field still handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void InputCommentView::send()
{
    if (!canSend())
        return;
    const QString text = m_field->toPlainText();
    const InputAuthor author = inputAuthor();
    // The target is looked at when sending, so a change of it halfway through typing decides where
    // the text goes.
    if (!m_args.replyTo) {
        m_comments.add(SendCommentEvent{
            CmComment::create(author.avatar, m_args.postId, text, author.id, author.name)});
        if (m_args.onCommentSent)
            m_args.onCommentSent();
    } else {
        CmReply reply;
        reply.avatarUrl = author.avatar;
        reply.createdAt = clock().now().toLocalTime();
        reply.text = text;
        reply.userId = author.id;
        reply.fullName = author.name;
        // The target's id is copied into the event before onReplySent runs, because that callback
        // may clear replyTo.
        m_replies.add(CreateReply{m_args.postId, m_args.replyTo->id, reply});
        if (m_args.onReplySent)
            m_args.onReplySent();
    }
    CommunityTracking::trackActionComment(m_args.postId);
    // Clearing emits textChanged, which shrinks the field to its least height and greys the arrow.
    // Dropping the focus afterwards brings back the plain border.
    m_field->clear();
    m_field->clearFocus();
}

CmCommentInput::CmCommentInput(Args args, PostCommentBloc &comments, ReplyBloc &replies,
                               QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("CmCommentInput"));
    // A QWidget subclass paints the background and border of a style sheet only with this
    // attribute. The selector by object name keeps the style off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CmCommentInput { background: white; border-top: 1px solid %1; }")
                      .arg(QColor(comment_colors::kRowBorder).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(6);

    m_banner = new QWidget(this);
    auto *bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(0, 0, 0, 0);
    bannerRow->setSpacing(6);
    m_bannerText = new QLabel(m_banner);
    m_bannerText->setObjectName(QStringLiteral("CmReplyBanner"));
    m_bannerText->setTextFormat(Qt::RichText);
    m_bannerText->setStyleSheet(
        TextStyle{12, 400, 16, QColor(comment_colors::kMuted)}.styleSheet());
    bannerRow->addWidget(m_bannerText);
    bannerRow->addWidget(new QLabel(QStringLiteral("•"), m_banner));
    // The link only calls the owner's callback; the banner goes away when setReplyTarget is called
    // without a target.
    bannerRow->addWidget(commentLink(i18n(QStringLiteral("cm_comment_cancel_reply")),
                                     m_args.onCancelReply, m_banner));
    bannerRow->addStretch(1);
    m_banner->hide();
    column->addWidget(m_banner);

    auto *row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(new CircleNetworkImage(inputAuthor().avatar, 32, this), 0, Qt::AlignBottom);
    // The field starts in comment mode. A sent reply ends through the same callback as a tap on
    // cancel, so both leave reply mode the same way.
    m_input = new InputCommentView({.postId = m_args.postId,
                                    .replyTo = std::nullopt,
                                    .onReplySent = m_args.onCancelReply,
                                    .onCommentSent = m_args.onSent},
                                   comments, replies, this);
    row->addWidget(m_input, 1);
    column->addLayout(row);

    // Over the field until the user may comment: a tap leads through the gate.
    QPointer<CmCommentInput> self(this);
    // The gate's callback may run after the bar is gone, so it holds a guarded pointer. When
    // needPaperwork returns false there is nothing to wait for, and the state is taken again at
    // once.
    m_gate = new TapArea(
        [self] {
            if (!self)
                return;
            const bool stop = cmUser().needPaperwork([self] {
                if (self)
                    self->refreshLive();
            });
            if (!stop)
                self->refreshLive();
        },
        m_input);
    m_gate->setObjectName(QStringLiteral("CmCommentGate"));
    // The gate is in no layout, so it has to follow the size of the field by hand. The filter goes
    // in after m_gate is made, because eventFilter uses it without a check.
    m_input->installEventFilter(this);
    refreshLive();
}

bool CmCommentInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::Resize)
        m_gate->setGeometry(m_input->rect());
    return QWidget::eventFilter(watched, event);
}

void CmCommentInput::refreshLive()
{
    const auto &info = cmUser().userInfo();
    // All three must hold: user info is there, its eKYC status is complete, and there is a
    // community profile.
    m_live = info && info->ekycStatus == EkycStatus::complete && cmUser().profile();
    m_gate->setVisible(!m_live);
    m_gate->setGeometry(m_input->rect());
    m_gate->raise();
    // The gate stops taps only; read-only also stops typing if the field gets the focus from the
    // keyboard.
    m_input->field()->setReadOnly(!m_live);
}

// Call it with a comment to enter reply mode and with nothing to leave it. Text already typed
// stays in the field either way.
void CmCommentInput::setReplyTarget(std::optional<CmComment> target)
{
    m_input->setReplyTo(target);
    m_banner->setVisible(target.has_value());
    if (!target)
        return;
    const QString me = cmUser().userInfo() ? cmUser().id() : QString();
    // The label shows rich text for the bold name, so the name is escaped: "A<i>" must appear as
    // typed and not switch to italics.
    m_bannerText->setText(target->userId == me
                              ? i18n(QStringLiteral("cm_comment_replying_self"))
                              : i18n(QStringLiteral("cm_comment_replying_to"),
                                     {{QStringLiteral("name"),
                                       QStringLiteral("<b>") + target->fullName.toHtmlEscaped() +
                                           QStringLiteral("</b>")}}));
}

} // namespace tovra::community
