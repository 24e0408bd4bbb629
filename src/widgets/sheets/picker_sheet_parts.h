#pragma once

#include <QString>

class QDateTimeEdit;
class QVBoxLayout;
class QWidget;

namespace tovra {

// The date and the time sheet share one frame: title bar and divider, the wheel in the
// middle, "Xong" at the bottom. Each builds its parts in that order, so focus follows it.

/// Makes `sheet` 380 high and gives it a column topped by the titled bar and a divider.
[[nodiscard]] QVBoxLayout *addPickerSheetTop(QWidget *sheet, const QString &title);
/// Styles the wheel and centres it in the stretching middle, `sideMargin` either side.
void addPickerSheetWheel(QVBoxLayout *layout, QDateTimeEdit *wheel, int sideMargin);
/// The bottom row holding the done button, padded as the frame around `frameParent`.
void addPickerSheetDone(QVBoxLayout *layout, QWidget *done, QWidget *frameParent);

} // namespace tovra
