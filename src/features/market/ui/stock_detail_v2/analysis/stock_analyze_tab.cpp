/*
 * Hosts the basic and technical analysis as two stacked pages behind two chips. Chip taps and
 * notifier changes both end in render, which brings the chips, the visible page and the basic
 * block in line with the current state. The technical chart is created once and receives the
 * notifier itself, while the basic block is deleted and rebuilt when its inputs change.
 */
#include "features/market/ui/stock_detail_v2/analysis/stock_analyze_tab.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/analysis/basic_analyze_indicator.h"
#include "features/market/ui/stock_detail_v2/analysis/stock_chip_button.h"
#include "features/market/ui/stock_detail_v2/analysis/technical_indicator_chart.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace tovra::market {

StockAnalyzeTab::StockAnalyzeTab(StockChangeNotifier &notifier, StockHelpActions &actions,
                                 QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_actions(actions)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    const QStringList titles{i18n(QStringLiteral("Basic analytics")),
                             i18n(QStringLiteral("Technical indicator"))};
    // Chip order must match the order in which pages are added to the stack, as one index selects
    // both.
    for (int index = 0; index < titles.size(); ++index) {
        auto *chip = new StockChipButton(titles[index], StockChipButton::tabLook(), this);
        connect(chip, &QPushButton::clicked, this, [this, index] { select(index); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    layout->addLayout(chips);

    auto *pages = new QWidget(this);
    m_stack = new QStackedLayout(pages);
    m_basicPage = new QWidget(pages);
    m_basicLayout = new QVBoxLayout(m_basicPage);
    m_basicLayout->setContentsMargins(0, 0, 0, 0);
    m_noData = new QLabel(i18n(QStringLiteral("Have no data")), m_basicPage);
    m_noData->setAlignment(Qt::AlignCenter);
    m_noData->setStyleSheet(ThemeModel::current().bodyMedium.styleSheet());
    m_basicLayout->addWidget(m_noData);
    // As beside: the page keeps its content at the top when the technical page is taller.
    m_basicLayout->addStretch(1);
    m_stack->addWidget(m_basicPage);
    m_technical = new TechnicalIndicatorChart(m_notifier, m_actions, pages);
    m_stack->addWidget(m_technical);
    layout->addWidget(pages);
    layout->addStretch();

    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Comes last because render uses the chips, the stack and the basic page built above.
    render();
}

void StockAnalyzeTab::select(int index)
{
    m_selectedIndex = index;
    render();
}

void StockAnalyzeTab::render()
{
    // The checked state is set from the index each time, so it does not depend on a button's own
    // toggling.
    for (int index = 0; index < m_chips.size(); ++index)
        m_chips[index]->setChecked(index == m_selectedIndex);
    m_stack->setCurrentIndex(m_selectedIndex);

    const bool hasData = m_notifier.stockIndicator && m_notifier.industryIndicator &&
                         !m_notifier.stockIndicator->isEmptyIndicators();
    // Without company detail the reference is 0, which targetHeatmap places on the left, below any
    // positive minimum.
    const double reference =
        m_notifier.hasCompanyDetail() ? m_notifier.stockStatistic().refValue() : 0;
    std::optional<BasicAnalyzeInputs> inputs;
    if (hasData)
        inputs = BasicAnalyzeInputs{*m_notifier.stockIndicator, *m_notifier.industryIndicator,
                                    reference};
    // Live prices notify often; the block is rebuilt only when its figures change.
    if (inputs == m_shownInputs && (m_basic != nullptr) == hasData)
        return;
    m_shownInputs = inputs;
    delete m_basic;
    // Cleared before the early return below, so that basicAnalyze() does not hand out a deleted
    // widget.
    m_basic = nullptr;
    m_noData->setVisible(!hasData);
    if (!hasData)
        return;
    m_basic = new BasicAnalyzeIndicator(
        {*m_notifier.stockIndicator, *m_notifier.industryIndicator, reference, m_notifier.symbol},
        m_actions, m_basicPage);
    // The last layout item is the stretch, so the block goes in before it: with the label and
    // stretch present, the count is 2 and the index 1.
    m_basicLayout->insertWidget(m_basicLayout->count() - 1, m_basic);
}

} // namespace tovra::market
