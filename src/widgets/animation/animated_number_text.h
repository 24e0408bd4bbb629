#pragma once

#include "core/enum_from_string.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {

class PacedAnimation;

enum class ValueType : quint8 { balance, percent, price_stock };

template<> struct EnumNames<ValueType>
{
    static constexpr std::array kNames{
        std::pair{ValueType::balance, std::string_view("balance")},
        std::pair{ValueType::percent, std::string_view("percent")},
        std::pair{ValueType::price_stock, std::string_view("price_stock")}};
};

/// The text `AnimatedText` shows for value v of a kind.
[[nodiscard]] QString animatedValueText(ValueType type, double value);

/// A number that counts from the start to the end value while it swells and settles. Each
/// `setValues` with differing values restarts it, even for the same pair.
class AnimatedNumberText : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QString(double value)>;

    AnimatedNumberText(double start, double end, int durationMs, Builder builder, QFont font,
                       QColor color, QWidget *parent = nullptr);

    void setValues(double start, double end);
    [[nodiscard]] double currentValue() const;
    [[nodiscard]] double currentScale() const;
    [[nodiscard]] QString currentText() const;
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] QSize sizeHint() const override;
    /// A figure is never squeezed: a page short of room laid the total out 0 high.
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// What one frame draws: its text and its font's pixel size (0 for a font in points, which
    /// swells by scaling the painter).
    struct Frame
    {
        QString text;
        int pixelSize = 0;
        bool operator==(const Frame &) const = default;
    };

    [[nodiscard]] Frame currentFrame() const;
    void setAnimation();
    /// Measures the wider end's text; whether its width changed.
    bool measureWidest();

    double m_start;
    double m_end;
    Builder m_builder;
    QFont m_font;
    QColor m_color;
    PacedAnimation *m_controller = nullptr;
    int m_widest = -1;
    std::optional<Frame> m_painted;
};

} // namespace tovra
