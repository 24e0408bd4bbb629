#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace tovra {

/// One shimmering placeholder box: white under a gradient swept left to right every 2 s while it
/// is shown (a hidden one costs no frames).
class BoxSkeleton final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<int> width;
        std::optional<int> height;
        double cornerRadius = 100;
        std::optional<QColor> shimmerColor;
    };

    explicit BoxSkeleton(Args args, QWidget *parent = nullptr);
    explicit BoxSkeleton(QWidget *parent = nullptr);

    [[nodiscard]] double cornerRadius() const { return m_args.cornerRadius; }
    [[nodiscard]] QColor highlightColor() const { return m_highlight; }
    [[nodiscard]] bool isShimmering() const;
    /// Paints the shimmer gradient at sweep phase 0..1 over `box` of a widget `width` wide.
    static void paintShimmer(QPainter &painter, const QRectF &box, const QPainterPath &shape,
                             double phase, const QColor &base, const QColor &highlight,
                             bool diagonal);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Args m_args;
    QColor m_highlight;
    QVariantAnimation *m_sweep = nullptr;
};

} // namespace tovra
