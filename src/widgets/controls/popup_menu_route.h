#pragma once

#include "widgets/controls/menu_layout_delegate.h"

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace tovra {

/// The route of an open menu: a transparent layer over the whole window with the menu placed
/// under its anchor. It fades the menu in over 100 ms and out over 100 ms when popped; a tap
/// outside the menu pops it.
class PopupMenuRoute final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTransitionMs = 200;

    PopupMenuRoute(QWidget *window, QWidget *menu, QMarginsF padding, RelativeRect anchor,
                   double gap);

    [[nodiscard]] QWidget *menu() const { return m_menu; }
    /// Closes the route with the fade-out; it deletes itself afterwards.
    void pop();
    [[nodiscard]] bool isPopping() const { return m_popping; }

Q_SIGNALS:
    void popped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_menu;
    MenuLayoutDelegate m_delegate;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QVariantAnimation *m_fade = nullptr;
    bool m_popping = false;
};

} // namespace tovra
