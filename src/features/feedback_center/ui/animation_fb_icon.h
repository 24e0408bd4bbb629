#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace tovra::feedback_center {

/// A rating star's icon: amber when filled, grey-blue when not; it swells to 1.5 times its size
/// and back, 100 ms each way, whenever its filled state changes.
class AnimationFbIcon final : public QWidget
{
    Q_OBJECT

public:
    AnimationFbIcon(QString asset, int iconSize, QWidget *parent = nullptr);

    void setFilled(bool filled);
    [[nodiscard]] bool filled() const { return m_filled; }
    /// The icon's size now against its size at rest: 1 at rest, up to 1.5 while it swells.
    [[nodiscard]] double scale() const;
    [[nodiscard]] bool isSwelling() const;
    [[nodiscard]] QColor colour() const;

    static constexpr int kSwellMs = 100;
    static constexpr double kSwellScale = 1.5;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    int m_iconSize;
    bool m_filled = false;
    QVariantAnimation *m_swell;
};

} // namespace tovra::feedback_center
