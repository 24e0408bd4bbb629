#pragma once

#include "widgets/theme/palette.h"

#include <QColor>
#include <QWidget>

#include <any>
#include <functional>

class QAbstractAnimation;
class QVariantAnimation;

namespace tovra {

/// Where an overlay's content sits in the window and how it enters.
enum class ModalPlacement : quint8 {
    Center,    // dialogs: fade in, centred, inset from the sides
    Bottom,    // sheets: slide up from the bottom edge, full width
    BottomFree // popups sliding up whose content lays itself out over the whole window
};

struct ModalStyle
{
    ModalPlacement placement = ModalPlacement::Center;
    QColor barrierColor = QColor::fromRgba(palette::kScrim);
    bool dismissible = true;
    bool draggable = false;   // sheets: a drag down closes them
    int horizontalInset = 40; // Center: space kept free on each side
    int minimumWidth = 0;     // Center
    int maximumHeight = -1;   // Bottom: cap of the content height (-1: the window's)
    int topCornerRadius = 0;  // Bottom: rounded top corners on a white sheet
    int durationMs = 150;
};

/// The full-window layer of one overlay route: the barrier colour behind its content. A tap on
/// the barrier closes the route when it is dismissible.
class ModalBarrier final : public QWidget
{
    Q_OBJECT

public:
    using Closer = std::function<void(std::any result)>;

    ModalBarrier(QWidget *content, ModalStyle style, QWidget *host);
    ~ModalBarrier() override;

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] const ModalStyle &style() const { return m_style; }
    void setCloser(Closer closer) { m_closer = std::move(closer); }

    /// Whether an overlay route lies above `widget` in its window (one that does not hold it).
    [[nodiscard]] static bool isCovered(const QWidget &widget);

    /// Closes the overlay route that holds `widget` with `result`; false when none does.
    static bool closeEnclosingRoute(const QWidget *widget, std::any result = {});

    /// The entrance's animation; null when there is none to play.
    QAbstractAnimation *animateIn(bool animated);
    /// Plays the exit and then deletes the layer; returns the exit's animation, null when none.
    QAbstractAnimation *animateOutAndDelete(bool animated);
    void relayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setProgress(double progress);
    [[nodiscard]] QRect contentRect() const;

    QWidget *m_content = nullptr;
    ModalStyle m_style;
    Closer m_closer;
    QVariantAnimation *m_animation = nullptr;
    double m_progress = 1.0;
    int m_dragOffset = 0;
    int m_dragStartY = -1;
    bool m_pressedOnBarrier = false;
    bool m_closing = false;
};

} // namespace tovra
