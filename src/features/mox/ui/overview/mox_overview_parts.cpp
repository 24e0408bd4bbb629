/*
 * Builds three blocks of the overview page: rules text that folds and unfolds, a card leading to
 * the full terms, and the prize table. The rules view runs on one QVariantAnimation, whose time
 * and direction are its record of being open or folded; toggle() turns it round, and each step
 * calls place(), which sets the geometry by hand. The prize table is first worked out as plain
 * cell data by moxPrizeRows() and then shown as one painted widget per cell, so each cell carries
 * its position in order to draw its own corners and dividers.
 */
#include "features/mox/ui/overview/mox_overview_parts.h"

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/mox/domain/mox_tracking.h"
#include "features/mox/mox_injector.h"
#include "features/mox/navigation/mox_navigator.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "features/mox/ui/controls/mox_white_card.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tovra::mox {

namespace c = palette::contest;

namespace {

// Share of the text's full height shown while folded. It is also the animation's start value, so
// the last step of folding and the resting state give the same height.
constexpr double kCollapsed = 0.4;
constexpr int kStrip = 40;

// Scales a height of 44 at screen width 375 in proportion and drops the fraction: 412 gives 48.
int rowHeight()
{
    return int(SizeConfig::screenWidth() * 44 / 375);
}

} // namespace

QList<std::pair<MoxPrizeItem, MoxPrizeItem>> moxPrizeRows(const QList<MoxPrizeConfig> &prizes)
{
    QList<std::pair<MoxPrizeItem, MoxPrizeItem>> rows;
    rows.append({{i18n(QStringLiteral("mox_prize_rank")), MoxColumnPosition::header,
                  MoxRowPosition::start, false},
                 {i18n(QStringLiteral("mox_prize_prize")), MoxColumnPosition::header,
                  MoxRowPosition::end, false}});
    for (qsizetype i = 0; i < prizes.size(); ++i) {
        // The comparison goes by title, so each row sharing the last prize's title becomes a
        // footer row. last() is reached only inside the loop, so an empty list yields just the
        // heading row.
        const MoxColumnPosition column = prizes[i].title == prizes.last().title
                                             ? MoxColumnPosition::footer
                                             : MoxColumnPosition::center;
        const bool highlighted = i < 3;
        rows.append({{prizes[i].selection, column, MoxRowPosition::start, highlighted},
                     {prizes[i].title, column, MoxRowPosition::end, highlighted}});
    }
    return rows;
}

MoxRuleView::MoxRuleView(const QString &html, QWidget *parent)
    : QWidget(parent), m_height(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("MoxRuleView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(10);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_rules_heading")), 20, 800,
                               QColor::fromRgba(palette::kTextStrong), this));
    m_card = new MoxWhiteCard(this);
    column->addWidget(m_card);
    m_text = new QLabel(m_card);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setFont(ctl::font(14, 400));
    m_text->setText(html);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_strip = new TapArea([this] { toggle(); }, m_card);
    m_strip->setCursor(Qt::PointingHandCursor);
    // The text label runs on beneath the strip, so the strip needs a filled background to hide the
    // lines under it.
    m_strip->setAutoFillBackground(true);
    auto *stripRow = new QHBoxLayout(m_strip);
    m_more = moxLabel({}, 14, 700, QColor::fromRgba(c::kBlue), m_strip);
    m_more->setObjectName(QStringLiteral("moxRuleMore"));
    m_more->setAlignment(Qt::AlignCenter);
    stripRow->addWidget(m_more);
    m_height->setDuration(200);
    m_height->setEasingCurve(QEasingCurve::InOutCubic);
    m_height->setStartValue(kCollapsed);
    m_height->setEndValue(1.0);
    connect(m_height, &QVariantAnimation::valueChanged, this, [this] { place(); });
    connect(m_height, &QVariantAnimation::finished, this, [this] { place(); });
    place();
}

// True at time 0 and whenever the direction is backward, so also while folding; false once an
// opening has moved past time 0. Both the caption in place() and the next toggle() go by this.
bool MoxRuleView::canReadMore() const
{
    return m_height->direction() == QAbstractAnimation::Backward || m_height->currentTime() == 0;
}

