#pragma once

#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_args.h"

#include <QWidget>

class QAbstractButton;
class QPushButton;

namespace tovra::market {

/// "Màu sắc biểu đồ": the user picks a white page or the company's colours for the stock pages.
/// Stays open after a choice; the back button leaves.
class StockColorPickerScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit StockColorPickerScreen(StockColorPickerArgs args, std::function<void()> onBack,
                                    QWidget *parent = nullptr);

    [[nodiscard]] ColorPattern chosen() const { return m_chosen; }
    /// A new choice redraws and calls the on-change callback; the current one does nothing.
    void choose(ColorPattern pattern);
    [[nodiscard]] QAbstractButton *optionButton(ColorPattern pattern) const;
    [[nodiscard]] QAbstractButton *tileButton(ColorPattern pattern) const;

private:
    void render();

    StockColorPickerArgs m_args;
    ColorPattern m_chosen;
    QPushButton *m_whiteTile = nullptr;
    QPushButton *m_logoTile = nullptr;
    QPushButton *m_whiteOption = nullptr;
    QPushButton *m_logoOption = nullptr;
};

} // namespace tovra::market
