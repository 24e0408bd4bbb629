#pragma once

#include "features/mox/data/mox_records.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;
class QVariantAnimation;

namespace tovra {
class CircleNetworkImage;
}

namespace tovra::mox {

class MoxAnimatedText;

/// One podium card: avatar (the crown above the first), medal, name, profit and loss and the
/// prize band in the place's metal.
class MoxLeaderboardPodiumCard : public QWidget
{
    Q_OBJECT

public:
    MoxLeaderboardPodiumCard(int place, MoxContestant contestant, QWidget *parent = nullptr);

    [[nodiscard]] int place() const { return m_place; }
    [[nodiscard]] const MoxContestant &contestant() const { return m_contestant; }
    /// The same contestant with new values: the profit and loss animates.
    void setContestant(MoxContestant contestant);
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString pnlText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();

    int m_place;
    MoxContestant m_contestant;
    CircleNetworkImage *m_avatar = nullptr;
    QWidget *m_medal = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_pnl = nullptr;
    MoxAnimatedText *m_animatedPnl = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_prize = nullptr;
    int m_avatarTop = 0;
};

class MoxLeaderboardPodiumFirst final : public MoxLeaderboardPodiumCard
{
    Q_OBJECT

public:
    explicit MoxLeaderboardPodiumFirst(MoxContestant contestant, QWidget *parent = nullptr)
        : MoxLeaderboardPodiumCard(1, std::move(contestant), parent)
    {}
};

class MoxLeaderboardPodiumSecond final : public MoxLeaderboardPodiumCard
{
    Q_OBJECT

public:
    explicit MoxLeaderboardPodiumSecond(MoxContestant contestant, QWidget *parent = nullptr)
        : MoxLeaderboardPodiumCard(2, std::move(contestant), parent)
    {}
};

class MoxLeaderboardPodiumThird final : public MoxLeaderboardPodiumCard
{
    Q_OBJECT

public:
    explicit MoxLeaderboardPodiumThird(MoxContestant contestant, QWidget *parent = nullptr)
        : MoxLeaderboardPodiumCard(3, std::move(contestant), parent)
    {}
};

/// A podium card that flips horizontally in 500 ms when its place changes hands.
class MoxFlippable final : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<MoxLeaderboardPodiumCard *(const MoxContestant &, QWidget *)>;

    MoxFlippable(MoxContestant contestant, Builder builder, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    [[nodiscard]] MoxLeaderboardPodiumCard *card() const { return m_card; }
    [[nodiscard]] bool isFlipping() const;
    /// Another contestant flips the card; the same one redraws it in place.
    void setContestant(const MoxContestant &contestant);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Builder m_builder;
    std::function<void()> m_onTap;
    MoxLeaderboardPodiumCard *m_card = nullptr;
    QVariantAnimation *m_flip = nullptr;
    QPixmap m_front;
    QPixmap m_back;
};

} // namespace tovra::mox
