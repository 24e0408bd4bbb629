#pragma once

#include "widgets/lists/refresh_controller.h"

#include <QWidget>

class QTimer;

namespace tovra {

/// The load-more footer, 60 high: a grey arrow while idle, a spinner while loading, an error
/// mark after a failure and nothing once there is no more data.
class RefreshFooterIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 60;
    static constexpr int kCompletedMs = 300;

    explicit RefreshFooterIndicator(QWidget *parent = nullptr);

    void setStatus(LoadStatus status);
    [[nodiscard]] LoadStatus status() const { return m_status; }
    /// The user has pulled far enough that releasing loads.
    void setReadyToLoad(bool ready);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LoadStatus m_status = LoadStatus::idle;
    bool m_ready = false;
    QTimer *m_tick = nullptr;
    int m_angle = 0;
};

} // namespace tovra
