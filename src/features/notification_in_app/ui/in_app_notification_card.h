#pragma once

#include "features/notification_in_app/data/in_app_notification.h"

#include <QAbstractButton>

class QLabel;

namespace tovra::notification_in_app {

/// One notification: its type icon, title and (while unread) a dot, the sub-title, message and
/// time label; a read card is veiled in white. It only reports taps; the page decides.
class InAppNotificationCard final : public QAbstractButton
{
    Q_OBJECT

public:
    InAppNotificationCard(InAppNotification notification, bool read, QWidget *parent = nullptr);

    [[nodiscard]] const InAppNotification &notification() const { return m_notification; }
    [[nodiscard]] bool isRead() const { return m_read; }
    void setRead(bool read);
    [[nodiscard]] QLabel *timeLabel() const { return m_time; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    InAppNotification m_notification;
    bool m_read = false;
    QWidget *m_unreadDot = nullptr;
    QLabel *m_time = nullptr;
    QWidget *m_veil = nullptr;
};

} // namespace tovra::notification_in_app