void MoxRuleView::toggle()
{
    const bool expand = canReadMore();
    // While the animation is running, start() does nothing and the new direction applies from the
    // current time, so a tap halfway turns the movement round without a jump. From rest, a
    // backward run begins at the full 200 ms.
    m_height->setDirection(expand ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_height->start();
    place();
}

void MoxRuleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void MoxRuleView::place()
{
    // The floor of 100 keeps the wrapping width positive when the card is still very narrow: after
    // 16 on either side, the text has at least 68.
    const int width = qMax(100, m_card->width());
    const int full = m_text->heightForWidth(width - 32);
    const double factor = m_height->currentValue().isValid() && m_height->currentTime() > 0
                              ? m_height->currentValue().toDouble()
                              : kCollapsed;
    const int shown = int(full * factor);
    // The label keeps its full height and the card cuts it off. With a full height of 500, the
    // folded card shows 200 and is 16 + 200 + 40 = 256 high; opened, it is 556.
    m_text->setGeometry(16, 16, width - 32, full);
    m_card->setFixedHeight(16 + shown + kStrip);
    m_strip->setGeometry(0, m_card->height() - kStrip, width, kStrip);
    m_more->setText(
        i18n(canReadMore() ? QStringLiteral("mox_read_more") : QStringLiteral("mox_read_less")));
    m_strip->raise();
}

RuleOverview::RuleOverview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RuleOverview"));
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 8);
    auto *card = new MoxWhiteCard(this);
    // Lets clicks pass through the card and its labels to this widget, whose mouseReleaseEvent()
    // handles them.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    row->addWidget(moxIcon(QStringLiteral("document.svg"), 36, card));
    auto *title = moxLabel(i18n(QStringLiteral("mox_terms_title")), 14, 700,
                           QColor::fromRgba(palette::kTextStrong), card);
    row->addWidget(title, 1);
    row->addWidget(moxIcon(QStringLiteral("arrow.svg"), 20, card));
    outer->addWidget(card);
}

void RuleOverview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    moxInjector().create<MoxNavigator>()->toRuleOverview();
    MoxTracking::actionTapViewTnC(QStringLiteral("overview-screen"));
}

MoxPrizeView::MoxPrizeView(const QList<MoxPrizeConfig> &prizes, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MoxPrizeView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 8);
    column->setSpacing(12);
    column->addWidget(moxLabel(i18n(QStringLiteral("mox_prize_heading")), 20, 800,
                               QColor::fromRgba(palette::kTextStrong), this));
    auto *table = new MoxWhiteCard(this);
    table->setContentsMargins(0, 0, 0, 0);
    auto *rows = new QVBoxLayout(table);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const auto &[rank, prize] : moxPrizeRows(prizes)) {
        auto *line = new QHBoxLayout();
        line->setSpacing(0);
        // Equal stretch and zero spacing give both columns the same width and leave no gaps, so
        // the separately painted cells read as one table.
        line->addWidget(new MoxDataCell(rank, table), 1);
        line->addWidget(new MoxDataCell(prize, table), 1);
        rows->addLayout(line);
    }
    column->addWidget(table);
}

MoxDataCell::MoxDataCell(MoxPrizeItem item, QWidget *parent)
    : QWidget(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("MoxDataCell"));
    setFixedHeight(rowHeight());
    // The text is painted rather than held by a label, so assistive tools get it from here.
    setAccessibleName(m_item.text);
}

void MoxDataCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const bool start = m_item.row == MoxRowPosition::start;
    QPainterPath shape;
    const double r = 8;
    const bool roundTop = m_item.column == MoxColumnPosition::header;
    const bool roundBottom = m_item.column == MoxColumnPosition::footer;
    shape.addRoundedRect(box, (roundTop || roundBottom) ? r : 0, (roundTop || roundBottom) ? r : 0);
    // Only the table's outer corners are round: square the inner side and the other edge.
    QPainterPath square;
    // For a heading cell at the start, the right half and then the bottom half are squared, which
    // leaves only the top left corner round. Centre cells have radius 0 and stay plain rectangles.
    square.addRect(start ? box.adjusted(box.width() / 2, 0, 0, 0)
                         : box.adjusted(0, 0, -box.width() / 2, 0));
    if (roundTop)
        square.addRect(box.adjusted(0, box.height() / 2, 0, 0));
    if (roundBottom)
        square.addRect(box.adjusted(0, 0, 0, -box.height() / 2));
    shape = shape.united(square);
    const bool header = m_item.column == MoxColumnPosition::header;
    painter.fillPath(shape, header ? QColor::fromRgba(c::kDarkBlue) : QColor(Qt::white));
    if (!header) {
        painter.setPen(QPen(QColor::fromRgba(palette::kDivider), 1));
        // The footer draws no line below itself because it closes the table. The line between the
        // columns belongs to the start cell alone, so it is painted once.
        if (m_item.column == MoxColumnPosition::center)
            painter.drawLine(box.bottomLeft(), box.bottomRight());
        if (start)
            painter.drawLine(box.topRight(), box.bottomRight());
    }
    const int weight = m_item.column == MoxColumnPosition::footer ? 600 : 700;
    painter.setFont(ctl::font(14, weight));
    // Highlighting changes only the prize column: the start cell stays grey even in the first
    // three rows.
    QColor ink = Qt::white;
    if (!header)
        ink = start ? QColor::fromRgba(palette::kTextGrey)
                    : QColor::fromRgba(m_item.highlighted ? palette::kOrange : palette::kBlack);
    painter.setPen(ink);
    painter.drawText(box.adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, m_item.text);
}

} // namespace tovra::mox
