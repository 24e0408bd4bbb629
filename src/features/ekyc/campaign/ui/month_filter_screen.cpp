/*
 * Lets the user pick months from a grid and hands the choice back through callbacks. The
 * constructor works out the offered months from the reference date in the arguments, builds the
 * bar, the grid and the Save button, then calls render(). A tap goes through toggle(), which
 * changes the list of active months and has render() rebuild the whole grid from it. The sort key
 * arrives separately, through the callback given to openSort, and leaves with the months in
 * save().
 */
#include "features/ekyc/campaign/ui/month_filter_screen.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

// The arguments are moved into m_args first, so the later initialisers read m_args and not the
// emptied parameter; this relies on m_args being declared before m_offered and m_activeMonth. The
// back button gets m_close itself, so going back leaves without calling onApply.
MonthFilterScreen::MonthFilterScreen(MonthFilterArgs args,
                                     std::function<void(std::function<void(QString)>)> openSort,
                                     std::function<void()> close, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_close(std::move(close))
    , m_offered(offeredMonths(m_args.reference))
    , m_activeMonth(m_args.activeMonths)
{
    setObjectName(QStringLiteral("MonthFilterScreen"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(16);
    auto *bar = new TovraAppBar(
        {.title = i18n(QStringLiteral("referral_choose_month")), .onBack = m_close}, this);
    auto *sort = new TapArea(
        [this, openSort] {
            if (openSort)
                openSort([this](QString key) { m_sortKey = std::move(key); });
        },
        bar);
    sort->setObjectName(QStringLiteral("monthFilterSort"));
    auto *sortRow = new QVBoxLayout(sort);
    sortRow->setContentsMargins(8, 0, 16, 0);
    sortRow->addWidget(referralIcon(QStringLiteral("invitation/sort_ascending.svg"), 24, sort));
    bar->addAction(sort);
    column->addWidget(bar);
    auto *grid = new QWidget(this);
    // Must be set before the render() call at the end, which empties and refills this layout.
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(16, 0, 16, 0);
    m_grid->setSpacing(12);
    column->addWidget(grid);
    column->addStretch(1);
    auto *saveButton = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("Save")), .onPressed = [this] { save(); }}, this);
    saveButton->setObjectName(QStringLiteral("monthFilterSave"));
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 0, 16, 0);
    bottom->addWidget(saveButton);
    column->addLayout(bottom);
    render();
}

// Works on the offered list by position, but the choice is kept by date. An active month passed in
// that is not among the offered ones therefore has no item to tap, stays in the list and is handed
// back by save(). Newly chosen months go at the end, so the list follows the order of taps, not
// the calendar.
void MonthFilterScreen::toggle(int index)
{
    // An index outside the offered months is ignored without a redraw.
    if (index < 0 || index >= m_offered.size())
        return;
    const QDateTime &month = m_offered[index];
    if (m_activeMonth.contains(month))
        m_activeMonth.removeAll(month);
    else
        m_activeMonth.append(month);
    render();
}

void MonthFilterScreen::save()
{
    // Callbacks and results are copied to locals before anything is called, so if onApply leads to
    // this page being destroyed, the close step below still reads no member.
    const auto apply = m_args.onApply;
    const auto close = m_close;
    const QList<MonthRange> ranges = monthRanges(m_activeMonth);
    const QString sortKey = m_sortKey;
    const QList<QDateTime> months = m_activeMonth;
    if (apply)
        apply(ranges, sortKey, months);
    if (close)
        close();
}

void MonthFilterScreen::render()
{
    // takeAt() returns null once the layout is empty, which ends the loop. The layout item does
    // not own its widget, so the two are released separately. The widget goes through
    // deleteLater() because a tap reaches this point from inside the tapped item's own callback,
    // and deleting it at once would destroy the object still running.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // Three in one row, or four in two rows of two.
    const int perRow = m_offered.size() == 4 ? 2 : 3;
    for (int i = 0; i < m_offered.size(); ++i) {
        const bool chosen = m_activeMonth.contains(m_offered[i]);
        auto *item = new TapArea([this, i] { toggle(i); }, m_grid->parentWidget());
        item->setObjectName(QStringLiteral("monthItem%1").arg(i));
        item->setProperty("chosen", chosen);
        // Lets a plain QWidget subclass paint the background and border given by its style sheet.
        // The selector names this item's object name, so the label and badge inside do not inherit
        // the border.
        item->setAttribute(Qt::WA_StyledBackground);
        item->setStyleSheet(
            QStringLiteral("#monthItem%1{background:%2;border:1px solid %3;border-radius:8px;}")
                .arg(QString::number(i),
                     chosen ? referralPaleBlue().name() : palette::css(palette::kWhite),
                     chosen ? ctl::primaryColor().name() : ctl::dividerColor().name()));
        item->setMinimumHeight(48);
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(8, 8, 8, 8);
        auto *text = referralLabel(
            i18n(QStringLiteral("referral_month"),
                 {{QStringLiteral("month"), m_offered[i].toString(QStringLiteral("MM/yyyy"))}}),
            14, chosen ? 600 : 400, referralText(), item);
        text->setAlignment(Qt::AlignCenter);
        row->addWidget(text);
        if (chosen) {
            auto *badge = referralIcon(QStringLiteral("invitation/check_badge.svg"), 16, item);
            badge->move(0, 0);
            row->addWidget(badge, 0, Qt::AlignTop | Qt::AlignRight);
        }
        m_grid->addWidget(item, i / perRow, i % perRow);
    }
}

} // namespace tovra::ekyc
