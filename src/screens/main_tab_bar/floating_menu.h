#pragma once

#include "core/clock.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace tovra::screens {

class FloatingMenuAction;
class FloatingMenuToggle;

/// One of the home tab's floating groups: over a dimmed page, its actions fan out upward from
/// the anchor at the bottom right, where the close button sits under the open button. It covers
/// its parent whole; taps on the dim layer or the close button close it.
class FloatingMenu final : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        /// Translation key of the action's text; it also names the action's icon.
        QString titleKey;
        std::function<void()> onPressed;
    };
    /// The two buttons at the anchor: icon assets (under assets/) on circles of these colours.
    struct Buttons
    {
        QString openIcon;
        QColor openFill;
        QString closeIcon;
        QColor closeFill;
    };

    static constexpr int kDurationMs = 250;
    /// From the start of a close to the hand-over to the host.
    static constexpr int kClosedDelayMs = 150;
    static constexpr double kDistance = 60;

    /// `onClosed` runs `kClosedDelayMs` after the group starts to close.
    FloatingMenu(std::vector<Action> actions, Buttons buttons, std::function<void()> onClosed,
                 QWidget *parent = nullptr);

    /// The host's open flag: taken at once, without animating, when it differs from the group's.
    void setOpen(bool open);
    [[nodiscard]] bool isOpen() const { return m_open; }
    /// Opens a closed group, closes an open one.
    void toggle();
    /// Covers the parent; the anchor is 16 from the right edge and 16 above `bottomInset`.
    void place(int bottomInset);
    /// The texts of the actions, in order.
    [[nodiscard]] QStringList titles() const;
    /// The expansion as the actions see it: 0 closed, 1 open.
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] bool labelsShown() const { return m_labels; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setExpansion(double value);
    void layoutControls();
    void render();

    std::vector<Action> m_actions;
    std::function<void()> m_onClosed;
    std::vector<FloatingMenuAction *> m_actionButtons;
    FloatingMenuToggle *m_toggle = nullptr;
    QVariantAnimation *m_expansion = nullptr;
    QVariantAnimation *m_dim = nullptr;
    TimerHandle m_closedTimer;
    double m_progress = 0;
    double m_dimOpacity = 0;
    int m_bottomInset = 0;
    bool m_open = false;
    bool m_labels = false;
    bool m_closing = false;
};

} // namespace tovra::screens
