#pragma once

#include <QWidget>

namespace tovra::mox {

class MoxCountdownV2;

/// The overview's white countdown card: a label and four numbers with their units.
class MoxCountDownOverview final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxCountDownOverview(QWidget *parent = nullptr);

    [[nodiscard]] MoxCountdownV2 *countdown() const { return m_countdown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MoxCountdownV2 *m_countdown = nullptr;
};

} // namespace tovra::mox
