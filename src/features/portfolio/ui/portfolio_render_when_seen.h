#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tovra {
class CoreChangeNotifier;
}

namespace tovra::portfolio {

/// Runs a block's `render` for each change of its state while the block can be seen. A change
/// while it cannot (the other page of the tab, a tab beside the one in view, a minimised window,
/// scrolled away) is held, and rendered once when the block is next shown or painted.
class PortfolioRenderWhenSeen final : public QObject
{
public:
    /// `block` owns the helper; `state` outlives it.
    PortfolioRenderWhenSeen(QWidget &block, CoreChangeNotifier &state,
                            std::function<void()> render);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed();

    QWidget &m_block;
    std::function<void()> m_render;
    bool m_held = false;
};

} // namespace tovra::portfolio
