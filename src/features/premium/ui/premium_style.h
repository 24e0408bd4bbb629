#pragma once

#include "widgets/theme/theme_model.h"

#include <QColor>

class QLabel;
class QWidget;

namespace tovra::premium {

// The plan page's colours and texts.

/// The VIP column, card strip and price.
[[nodiscard]] QColor premiumVipBlue();
/// The selected card's border.
[[nodiscard]] QColor premiumSelectedBorder();
/// The basic card's strip.
[[nodiscard]] QColor premiumBasicStrip();
/// The basic column's texts.
[[nodiscard]] QColor premiumBasicText();
/// Borders of the table and the unselected card.
[[nodiscard]] QColor premiumBorder();

/// A label of the plan page, word-wrapped unless `oneLine`.
[[nodiscard]] QLabel *premiumLabel(const QString &text, const TextStyle &style, QWidget *parent,
                                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                                   bool oneLine = false);

} // namespace tovra::premium
