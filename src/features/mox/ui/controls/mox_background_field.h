#pragma once

#include <QPixmap>
#include <QWidget>

namespace tovra::mox {

/// A child on the contest's night stadium, the picture fitted to the width from the top.
class MoxBackgroundField : public QWidget
{
    Q_OBJECT

public:
    explicit MoxBackgroundField(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// The contestant screen's header background.
class MoxBackgroundFieldContestant final : public MoxBackgroundField
{
    Q_OBJECT

public:
    using MoxBackgroundField::MoxBackgroundField;
};

/// The leaderboard's page background.
class MoxBackgroundFieldLeaderboard final : public MoxBackgroundField
{
    Q_OBJECT

public:
    using MoxBackgroundField::MoxBackgroundField;
};

/// The home's stadium band, two thirds of the screen high, behind the home's content.
class MoxHomeBackground final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxHomeBackground(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_band;
};

} // namespace tovra::mox
