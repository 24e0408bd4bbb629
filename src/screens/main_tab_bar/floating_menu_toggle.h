#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

class QVariantAnimation;

namespace tovra::screens {

/// The buttons at a floating group's anchor: the close button, and over it the open button,
/// which shrinks, turns half a turn and fades out while the group is open.
class FloatingMenuToggle final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kSize = 56;
    static constexpr int kIcon = 35;

    struct Face
    {
        QString icon;
        QColor fill;
    };

    FloatingMenuToggle(Face open, Face close, QWidget *parent = nullptr);

    /// Animates to the open or closed look; `animated` false jumps there.
    void setOpen(bool open, bool animated);
    /// 0: the open button shows; 1: it is gone and the close button shows.
    [[nodiscard]] double openness() const { return m_openness; }
    [[nodiscard]] QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_openIcon;
    QColor m_openFill;
    QPixmap m_closeIcon;
    QColor m_closeFill;
    QVariantAnimation *m_animation = nullptr;
    double m_openness = 0;
};

} // namespace tovra::screens
