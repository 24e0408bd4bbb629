/*
 * Draws the conversation and the line to write in. The constructor builds all the widgets once,
 * and `render` then brings them in line with the notifier whenever it reports a change or the
 * input text changes. Sending goes through `submit`, from the button as well as from the Enter
 * key. The window remembers the numbers of the bubbles it has drawn, so a usual update only
 * appends new ones.
 */
#include "features/support_chat/ui/support_chat_window.h"

#include "core/i18n.h"
#include "features/support_chat/ui/support_chat_notifier.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::support_chat {

namespace {

constexpr int kBubbleRadius = 14;

// Builds a full-width row holding one bubble. The stretch goes before the user's text and after
// the agent's, which pushes the two to opposite sides.
QWidget *chatBubble(const SupportChatMessage &message, QWidget *parent)
{
    const ThemeData &theme = ThemeModel::current();
    auto *row = new QWidget(parent);
    row->setObjectName(message.fromAgent ? QStringLiteral("supportChatAgentMessage")
                                         : QStringLiteral("supportChatUserMessage"));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(message.text, row);
    text->setObjectName(QStringLiteral("supportChatMessageText"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setFont(theme.bodyMedium.font());
    // Caps the width so that long text wraps and the bubble's side stays visible.
    text->setMaximumWidth(260);
    const QColor fill = message.fromAgent ? QColor(palette::kChipIdle) : theme.primaryColor;
    const QColor ink = message.fromAgent ? QColor(palette::kTextInk) : QColor(Qt::white);
    // The first `arg` call fills both colours in one pass, and the second puts the radius into the
    // place that is left, %3.
    text->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px;"
                                       " padding: 8px 12px; }")
                            .arg(fill.name(), ink.name())
                            .arg(kBubbleRadius));
    text->setToolTip(message.createdAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    if (!message.fromAgent)
        line->addStretch(1);
    line->addWidget(text);
    if (message.fromAgent)
        line->addStretch(1);
    return row;
}

} // namespace

SupportChatWindow::SupportChatWindow(std::unique_ptr<SupportChatNotifier> notifier,
                                     std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("supportChatWindow"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("support_menu_chat")),
                                       .onBack = std::move(onBack),
                                       .divider = true},
                                      this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("supportChatMessages"));
    // Lets the content grow with the viewport, which the stretch at its top needs in order to have
    // spare height to take up.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(m_scroll);
    fillBackground(*content, theme.scaffoldBackgroundColor);
    m_bubbles = new QVBoxLayout(content);
    m_bubbles->setContentsMargins(16, 16, 16, 16);
    m_bubbles->setSpacing(8);
    // Takes the spare height above the messages, so a short conversation sits at the bottom, next
    // to the input.
    m_bubbles->addStretch(1);
    m_typing = new QLabel(i18n(QStringLiteral("support_chat_typing")), content);
    m_typing->setObjectName(QStringLiteral("supportChatTyping"));
    m_typing->setFont(theme.bodySmall.font());
    QPalette muted = m_typing->palette();
    muted.setColor(QPalette::WindowText, QColor(palette::kTextMuted));
    m_typing->setPalette(muted);
    // Must remain the last item of this layout: `render` inserts bubbles just before the last one.
    m_bubbles->addWidget(m_typing);
    m_scroll->setWidget(content);
    column->addWidget(m_scroll, 1);

    m_failure = new QWidget(this);
    m_failure->setObjectName(QStringLiteral("supportChatFailure"));
    auto *failure = new QVBoxLayout(m_failure);
    failure->setContentsMargins(16, 24, 16, 24);
    failure->setSpacing(12);
    auto *failureText = new QLabel(i18n(QStringLiteral("support_chat_failed")), m_failure);
    failureText->setAlignment(Qt::AlignCenter);
    failureText->setWordWrap(true);
    failure->addWidget(failureText);
    auto *retry = new RoundedTovraButton({.title = i18n(QStringLiteral("support_chat_retry")),
                                          .onPressed = [this] { m_notifier->retry(); }},
                                         m_failure);
    retry->setObjectName(QStringLiteral("supportChatRetry"));
    failure->addWidget(retry);
    // Shares the space above the composer with the message list; `render` shows one of the two at
    // a time.
    column->addWidget(m_failure);

    auto *composer = new QWidget(this);
    fillBackground(*composer, theme.bottomNavigation.backgroundColor);
    auto *composerRow = new QHBoxLayout(composer);
    composerRow->setContentsMargins(16, 8, 16, 12);
    composerRow->setSpacing(8);
    m_input = new QLineEdit(composer);
    m_input->setObjectName(QStringLiteral("supportChatInput"));
    m_input->setPlaceholderText(i18n(QStringLiteral("support_chat_hint")));
    m_input->setMaxLength(1000);
    m_input->setMinimumHeight(40);
    // The border colour is written with its alpha, which the plain "#rrggbb" form used for the
    // background would lose.
    m_input->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 20px;"
                       " padding: 0 14px; background: %2; }")
            .arg(theme.dividerColor.name(QColor::HexArgb), theme.scaffoldBackgroundColor.name()));
    // Enter works even while the Send button is disabled, which is why `submit` checks the status
    // and the text again.
    connect(m_input, &QLineEdit::returnPressed, this, &SupportChatWindow::submit);
    // Each edit redraws so that the Send button turns on or off with the text.
    connect(m_input, &QLineEdit::textChanged, this, [this] { render(); });
    composerRow->addWidget(m_input, 1);
    m_send = new RoundedTovraButton({.title = i18n(QStringLiteral("support_chat_send")),
                                     .onPressed = [this] { submit(); },
                                     .cornerRadius = 20,
                                     .padding = QMargins(16, 0, 16, 0)},
                                    composer);
    m_send->setObjectName(QStringLiteral("supportChatSend"));
    m_send->setFixedHeight(40);
    composerRow->addWidget(m_send);
    column->addWidget(composer);

    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    // Runs once before loading starts, so the failure panel and the typing label are hidden from
    // the outset. It needs the widgets above, the Send button included, to exist already.
    render();
    m_notifier->start();
}

