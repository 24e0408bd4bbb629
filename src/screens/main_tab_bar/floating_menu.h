#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tovra::screens {

/// One of the home tab's expanding menus: its actions stacked above a close button at the
/// floating-button location (bottom right, over the bottom bar).
class FloatingMenu final : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        /// Translation key of the action's text.
        QString titleKey;
        std::function<void()> onPressed;
    };

    FloatingMenu(std::vector<Action> actions, std::function<void()> onClose,
                 QWidget *parent = nullptr);

    /// Places the menu in its parent: right-aligned, its bottom at `bottom`.
    void place(int bottom);
    /// The texts of the actions, in order.
    [[nodiscard]] QStringList titles() const;

private:
    std::vector<Action> m_actions;
};

} // namespace tovra::screens
