#pragma once

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QColor>

class QLabel;
class QWidget;

namespace tovra::totp {

// The few colours of the Smart OTP pages that the theme has no role for.
/// Notes, the lock warning and the count-down.
inline const QColor kTotpWarningColor(palette::kWarningOrange);
/// The tinted boxes behind notes and warnings.
inline const QColor kTotpNoteBackground(palette::kWarningCream);
/// The code's time bar: its track, and the ends of its gradient fill.
inline const QColor kTotpTimeTrack(palette::kTimeTrack);
inline const QColor kTotpTimeFillStart(palette::kTimeFillStart);
inline const QColor kTotpTimeFillEnd(palette::kTimeFillEnd);

/// The page's text in the theme's font at `size` px and `weight`, in the theme's text colour
/// unless given.
[[nodiscard]] TextStyle totpTextStyle(int size, int weight = 400,
                                      const QColor &color = QColor(Qt::black));
/// A wrapping label drawn in `style`, named `objectName` when given (tests find parts by name).
[[nodiscard]] QLabel *totpLabel(const QString &text, const TextStyle &style,
                                Qt::Alignment alignment = Qt::AlignLeft,
                                const QString &objectName = {});
/// Sets `label`'s font and text colour from `style`.
void applyTotpStyle(QLabel &label, const TextStyle &style);
/// The side margin of every Smart OTP page: the layout scaling's horizontal padding.
[[nodiscard]] int totpPadding();

} // namespace tovra::totp
