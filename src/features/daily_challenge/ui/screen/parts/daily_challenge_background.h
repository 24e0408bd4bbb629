#pragma once

#include <QWidget>

namespace tovra::daily_challenge {

/// The challenge's vertical two-colour gradient behind a page's content.
class DailyChallengeBackground final : public QWidget
{
    Q_OBJECT

public:
    explicit DailyChallengeBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::daily_challenge
