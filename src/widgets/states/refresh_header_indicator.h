#pragma once

#include "widgets/lists/refresh_controller.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QTimer;

namespace tovra {

/// The pull-to-refresh header: a round badge with a spinner that floats in front of the list.
/// While pulled the arc follows the pull; while refreshing it turns.
class RefreshHeaderIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 80;
    static constexpr int kRestingDistance = 50;
    static constexpr int kCompletedMs = 500;

    explicit RefreshHeaderIndicator(std::optional<QColor> iconColor = std::nullopt,
                                    QWidget *parent = nullptr);

    void setStatus(RefreshStatus status);
    [[nodiscard]] RefreshStatus status() const { return m_status; }
    /// How far the user has pulled, 0 to 1 of the trigger distance.
    void setPullProgress(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    RefreshStatus m_status = RefreshStatus::idle;
    double m_progress = 0;
    QTimer *m_tick = nullptr;
    int m_angle = 0;
};

} // namespace tovra
