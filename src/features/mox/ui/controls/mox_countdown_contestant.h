#pragma once

#include <QWidget>

namespace tovra::mox {

class MoxCountdownV2;

/// The contestant screen's ribbon: before the start, in the last week and after the end.
class MoxCountdownContestant final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxCountdownContestant(QWidget *parent = nullptr);

    [[nodiscard]] MoxCountdownV2 *countdown() const { return m_countdown; }

private:
    MoxCountdownV2 *m_countdown = nullptr;
};

/// The ribbon's trapezoid: its top edge 12 shorter than the bottom one at each end.
class MoxRibbon final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxRibbon(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::mox
