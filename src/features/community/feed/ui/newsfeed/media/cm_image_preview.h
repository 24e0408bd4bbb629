#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace tovra {
class TapArea;
}

namespace tovra::community {

/// The full-window picture of a post's image over the page it was opened from. The wheel, a
/// pinch or a double click zooms; zoomed in, a drag pans. At the initial zoom a drag pulls the
/// page away: released far enough it closes, else it springs back. The close button, gone after
/// the first pull, closes at the initial zoom and otherwise returns to it; Escape closes.
class CmImagePreview final : public QWidget
{
public:
    static constexpr double kMaxScale = 4;

    CmImagePreview(QString url, QString tagSuffix, QWidget *window);
    /// Opens the preview over the window of `from`.
    static CmImagePreview *push(QWidget *from, const QString &url, const QString &tagSuffix);

    /// The zoom against the picture fitted inside the window (1 at first).
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] bool isZoomed() const { return m_scale > 1.001; }
    [[nodiscard]] bool isCloseShown() const;
    [[nodiscard]] TapArea *closeButton() const { return m_close; }
    /// Zooms to `scale` (within 1..kMaxScale) keeping the picture point under `anchor` in place.
    void zoomTo(double scale, QPointF anchor);
    /// How far the page is pulled, 0 at rest and 1 at the distance that closes it.
    [[nodiscard]] double pullProgress() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    [[nodiscard]] QRectF fittedRect() const;
    [[nodiscard]] QRectF imageRect() const;
    void clampPan();
    void onCloseTap();
    void close();
    void settle(bool away);

    QString m_url;
    QImage m_image;
    TapArea *m_close;
    QWidget *m_spinner;
    double m_scale = 1;
    /// The zoomed picture's centre against the window's centre.
    QPointF m_pan;
    /// The pull of the page at the initial zoom.
    QPointF m_pull;
    std::optional<QPointF> m_pressAt;
    QPointF m_lastAt;
    bool m_pulling = false;
    QVariantAnimation *m_settle = nullptr;
};

} // namespace tovra::community
