#pragma once

#include <QColor>

namespace tovra::notification_in_app {

// The notification centre's own colours; everything else comes from the theme.
inline const QColor kNotificationUnreadDot = QColor(0xFFFF5A1F);
inline const QColor kNotificationChipIdle = QColor(0xFFEFF1F5);
inline const QColor kNotificationChipIdleText = QColor(0xFF2B3040);
inline const QColor kNotificationCardBackground = QColor(0xFFFFFFFF);
inline const QColor kNotificationMutedText = QColor(0xFF7A8194);
inline const QColor kNotificationPageBackground = QColor(0xFFF4F6FA);
/// White at 60 % over a read card.
inline const QColor kNotificationReadVeil = QColor(255, 255, 255, 153);

} // namespace tovra::notification_in_app
