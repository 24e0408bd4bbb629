/*
 * Styles a checkable button from a Look that holds one set of colours for the checked state and
 * one for the unchecked state. The constructor and the toggled signal both lead to restyle, which
 * rebuilds the whole style sheet, so the chip follows its state whether a click or setChecked
 * changed it.
 */
#include "features/market/ui/stock_detail_v2/analysis/stock_chip_button.h"

#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

namespace tovra::market {

namespace {

const QColor kChipPaleBlue(palette::kPaleBlue);

QString chipColor(const QColor &color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

} // namespace

StockChipButton::StockChipButton(const QString &title, Look look, QWidget *parent)
    : QPushButton(title, parent), m_look(std::move(look))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::toggled, this, [this] { restyle(); });
    // toggled fires on a change of state, so the initial unchecked look needs its own call.
    restyle();
}

StockChipButton::Look StockChipButton::tabLook()
{
    const ThemeData &theme = ThemeModel::current();
    return {.selectedFill = kChipPaleBlue,
            .selectedText = theme.primaryColor,
            .selectedBorder = theme.primaryColor,
            .fill = Qt::transparent,
            .text = theme.disabledColor,
            .border = theme.disabledColor,
            .fontSize = 14,
            .radius = 4};
}

void StockChipButton::restyle()
{
    const bool on = isChecked();
    // The three-string arg fills %1 to %3 in one pass; the chained calls then take the lowest
    // number left, so the radius must come before the font size.
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;"
                                 "border-radius:%4px;padding:4px 12px;font-size:%5px;}")
                      .arg(chipColor(on ? m_look.selectedFill : m_look.fill),
                           chipColor(on ? m_look.selectedText : m_look.text),
                           chipColor(on ? m_look.selectedBorder : m_look.border))
                      .arg(m_look.radius)
                      .arg(m_look.fontSize));
}

} // namespace tovra::market
