/*
 * Declares the feedback page, which keeps the stars and topics in its own picks and leaves the
 * note, the topic list and the saving to the notifier it owns. The tap methods and send() are
 * public and are the same ones the buttons call, so calling them directly has the effect of a
 * click.
 */
#pragma once

#include "features/feedback_center/ui/feedback_notifier.h"

#include <QWidget>

class QPlainTextEdit;
class QLabel;
class QPushButton;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::feedback_center {

class AnimationFbIcon;

/// "Góp ý": the rating, the topics, the note and the send button over the header picture.
class FeedBackCenterScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit FeedBackCenterScreen(std::unique_ptr<FeedbackNotifier> notifier,
                                  QWidget *parent = nullptr);
    ~FeedBackCenterScreen() override;

    [[nodiscard]] FeedbackNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] const FeedbackPicks &picks() const { return m_picks; }
    [[nodiscard]] QPlainTextEdit *noteField() const { return m_note; }
    [[nodiscard]] RoundedTovraButton *sendButton() const { return m_send; }
    void tapStar(int index);
    void tapTopic(const QString &topic);
    void send();
    [[nodiscard]] const QList<AnimationFbIcon *> &stars() const { return m_stars; }

private:
    // Has to follow each change of m_picks, which sends no signal of its own.
    void render();

    std::unique_ptr<FeedbackNotifier> m_notifier;
    FeedbackPicks m_picks;
    // In order from the left, so a position here is the index tapStar() takes.
    QList<AnimationFbIcon *> m_stars;
    // This and the pointers below are set in the constructor; the widgets belong to Qt's parent
    // chain and are not deleted by hand.
    QWidget *m_chips;
    QPlainTextEdit *m_note;
    QLabel *m_counter;
    RoundedTovraButton *m_send;
};

} // namespace tovra::feedback_center
