#pragma once

#include "widgets/controls/guarded_click.h"

#include <QWidget>

#include <functional>

namespace tovra {

/// A plain area that is one tap target: a left press and release inside it runs `onTap`.
/// Painted controls derive from it and narrow the target with `acceptsTapAt`.
class TapArea : public QWidget
{
    Q_OBJECT

public:
    explicit TapArea(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    /// In place of the tap, an action that takes time: the area is disabled from the tap until
    /// its task ends.
    void setAction(ClickAction action);
    /// Taps as a user would.
    void tap();

protected:
    /// Whether a release at `point`, inside the area, is a tap; anywhere by default.
    [[nodiscard]] virtual bool acceptsTapAt(const QPoint &point) const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace tovra
