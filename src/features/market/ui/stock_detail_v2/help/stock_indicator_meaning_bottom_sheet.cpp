/*
 * Shows one figure's explanation at a time under a row of chips. The constructor builds a chip per
 * sheet key, and a tap goes through select, which stores the key, lets render update chips and
 * text from it, and then may start the row's animation. m_selectedKey is the single source of what
 * is shown, so changes to it must be followed by render.
 */
#include "features/market/ui/stock_detail_v2/help/stock_indicator_meaning_bottom_sheet.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_chip_button.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::market {

namespace {

StockChipButton::Look sheetChipLook()
{
    const QColor background = ThemeModel::current().scaffoldBackgroundColor;
    return {.selectedFill = QColor(palette::kPaleBlue),
            .selectedText = QColor(palette::kTabSelectedText),
            .fill = background,
            .text = QColor(palette::kTextMuted),
            .fontSize = 12,
            .radius = 4};
}

} // namespace

StockIndicatorMeaningBottomSheet::StockIndicatorMeaningBottomSheet(QWidget *parent)
    : QWidget(parent), m_selectedKey(QStringLiteral("pe"))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 16);
    layout->setSpacing(0);
    QHBoxLayout *chips = nullptr;
    // The call sets chips to the strip's layout through the reference, so it has to come before
    // the first use of chips.
    m_row = sidewaysStrip(32, chips, QMargins(16, 0, 16, 0), this);
    chips->setSpacing(8);
    for (const QString &key : stockIndicatorSheetKeys()) {
        auto *chip = new StockChipButton(i18n(key + QStringLiteral("_title")), sheetChipLook(),
                                         m_row->widget());
        // The object name carries the key; render compares it with the selected key to find the
        // chip to check.
        chip->setObjectName(key);
        connect(chip, &QPushButton::clicked, this, [this, key] { select(key); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    layout->addWidget(m_row);
    layout->addSpacing(12);
    m_description = makeMeaningText(QString(), this);
    m_description->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(m_description);
    layout->addSpacing(16);
    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(kScrollMs);
    m_scroll->setEasingCurve(QEasingCurve::InCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_row->horizontalScrollBar()->setValue(value.toInt());
    });
    // Runs last because it uses the chips and the description label created above.
    render();
}

void StockIndicatorMeaningBottomSheet::select(const QString &key)
{
    // An unknown key leaves the selection, text and scroll position as they were.
    if (!stockIndicatorSheetKeys().contains(key))
        return;
    m_selectedKey = key;
    render();
    adjustScroll();
}

QString StockIndicatorMeaningBottomSheet::descriptionText() const
{
    return m_description->text();
}

void StockIndicatorMeaningBottomSheet::render()
{
    // setChecked does not emit clicked, so updating the chips here cannot lead back into select.
    for (StockChipButton *chip : m_chips)
        chip->setChecked(chip->objectName() == m_selectedKey);
    // A key the table lacks gives an empty text, which clears the previous explanation.
    m_description->setText(indicatorMeaningDescription(m_selectedKey));
}

void StockIndicatorMeaningBottomSheet::adjustScroll()
{
    // From the fourth chip on, a row still at its start shows the chips further along.
    QScrollBar *bar = m_row->horizontalScrollBar();
    // Indexes 0 to 2 (pe, pb, eps) never start a scroll, and a row already moved from its start
    // keeps its position.
    if (stockIndicatorSheetKeys().indexOf(m_selectedKey) <= 2 || bar->value() != bar->minimum())
        return;
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    // Two thirds of the range in whole numbers: a maximum of 300 ends at 200, and a row that fits
    // entirely has maximum 0 and stays put.
    m_scroll->setEndValue(bar->maximum() * 2 / 3);
    m_scroll->start();
}

} // namespace tovra::market