SupportChatWindow::~SupportChatWindow()
{
    // Cut before disposing, so that no late change can call `render` on a window being torn down.
    disconnect(m_notifier.get(), nullptr, this, nullptr);
    m_notifier->dispose();
}

// Safe to repeat at will: without new messages it adds no bubble and leaves the scroll position
// alone, which matters because each successful poll ends up here.
void SupportChatWindow::render()
{
    const bool failed = m_notifier->status() == SupportChatNotifier::Status::failed;
    const bool ready = m_notifier->status() == SupportChatNotifier::Status::ready;
    m_failure->setVisible(failed);
    m_scroll->setVisible(!failed);
    const QList<SupportChatMessage> &messages = m_notifier->messages();
    // Usually messages join at the end; one that lands between shown ones redraws them all.
    bool inPlace = messages.size() >= m_shownSeqs.size();
    for (qsizetype i = 0; inPlace && i < m_shownSeqs.size(); ++i)
        inPlace = messages.at(i).seq == m_shownSeqs.at(i);
    if (!inPlace) {
        // Deleting a widget also takes it out of its layout. The stretch and the typing label are
        // not in this list, so they survive.
        for (QWidget *bubble : std::as_const(m_shownBubbles))
            delete bubble;
        // Both lists describe the same bubbles by index and have to be emptied together; the loop
        // below then starts at 0.
        m_shownBubbles.clear();
        m_shownSeqs.clear();
    }
    // Taken before the loop, which makes the two sizes equal.
    const bool added = messages.size() > m_shownSeqs.size();
    for (qsizetype i = m_shownSeqs.size(); i < messages.size(); ++i) {
        QWidget *bubble = chatBubble(messages.at(i), m_scroll->widget());
        // With no bubbles the layout holds the stretch and the typing label, so the count is 2 and
        // the first bubble goes in at 1, between them.
        m_bubbles->insertWidget(m_bubbles->count() - 1, bubble);
        m_shownBubbles.append(bubble);
        m_shownSeqs.append(messages.at(i).seq);
    }
    m_typing->setVisible(m_notifier->isAwaitingReply());
    RoundedTovraButton::Args args = m_send->args();
    args.disabled = !ready || m_input->text().trimmed().isEmpty();
    m_send->setArgs(args);
    // Waits for the next turn of the event loop, because the scroll bar's maximum does not cover
    // the new bubbles until the layout has run. With `this` as context the call is dropped if the
    // window goes first.
    if (added)
        QTimer::singleShot(0, this, [this] {
            m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
        });
}

void SupportChatWindow::submit()
{
    // Sending waits for the first successful load, and the typed text stays in the field until
    // then.
    if (m_notifier->status() != SupportChatNotifier::Status::ready)
        return;
    const QString text = m_input->text();
    if (text.trimmed().isEmpty())
        return;
    // Clearing fires `textChanged`, so `render` disables the Send button before the message
    // leaves; `text` is a copy and keeps the words.
    m_input->clear();
    m_notifier->send(text);
}

} // namespace tovra::support_chat
