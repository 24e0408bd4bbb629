#pragma once

#include "widgets/controls/figure_label.h"

#include <QColor>
#include <QLabel>
#include <QString>

#include <optional>

class QHBoxLayout;

namespace tovra {
struct TextStyle;
}

namespace tovra::portfolio {

/// The text that replaces money figures while balances are hidden.
[[nodiscard]] QString hiddenFormat();
/// Floored and grouped; "-" for none; the hidden text while hidden.
[[nodiscard]] QString moneyText(std::optional<double> value, bool hidden);
/// Two decimals with a decimal comma and "%".
[[nodiscard]] QString percentText(double value);
/// Green above 0, red below, orange at 0.
[[nodiscard]] QColor percentColor(double value);

/// An arrow and a percentage in the colour of their sign, as the profit-and-loss blocks show.
class PercentMark final : public FigureLabel
{
public:
    explicit PercentMark(QWidget *parent = nullptr);
    /// `absolute`: the figure without its sign (the arrow still shows it).
    void setValue(double value, bool absolute = false);
};

/// A round dot of one colour.
class ColorDot final : public QWidget
{
public:
    explicit ColorDot(const QColor &color, int size = 8, QWidget *parent = nullptr);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

[[nodiscard]] QLabel *portfolioLabel(const QString &text, const TextStyle &style,
                                     const QColor &color, QWidget *parent);
/// An amount that follows live prices, right-aligned.
[[nodiscard]] FigureLabel *portfolioFigure(const TextStyle &style, const QColor &color,
                                           QWidget *parent);

} // namespace tovra::portfolio
