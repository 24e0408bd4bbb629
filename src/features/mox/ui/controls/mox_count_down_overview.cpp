/*
 * Draws the countdown card in two layers. The outer widget paints the white rounded background,
 * while a MoxCountdownV2 inside it calls card() at each tick for a fresh widget with the label and
 * the four numbers. Nothing in the content is updated in place, so state kept on those labels is
 * lost at the next tick.
 */
#include "features/mox/ui/controls/mox_count_down_overview.h"

#include "core/i18n.h"
#include "features/mox/domain/mox_period.h"
#include "features/mox/ui/controls/mox_countdown_v2.h"
#include "features/mox/ui/controls/mox_ui_kit.h"
#include "widgets/theme/contest_palette.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tovra::mox {

namespace {

QWidget *item(const QString &number, const QString &unitKey, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *value = moxLabel(number, 28, 800, QColor::fromRgba(palette::contest::kDarkBlue), box);
    // The four numbers share this object name, so a search by it finds them as a group, and only
    // their order tells days from seconds.
    value->setObjectName(QStringLiteral("moxCountdownNumber"));
    value->setAlignment(Qt::AlignCenter);
    auto *unit = moxLabel(i18n(unitKey), 12, 400, QColor::fromRgba(palette::kTextGrey), box);
    unit->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    column->addWidget(unit);
    return box;
}

// Matches MoxCountdownV2::Builder. It has to build the whole content from its arguments, because
// the widget it returned for the previous tick is retired.
QWidget *card(MoxPeriod period, std::chrono::milliseconds remaining, QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto *head = new QHBoxLayout();
    head->addStretch(1);
    head->addWidget(moxIcon(QStringLiteral("clock.svg"), 18, content));
    // A period that is neither before nor ongoing gets the closing text.
    const QString key = period == MoxPeriod::before    ? QStringLiteral("mox_overview_before")
                        : period == MoxPeriod::ongoing ? QStringLiteral("mox_overview_ongoing")
                                                       : QStringLiteral("mox_overview_after");
    auto *label = moxLabel(i18n(key), 15, 700, QColor::fromRgba(palette::kTextStrong), content);
    label->setObjectName(QStringLiteral("moxCountdownLabel"));
    head->addWidget(label);
    head->addStretch(1);
    column->addLayout(head);
    const MoxCountdownParts parts = moxCountdownParts(remaining);
    // fields and units are paired by index: entry 1 holds the hours and their unit. A change of
    // order must be made in both lists.
    const QStringList fields{moxTwoDigits(parts.days), moxTwoDigits(parts.hours),
                             moxTwoDigits(parts.minutes), moxTwoDigits(parts.seconds)};
    const QStringList units{QStringLiteral("mox_unit_days"), QStringLiteral("mox_unit_hours"),
                            QStringLiteral("mox_unit_minutes"), QStringLiteral("mox_unit_seconds")};
    auto *numbers = new QHBoxLayout();
    numbers->setSpacing(4);
    // The point icon goes in front of every item but the first, giving three separators for four
    // numbers. Stretch 1 shares the spare width equally among the items, while the icons keep
    // their 8 pixels.
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            numbers->addWidget(moxIcon(QStringLiteral("point.svg"), 8, content), 0,
                               Qt::AlignVCenter);
        numbers->addWidget(item(fields[i], units[i], content), 1);
    }
    column->addLayout(numbers);
    return content;
}

} // namespace

// The countdown calls card() once from its own constructor, before the column below exists, so the
// builder cannot count on this widget's layout.
MoxCountDownOverview::MoxCountDownOverview(QWidget *parent)
    : QWidget(parent), m_countdown(new MoxCountdownV2(&card, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_countdown);
}

void MoxCountDownOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset keeps the smoothed edge inside the widget: at a width of 300 the card
    // runs from 0.5 to 299.5.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(card, Qt::white);
}

} // namespace tovra::mox
