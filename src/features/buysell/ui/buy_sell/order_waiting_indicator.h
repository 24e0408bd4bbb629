#pragma once

#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

namespace tovra::buysell {

/// The turning ring with the logo in its middle, one turn per period, while an order waits.
class OrderWaitingIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 2000;

    explicit OrderWaitingIndicator(int side, QWidget *parent = nullptr);

    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] QSize sizeHint() const override { return {m_side, m_side}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_side;
    QPixmap m_ring;
    QPixmap m_logo;
    QVariantAnimation *m_turn = nullptr;
};

} // namespace tovra::buysell
