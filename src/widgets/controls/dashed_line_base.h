#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra {

/// The common body of the straight dashed lines: `dashCount` dashes, one per `pitch` pixels of
/// the line's length, spread evenly from end to end. The line keeps its thickness fixed and
/// stretches along its length.
class DashedLineBase : public QWidget
{
public:
    [[nodiscard]] int dashCount() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    struct Shape
    {
        Qt::Orientation orientation = Qt::Horizontal;
        double dashHeight = 1;
        double dashWidth = 1;
        int pitch = 1;      // pixels of length per dash
        int lengthHint = 0; // the length the size hint asks for
    };

    /// Without `color` the dashes take the theme's unselected colour when painted.
    DashedLineBase(Shape shape, std::optional<QColor> color, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] int length() const;

    Shape m_shape;
    std::optional<QColor> m_color;
};

} // namespace tovra
