#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::daily_challenge {

class ChallengeQuestionCubit;
class TextTimeCounter;

/// The bar that drains from full to empty over the time limit, with the countdown under it;
/// both start after the page's first frame, and an answer freezes the bar where it stands.
class QuestionLinearProcess final : public QWidget
{
    Q_OBJECT

public:
    explicit QuestionLinearProcess(ChallengeQuestionCubit &question, QWidget *parent = nullptr);

    [[nodiscard]] double fraction() const { return m_fraction; }
    [[nodiscard]] bool isFrozen() const { return m_frozen; }
    [[nodiscard]] TextTimeCounter *counter() const { return m_counter; }
    void onCancel(double fraction);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();

    class Bar;
    Bar *m_bar = nullptr;
    TextTimeCounter *m_counter = nullptr;
    QVariantAnimation *m_drain = nullptr;
    qint64 m_seconds = 0;
    bool m_started = false;
    bool m_frozen = false;
    double m_fraction = 1.0;
};

} // namespace tovra::daily_challenge
