#pragma once

#include <QList>
#include <QWidget>

#include <functional>

#include <memory>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::support_chat {

class SupportChatNotifier;

/// The chat window: the conversation with the support desk, newest at the bottom, and a line
/// to write in. It owns its holder and starts it.
class SupportChatWindow final : public QWidget
{
    Q_OBJECT

public:
    SupportChatWindow(std::unique_ptr<SupportChatNotifier> notifier, std::function<void()> onBack,
                      QWidget *parent = nullptr);
    ~SupportChatWindow() override;

    [[nodiscard]] SupportChatNotifier &notifier() const { return *m_notifier; }

private:
    void render();
    void submit();

    std::unique_ptr<SupportChatNotifier> m_notifier;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_bubbles = nullptr;
    QLabel *m_typing = nullptr;
    QWidget *m_failure = nullptr;
    QLineEdit *m_input = nullptr;
    RoundedTovraButton *m_send = nullptr;
    QList<QWidget *> m_shownBubbles;
    QList<qint64> m_shownSeqs;
};

} // namespace tovra::support_chat
