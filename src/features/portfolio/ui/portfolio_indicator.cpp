/*
 * Builds a row of five chips above a text area, where the chosen chip decides which explanation is
 * shown. The selected index drives the display: render restyles the chips from it, loads the
 * matching text and resizes the strip. A tap runs select and then scrollTo, while select called
 * from outside changes the selection without moving the strip.
 */
#include "features/portfolio/ui/portfolio_indicator.h"

#include "core/i18n.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tovra::portfolio {

namespace {

constexpr int kIndicatorCount = 5;
constexpr int kSlideMs = 500;
/// Room kept beside a chip at the strip's ends and when the strip slides to it.
constexpr int kChipMargin = 16;

QString indicatorKey(int index)
{
    return i18n(QStringLiteral("portfolio_indicator_key_%1").arg(index));
}

QString indicatorText(int index)
{
    return i18n(QStringLiteral("portfolio_indicator_text_%1").arg(index));
}

} // namespace

// An index outside the range is clamped, so 7 opens entry 4 and -1 opens entry 0. m_lastIndex
// starts at the same entry, which lets the first tap tell whether it goes forward.
PortfolioIndicator::PortfolioIndicator(int index, QWidget *parent)
    : QWidget(parent), m_selected(qBound(0, index, kIndicatorCount - 1)), m_lastIndex(m_selected)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto *stripArea = new QScrollArea(this);
    stripArea->setFrameShape(QFrame::NoFrame);
    stripArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget(stripArea);
    m_strip = strip;
    auto *chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, kChipMargin, 0);
    for (int i = 0; i < kIndicatorCount; ++i) {
        auto *chip = new QPushButton(indicatorKey(i), strip);
        chip->setFlat(true);
        connect(chip, &QPushButton::clicked, this, [this, i] {
            // select comes first because its render can change the chip widths that scrollTo
            // measures.
            select(i);
            scrollTo(i);
        });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    stripArea->setWidget(strip);
    makeSideways(stripArea);
    stripArea->setFixedHeight(44);
    column->addWidget(stripArea);
    m_stripArea = stripArea;
    m_slide = new QPropertyAnimation(stripArea->horizontalScrollBar(), "value", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::InCubic);

    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *textArea = new ScrollPage({}, this);
    textArea->setContent(m_text);
    textArea->setMinimumHeight(200);
    column->addWidget(textArea);
    render();
}

void PortfolioIndicator::select(int index)
{
    m_selected = qBound(0, index, kIndicatorCount - 1);
    render();
}

void PortfolioIndicator::scrollTo(int index)
{
    QScrollBar *bar = m_stripArea->horizontalScrollBar();
    const double step = window()->width() / 5.0;
    // Going forward the target is an absolute stride, otherwise the strip moves back from where it
    // stands. In a window 400 wide the stride is 80: from entry 0 to 3 gives 240, then from 3 to 1
    // with the bar at 240 gives 160.
    int target = index > m_lastIndex ? int(step * index) : int(bar->value() - step * index);
    m_lastIndex = index;
    // The strides above are sized for a phone; a wider or narrower strip still shows the chip
    // whole, with its margin, wherever they would stop.
    const QPushButton *chip = m_chips.at(index);
    const int viewport = m_stripArea->viewport()->width();
    // The first bound keeps the chip's left edge in view and the second its right edge; if a chip
    // is too wide for both, the second wins. With a chip at x 100, a target of 160 becomes 84.
    target = std::min(target, chip->x() - kChipMargin);
    target = std::max(target, chip->x() + chip->width() + kChipMargin - viewport);
    target = std::clamp(target, bar->minimum(), bar->maximum());
    // A tap during a slide restarts from the current position, so the strip does not jump.
    m_slide->stop();
    m_slide->setStartValue(bar->value());
    m_slide->setEndValue(target);
    m_slide->start();
}

void PortfolioIndicator::render()
{
    const ThemeData &theme = ThemeModel::current();
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool on = i == m_selected;
        m_chips[i]->setStyleSheet(
            on ? QStringLiteral("QPushButton { background: %2; color: %1; font-weight: bold;"
                                " border-radius: 14px; padding: 4px 12px; }")
                     .arg(theme.primaryColor.name(), palette::css(palette::kSelectedFill))
               : QStringLiteral("QPushButton { color: %1; border-radius: 14px;"
                                " padding: 4px 12px; }")
                     .arg(palette::css(palette::kGrey55)));
    }
    m_text->setText(indicatorText(m_selected));
    // Padding and the bold selection widen the chips: the strip follows so none is cut.
    m_strip->adjustSize();
}

} // namespace tovra::portfolio
