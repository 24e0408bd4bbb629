#pragma once

#include "features/mox/data/mox_records.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace tovra {
class CircleNetworkImage;
}

namespace tovra::mox {

class MoxAnimatedText;

/// Rows are 38 high, the header row 45.
inline constexpr int kMoxRowHeight = 38;
inline constexpr int kMoxHeaderHeight = 45;

/// A leaderboard row with its prize column, in the dark or light style or as the own row.
class MoxLeaderboardTileWithPrize final : public QWidget
{
    Q_OBJECT

public:
    struct Style
    {
        bool isDark = true;
        bool isAlternate = false;
        bool isMe = false;
    };

    MoxLeaderboardTileWithPrize(MoxContestant contestant, Style style,
                                std::function<void()> onTap = {}, QWidget *parent = nullptr);

    [[nodiscard]] const MoxContestant &contestant() const { return m_contestant; }
    /// The own row keeps its identity across ranks; another row is drawn anew on a new rank.
    [[nodiscard]] QString identity() const;
    /// A new value of the same row: the rank and profit and loss animate where they do.
    void setContestant(MoxContestant contestant);
    [[nodiscard]] QString rankText() const;
    [[nodiscard]] QString nameText() const;
    [[nodiscard]] QString pnlText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();

    MoxContestant m_contestant;
    Style m_style;
    std::function<void()> m_onTap;
    QLabel *m_rank = nullptr;
    MoxAnimatedText *m_animatedRank = nullptr;
    CircleNetworkImage *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_pnl = nullptr;
    MoxAnimatedText *m_animatedPnl = nullptr;
    QLabel *m_prize = nullptr;
};

/// A plain row: rank, avatar, name and profit and loss in white on blue.
class MoxLeaderboardTile final : public QWidget
{
    Q_OBJECT

public:
    MoxLeaderboardTile(const MoxContestant &contestant, bool isAlternate,
                       QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isAlternate;
};

/// The column titles of the rows with prize.
class MoxLeaderboardHeaderWithPrize final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxLeaderboardHeaderWithPrize(bool isDark, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isDark;
};

/// The list's footer: a label, and an arrow in the dark style.
class MoxLeaderboardFooter : public QWidget
{
    Q_OBJECT

public:
    enum class Kind : quint8 { more, less };

    MoxLeaderboardFooter(Kind kind, bool isDark, std::function<void()> onTap,
                         QWidget *parent = nullptr);

    [[nodiscard]] Kind kind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Kind m_kind;
    bool m_isDark;
    std::function<void()> m_onTap;
};

/// "Xem thêm": dark, white with a downward arrow on navy; light, blue text on white.
class MoxLeaderboardFooterMore final : public MoxLeaderboardFooter
{
    Q_OBJECT

public:
    MoxLeaderboardFooterMore(bool isDark, std::function<void()> onTap, QWidget *parent = nullptr)
        : MoxLeaderboardFooter(Kind::more, isDark, std::move(onTap), parent)
    {}
};

/// "Thu gọn" with an upward arrow, white on navy.
class MoxLeaderboardFooterLess final : public MoxLeaderboardFooter
{
    Q_OBJECT

public:
    explicit MoxLeaderboardFooterLess(std::function<void()> onTap, QWidget *parent = nullptr)
        : MoxLeaderboardFooter(Kind::less, true, std::move(onTap), parent)
    {}
};

} // namespace tovra::mox
