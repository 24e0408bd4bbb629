#pragma once

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tovra::mox {

class MoxLeaderboardBloc;
class MoxNavigator;

/// The contestant screen's excerpt: the board's first and last rows and the link to the
/// leaderboard; nothing before the start or while the board is empty.
class MoxLeaderboardContestant final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxLeaderboardContestant(MoxLeaderboardBloc &bloc, QWidget *parent = nullptr);

    [[nodiscard]] int rowCount() const;

private:
    void render();

    MoxLeaderboardBloc &m_bloc;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
};

/// The overview's preview: the first five rows with prize in the light style, a tap opening
/// the leaderboard; nothing before the start or without rows.
class MoxLeaderboardRegister final : public QWidget
{
    Q_OBJECT

public:
    MoxLeaderboardRegister(MoxLeaderboardBloc &bloc, std::unique_ptr<MoxNavigator> navigator,
                           QWidget *parent = nullptr);
    ~MoxLeaderboardRegister() override;

    [[nodiscard]] int rowCount() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void render();

    MoxLeaderboardBloc &m_bloc;
    std::unique_ptr<MoxNavigator> m_navigator;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    int m_rows = 0;
};

} // namespace tovra::mox
