#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;

namespace tovra::market {

class ChartTimeFrameButton;

/// The row of chart periods under the price chart. The selected position is the selector's own:
/// it starts at 0 and survives the block's rebuilds through `setArgs`.
class ChartTimeFrameWidget final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        /// The statistic's period codes, in the backend's order.
        QStringList codes;
        std::function<void(int)> onChange;
        QColor chartColor;
        QColor backgroundColor;
        /// The quote's session is live: the first button reads "Today" with a pulsing dot.
        bool isLive = false;
    };

    explicit ChartTimeFrameWidget(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    [[nodiscard]] int selectedPosition() const { return m_selected; }
    [[nodiscard]] bool isStripHidden() const { return m_hidden; }
    /// Where the strip is scrolling to: its end (true) or its start.
    [[nodiscard]] bool scrollsToEnd() const { return m_scrollsToEnd; }
    [[nodiscard]] QList<ChartTimeFrameButton *> buttons() const { return m_buttons; }

    /// A tap on the button at `position`, also on the selected one.
    void select(int position);

    static constexpr int kFadeMs = 200;
    static constexpr int kRevealDelayMs = 500;
    static constexpr int kScrollMs = 500;

private:
    void rebuildButtons();
    /// The buttons' colours, the selected one marked.
    void paintButtons();
    void adjustScroll();
    void reveal();

    Args m_args;
    int m_selected = 0;
    bool m_hidden = true;
    bool m_scrollsToEnd = false;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_row = nullptr;
    QList<ChartTimeFrameButton *> m_buttons;
    QVariantAnimation *m_scrollAnimation = nullptr;
};

} // namespace tovra::market
