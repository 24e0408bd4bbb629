#pragma once

#include "widgets/theme/palette.h"

#include <QColor>

namespace tovra::notification_in_app {

// The notification centre's own colours; everything else comes from the theme.
inline const QColor kNotificationUnreadDot = QColor(palette::kUnreadDot);
inline const QColor kNotificationChipIdle = QColor(palette::kChipIdle);
inline const QColor kNotificationChipIdleText = QColor(palette::kChipText);
inline const QColor kNotificationCardBackground = QColor(palette::kWhite);
inline const QColor kNotificationMutedText = QColor(palette::kTextFaded);
inline const QColor kNotificationPageBackground = QColor(palette::kPageGrey);
/// White at 60 % over a read card.
inline const QColor kNotificationReadVeil = QColor::fromRgba(palette::kReadVeil);

} // namespace tovra::notification_in_app
