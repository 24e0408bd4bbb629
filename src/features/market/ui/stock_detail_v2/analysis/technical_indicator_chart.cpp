/*
 * Shows three gauges for one chosen period, or a "no data" label when the notifier holds no
 * technical indicators. The constructor builds both alternatives once; render then switches
 * between them and refreshes chips and gauges in place. It runs at construction, on the notifier's
 * changed signal and after selectPeriod. The selected key is the one piece of state kept here, so
 * the chosen period survives data refreshes.
 */
#include "features/market/ui/stock_detail_v2/analysis/technical_indicator_chart.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/analysis/analysis_section_header.h"
#include "features/market/ui/stock_detail_v2/analysis/semi_circle_chart.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_chip_button.h"
#include "features/market/ui/stock_detail_v2/help/indicator_meaning_table.h"
#include "features/market/ui/stock_detail_v2/help/stock_help_actions.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace tovra::market {

namespace {

const std::array<const char *, 4> kTechnicalPeriods{"hourly", "daily", "weekly", "monthly"};
const std::array<const char *, 3> kTechnicalBlockTitles{"Oscillate", "Moving averages",
                                                        "Trend synthesis"};
const QColor kTechnicalChipBorder(palette::kChipBorder);

StockChipButton::Look technicalChipLook()
{
    const ThemeData &theme = ThemeModel::current();
    return {.selectedFill = theme.primaryColor,
            .selectedText = theme.scaffoldBackgroundColor,
            .selectedBorder = theme.primaryColor,
            .fill = theme.scaffoldBackgroundColor,
            .text = theme.primaryColor,
            .border = kTechnicalChipBorder,
            .fontSize = 14,
            .radius = 4};
}

// The block index follows the order of kTechnicalBlockTitles: 0 gives the oscillators, 1 the
// moving averages and whatever is left the summary. Reordering the titles means reordering these
// cases too.
TechnicalIndicatorValue technicalBlockValue(const TechnicalIndicatorPeriod &period, int block)
{
    switch (block) {
    case 0:
        return period.oscillators;
    case 1:
        return period.movingAverages;
    default:
        return period.summary;
    }
}

} // namespace

// Both references are kept beyond the constructor, the notifier as a member and the actions inside
// the header's callback, so both objects must outlive this widget.
TechnicalIndicatorChart::TechnicalIndicatorChart(StockChangeNotifier &notifier,
                                                 StockHelpActions &actions, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_selectedKey(QStringLiteral("hourly"))
{
    const ThemeData &theme = ThemeModel::current();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty = new QLabel(i18n(QStringLiteral("Have no data")), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(theme.bodyMedium.styleSheet());
    layout->addWidget(m_empty);

    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(analysisSectionHeader(
        i18n(QStringLiteral("Technical indicator")), false,
        [&actions] {
            actions.showStockIndicatorDialog(
                indicatorMeaningDescription(QStringLiteral("technical_indicator")));
        },
        m_content, true));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(0);
    // The four chips share the screen width less 56: a width of 376 gives 320 / 4 = 80 each. The
    // cast drops a fraction, and the stretch after the chips takes up what is left.
    const int chipWidth = int((SizeConfig::screenWidth() - 56) / 4);
    for (const char *key : kTechnicalPeriods) {
        const QString period = QString::fromLatin1(key);
        auto *chip = new StockChipButton(i18n(period), technicalChipLook(), m_content);
        // The object name holds the untranslated key, which render compares with the selected key;
        // the visible text may be translated and could not serve for that.
        chip->setObjectName(period);
        chip->setFixedWidth(chipWidth);
        // A click on a checkable button flips it before clicked is emitted, so tapping the
        // selected chip unchecks it for a moment. The render that follows checks it again, which
        // keeps one period selected.
        connect(chip, &QPushButton::clicked, this, [this, period] { selectPeriod(period); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    column->addLayout(chips);
    for (const char *title : kTechnicalBlockTitles) {
        auto *block = new QWidget(m_content);
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(i18n(QString::fromLatin1(title)), block);
        label->setStyleSheet(theme.titleSmall.styleSheet());
        blockLayout->addWidget(label);
        auto *gauge = new SemiCircleChart({}, block);
        blockLayout->addWidget(gauge);
        column->addWidget(block);
        // Blocks and gauges are appended together, so one index addresses both lists and the
        // matching case in technicalBlockValue.
        m_blocks.append(block);
        m_gauges.append(gauge);
    }
    layout->addWidget(m_content);
    // The pages beside it may be taller: the figures stay at the top, the room goes below.
    layout->addStretch(1);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

void TechnicalIndicatorChart::selectPeriod(const QString &key)
{
    m_selectedKey = key;
    render();
}

// Asks for the explicit hidden flag instead of isVisible, which would be false as long as a parent
// has not been shown.
bool TechnicalIndicatorChart::isEmptyShown() const
{
    return !m_empty->isHidden();
}

void TechnicalIndicatorChart::render()
{
    const std::optional<StockIndicator> &indicator = m_notifier.stockIndicator;
    // Covers both an absent indicator and one without technical figures. The early return below
    // also protects the dereference of technicalIndicator, which relies on this check.
    const bool empty = !indicator || indicator->isEmptyTechIndicators();
    m_empty->setVisible(empty);
    m_content->setVisible(!empty);
    if (empty)
        return;
    // setChecked emits toggled but not clicked, so this loop restyles the chips whose state
    // changes without calling selectPeriod again.
    for (StockChipButton *chip : m_chips)
        chip->setChecked(chip->objectName() == m_selectedKey);
    const std::optional<TechnicalIndicatorPeriod> period =
        indicator->technicalIndicator->getIndicatorPeriod(m_selectedKey);
    for (int block = 0; block < m_blocks.size(); ++block) {
        // Without figures for the period the whole block is hidden, title included, and its gauge
        // is left unset; the chips stay usable for picking another period.
        m_blocks[block]->setVisible(period.has_value());
        if (period)
            m_gauges[block]->setValue(technicalBlockValue(*period, block));
    }
}

} // namespace tovra::market
