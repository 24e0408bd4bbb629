#pragma once

#include <QString>

class QDateTime;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace tovra {
struct TextStyle;
}

namespace tovra::buysell {

// Pieces shared by the order book's cards and detail pages.

[[nodiscard]] QLabel *orderCardText(const QString &text, const TextStyle &style, QWidget *parent);
/// A row label in the theme's unselected-control colour.
[[nodiscard]] QLabel *orderCardLabel(const QString &text, QWidget *parent);
/// `label` at the left, `value` pushed to the right.
[[nodiscard]] QHBoxLayout *orderCardRow(QWidget *label, QWidget *value);
/// The small grey arrow that says the card opens something.
[[nodiscard]] QLabel *orderCardArrow(QWidget *parent);
/// Vietnam time, "dd-MM-yyyy HH:mm:ss"; empty for no time.
[[nodiscard]] QString orderCardTime(const QDateTime &time);
/// Vietnam time, "dd/MM/yyyy - HH:mm:ss", as the detail pages show it.
[[nodiscard]] QString orderDetailTime(const QDateTime &time);
/// Whole đồng grouped with "." and followed by "đ".
[[nodiscard]] QString orderMoney(qint64 amount);

} // namespace tovra::buysell
