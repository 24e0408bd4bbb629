/*
 * Builds the two bottom sheets in which the user narrows a history list: one for deposits or
 * withdrawals, one for transactions. Each sheet edits its own draft, m_data; a tap makes a changed
 * filter, setData stores it and render rebuilds the body from it, so the widgets hold no choice of
 * their own. Confirm closes the sheet with the draft as its result, while reset just puts the
 * default filter in the draft. Date and symbol choices are coroutines that wait for another view,
 * and they check that the sheet still exists before they touch it.
 */
#include "features/account_activity/ui/filter_sheets.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_tab/domain/account_tracking.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::account_activity {

using account_tab::AccountTracking;

namespace {

// One choice in a group of chips. selected is fixed when the chip is drawn; a tap runs onTap, and
// the new state shows up through the rebuild that follows.
struct Chip
{
    QString label;
    bool selected;
    std::function<void()> onTap;
};

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(ThemeModel::current().titleSmall.font());
    return label;
}

// Lays the chips out in rows of three and names them by group and position, such as
// "statusChip_4". The position is part of the name, so a new chip in the middle renames those
// after it.
QWidget *chips(const QList<Chip> &list, const QString &group)
{
    const ThemeData &theme = ThemeModel::current();
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Chip &chip = list.at(i);
        auto *button = new QPushButton(chip.label);
        button->setObjectName(group + QStringLiteral("Chip_") + QString::number(i));
        button->setCheckable(true);
        button->setChecked(chip.selected);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(34);
        QFont font = theme.bodyMedium.font();
        font.setWeight(chip.selected ? QFont::Medium : QFont::Normal);
        button->setFont(font);
        // The colours follow chip.selected and not a :checked rule, so the click's own toggle
        // changes no colour before the body is rebuilt. HexArgb keeps the divider colour's
        // transparency, which a plain name() would drop.
        button->setStyleSheet(
            chip.selected
                ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1;"
                                 " border-radius: 6px; padding: 0 12px; }")
                      .arg(theme.primaryColor.name(), theme.scaffoldBackgroundColor.name())
                : QStringLiteral("QPushButton { background: transparent; color: %1;"
                                 " border: 1px solid %2; border-radius: 6px; padding: 0 12px; }")
                      .arg(theme.bodyLarge.color.name(), theme.dividerColor.name(QColor::HexArgb)));
        // The connection keeps its own copy of onTap, so the list may go away after this function.
        // The button is also the context object, so the connection ends with it.
        QObject::connect(button, &QPushButton::clicked, button, chip.onTap);
        // Row is i / 3 and column i % 3: chip 4 lands in row 1, column 1, and six chips fill two
        // rows.
        grid->addWidget(button, int(i / 3), int(i % 3));
    }
    return box;
}

// Shows one end of the range as a box that can be tapped. The name serves as object name and as
// style selector, so it must be a valid identifier for a style sheet; the inner label gets a
// different name and stays without a border.
QWidget *dateBox(const QString &name, const QDateTime &date, const QString &format,
                 std::function<void()> onTap)
{
    const ThemeData &theme = ThemeModel::current();
    auto *box = new TapArea(std::move(onTap));
    box->setObjectName(name);
    box->setCursor(Qt::PointingHandCursor);
    // A plain QWidget subclass doesn't draw a style sheet's border or background unless this
    // attribute is set.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QWidget#%1 { border: 1px solid %2; border-radius: 8px; }")
                           .arg(name, theme.dividerColor.name(QColor::HexArgb)));
    box->setMinimumHeight(44);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(12, 0, 12, 0);
    // The range holds calendar days stored at UTC midnight: their day is the UTC one, which a
    // local time west of UTC would show a day early.
    auto *text = new QLabel(date.toUTC().date().toString(format));
    text->setObjectName(name + QStringLiteral("Text"));
    text->setFont(theme.bodyMedium.font());
    // Lets a press on the text reach the box, which holds the tap action.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text);
    return box;
}

// Both boxes have stretch 1 and so share the width left over by the label between them. The row
// becomes the parent of the two boxes passed in.
QWidget *rangeRow(QWidget *from, QWidget *to)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(from, 1);
    line->addWidget(new QLabel(i18n(QStringLiteral("activity_filter_to"))));
    line->addWidget(to, 1);
    return row;
}

// One label shows two colours through rich text. The translated message is escaped, so a character
// such as < or & in it appears as text and isn't read as markup.
QWidget *tooLongLine()
{
    const ThemeData &theme = ThemeModel::current();
    auto *label = new QLabel(
        QStringLiteral("<span style=\"color:%1\">* </span><span style=\"color:%2\">%3</span>")
            .arg(
                theme.errorColor.name(), theme.unselectedWidgetColor.name(QColor::HexRgb),
                i18n(QStringLiteral("Please select a maximum period of 30 days")).toHtmlEscaped()));
    label->setObjectName(QStringLiteral("filterTooLong"));
    label->setFont(theme.bodySmall.font());
    return label;
}

/// The sheet's frame: the header, the body column that `render` refills, and the two buttons.
RoundedTovraButton *sheetFrame(QWidget &sheet, QWidget *body, std::function<void()> onReset,
                               std::function<void()> onConfirm)
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(sheet, theme.scaffoldBackgroundColor);
    sheet.setMinimumWidth(360);
    // Installs the sheet's layout, and a widget can have just one, so this function runs once for
    // each sheet, from its constructor.
    auto *outer = new QVBoxLayout(&sheet);
    outer->setContentsMargins(0, 0, 0, 16);
    outer->setSpacing(0);
    outer->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("activity_filter")), std::nullopt,
                                           nullptr, true));
    // The body arrives without a parent; adding it here makes the sheet its owner.
    outer->addWidget(body);
    // The buttons sit outside the body, so clear() leaves them alone and the pointer returned
    // below stays valid from one render to the next.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 16, 16, 0);
    buttons->setSpacing(12);
    auto *resetButton =
        new RoundedTovraButton({.title = i18n(QStringLiteral("activity_filter_reset")),
                                .onPressed = std::move(onReset),
                                .fillColor = QColor(Qt::transparent),
                                .borderColor = theme.primaryColor,
                                .textColor = theme.primaryColor,
                                .bordered = true});
    resetButton->setObjectName(QStringLiteral("filterReset"));
    auto *confirmButton = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("confirm")), .onPressed = std::move(onConfirm)});
    confirmButton->setObjectName(QStringLiteral("filterConfirm"));
    buttons->addWidget(resetButton, 1);
    buttons->addWidget(confirmButton, 1);
    outer->addLayout(buttons);
    // The caller keeps this button so that render can switch it on and off with the length of the
    // range.
    return confirmButton;
}

// Empties the body but keeps its layout for the next render. Parts are hidden at once because
// deleteLater waits for the event loop, and until then the old rows would show among the new ones.
// Spacers have no widget and are simply deleted. Add rows as widgets, not as nested layouts: the
// widgets of a nested layout would be left behind.
void clear(QWidget *body)
{
    QLayout *column = body->layout();
    // A chip may be the sender of the tap that rebuilds the body: it goes once its event is done.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *part = item->widget()) {
            part->hide();
            part->deleteLater();
        }
        // takeAt hands the item to the caller, so it must be freed here; deleting it doesn't
        // delete the widget it stood for.
        delete item;
    }
}

// Gives the body the QVBoxLayout that render later casts back to and clear empties, so it has to
// run before the first render.
QVBoxLayout *bodyColumn(QWidget *body)
{
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(10);
    return column;
}

// Changes one flag in a copy of the button's arguments and sets them again, which keeps the title
// and the press action as they were.
void setConfirmEnabled(RoundedTovraButton *button, bool enabled)
{
    RoundedTovraButton::Args args = button->args();
    args.disabled = !enabled;
    button->setArgs(args);
}

// The earliest day offered for the start of a range: 1 January a hundred years back, so 1925-01-01
// during 2025.
QDate firstPickableDate()
{
    return QDate(QDate::currentDate().year() - 100, 1, 1);
}

} // namespace

// The order matters: the body needs its column and m_confirm must be set before render, which uses
// both. The navigation service is kept by reference and must outlive the sheet.
DepositWithdrawFilterBottomSheet::DepositWithdrawFilterBottomSheet(
    DepositWithdrawFilterDto data, NavigationServiceType &navigationService, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_navigation(navigationService), m_body(new QWidget)
{
    setObjectName(QStringLiteral("depositWithdrawFilterSheet"));
    bodyColumn(m_body);
    m_confirm = sheetFrame(
        *this, m_body, [this] { reset(); }, [this] { confirm(); });
    render();
}

// Chips, reset and date pickers change the draft through here, so the body and the confirm button
// keep in step with m_data. Writing to m_data directly would leave the old state on screen.
void DepositWithdrawFilterBottomSheet::setData(DepositWithdrawFilterDto data)
{
    m_data = std::move(data);
    render();
}

// The current draft tells which kind of sheet this is, and with it which default applies. The
// sheet stays open, and the list gets the default once the user confirms.
void DepositWithdrawFilterBottomSheet::reset()
{
    setData(m_data.isDeposit ? depositDefaultFilter() : withdrawDefaultFilter());
}

// Repeats the check that disables the button, so a range that is too long can't leave the sheet by
// another call either. In that case the sheet stays open.
void DepositWithdrawFilterBottomSheet::confirm()
{
    if (isDurationLargerThanMaximum(m_data.from, m_data.to))
        return;
    m_navigation.pop(m_data);
}

// Throws the old body away and builds it anew from m_data.
void DepositWithdrawFilterBottomSheet::render()
{
    clear(m_body);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(heading(i18n(QStringLiteral("Status"))));
    QList<Chip> list;
    if (m_data.isDeposit) {
        // An empty status means all, and comparing an empty optional with a status gives false, so
        // "all" and a single status are not selected together. With the two statuses below, the
        // deposit sheet has three chips, one full row.
        list.append({i18n(QStringLiteral("activity_filter_all")), !m_data.depositStatus,
                     [this] { setData(m_data.updateDepositStatus(std::nullopt)); }});
        for (DepositStatus status : {DepositStatus::success, DepositStatus::failed})
            list.append({deposit_withdraw::depositStatusText(status),
                         m_data.depositStatus == status,
                         [this, status] { setData(m_data.updateDepositStatus(status)); }});
    } else {
        list.append({i18n(QStringLiteral("activity_filter_all")), !m_data.withdrawStatus,
                     [this] { setData(m_data.updateWithdrawStatus(std::nullopt)); }});
        // Five statuses and "all" make six chips, two rows of three. The callback copies status
        // because the loop variable is gone by the time of the tap.
        for (WithdrawStatus status :
             {WithdrawStatus::pending, WithdrawStatus::processing, WithdrawStatus::cancel,
              WithdrawStatus::success, WithdrawStatus::failed})
            list.append({deposit_withdraw::withdrawStatusText(status),
                         m_data.withdrawStatus == status,
                         [this, status] { setData(m_data.updateWithdrawStatus(status)); }});
    }
    column->addWidget(chips(list, QStringLiteral("status")));
    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("time"))));
    // This sheet shows month and year while the draft keeps the whole date: 15 March 2024 appears
    // as 03-2024.
    const QString format = QStringLiteral("MM-yyyy");
    column->addWidget(rangeRow(dateBox(QStringLiteral("filterFrom"), m_data.from, format,
                                       [this] { launch(this, pickFrom()); }),
                               dateBox(QStringLiteral("filterTo"), m_data.to, format,
                                       [this] { launch(this, pickTo()); })));
    // One result decides both the warning and the button, so the button isn't disabled without the
    // reason being shown.
    const bool tooLong = isDurationLargerThanMaximum(m_data.from, m_data.to);
    if (tooLong)
        column->addWidget(tooLongLine());
    setConfirmEnabled(m_confirm, !tooLong);
}

// Opens the picker on the current start and offers days from firstPickableDate() up to the current
// end, so the start can't pass the end.
QCoro::Task<> DepositWithdrawFilterBottomSheet::pickFrom()
{
    const QPointer<DepositWithdrawFilterBottomSheet> self(this);
    auto picking =
        m_navigation.openDatePicker(m_data.from.date(), m_data.to.date(), firstPickableDate());
    const std::optional<QDate> date = co_await std::move(picking);
    // The sheet may have been closed while the picker was open, so self is tested before anything
    // touches the members. No date means the picker was left without a choice, and the draft stays
    // as it is. The chosen day is stored as UTC midnight, the form that dateBox reads back.
    if (self && date)
        setData(m_data.updateFrom(utcMidnight(*date)));
}

// The counterpart of pickFrom: the current start is the earliest day and the day given by
// getVNTimeNow() the latest, so the end can't fall before the start.
QCoro::Task<> DepositWithdrawFilterBottomSheet::pickTo()
{
    const QPointer<DepositWithdrawFilterBottomSheet> self(this);
    auto picking = m_navigation.openDatePicker(
        m_data.to.date(), datetime_helper::getVNTimeNow().date(), m_data.from.date());
    const std::optional<QDate> date = co_await std::move(picking);
    if (self && date)
        setData(m_data.updateTo(utcMidnight(*date)));
}

// Follows the same order as the other sheet's constructor. It keeps the whole navigator, by
// reference, because it opens the stock list as well as the date picker.
TransactionFilterBottomSheet::TransactionFilterBottomSheet(TransactionFilterDto data,
                                                           AccountActivityNavigator &navigator,
                                                           QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_navigator(navigator), m_body(new QWidget)
{
    setObjectName(QStringLiteral("transactionFilterSheet"));
    bodyColumn(m_body);
    m_confirm = sheetFrame(
        *this, m_body, [this] { reset(); }, [this] { confirm(); });
    render();
}

// The single way to change this sheet's draft, for the same reason as in the other sheet.
void TransactionFilterBottomSheet::setData(TransactionFilterDto data)
{
    m_data = std::move(data);
    render();
}

void TransactionFilterBottomSheet::reset()
{
    setData(transactionDefaultFilter());
}

// Checks the range again before handing the draft to whoever opened the sheet.
void TransactionFilterBottomSheet::confirm()
{
    if (isDurationLargerThanMaximum(m_data.from, m_data.to))
        return;
    m_navigator.navigation().pop(m_data);
}

// Rebuilds the body from the draft: symbol, kind of order, then the range. The confirm button
// comes last, once the range has been checked.
void TransactionFilterBottomSheet::render()
{
    const ThemeData &theme = ThemeModel::current();
    clear(m_body);
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->addWidget(heading(i18n(QStringLiteral("activity_filter_symbol"))));
    auto *symbolRow = new TapArea([this] { launch(this, chooseSymbol()); });
    symbolRow->setObjectName(QStringLiteral("filterSymbol"));
    symbolRow->setCursor(Qt::PointingHandCursor);
    symbolRow->setFixedHeight(52);
    symbolRow->setAttribute(Qt::WA_StyledBackground);
    symbolRow->setStyleSheet(
        QStringLiteral("QWidget#filterSymbol { border: 1px solid %1; border-radius: 8px; }")
            .arg(theme.dividerColor.name(QColor::HexArgb)));
    auto *symbolLine = new QHBoxLayout(symbolRow);
    symbolLine->setContentsMargins(12, 0, 12, 0);
    // Without a chosen symbol the row shows the same "all" text as the chips.
    auto *symbol =
        new QLabel(m_data.stockSymbol.value_or(i18n(QStringLiteral("activity_filter_all"))));
    symbol->setObjectName(QStringLiteral("filterSymbolText"));
    symbol->setFont(theme.bodyMedium.font());
    symbolLine->addWidget(symbol, 1);
    auto *chevron = new QLabel(QStringLiteral("›"));
    QFont chevronFont = chevron->font();
    chevronFont.setPixelSize(28);
    chevron->setFont(chevronFont);
    symbolLine->addWidget(chevron);
    // Both labels cover part of the row, so both must let presses through to it.
    for (QLabel *label : {symbol, chevron})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(symbolRow);
    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("activity_filter_kind"))));
    // An empty kind selects "all"; otherwise the chip of the matching kind below is the selected
    // one.
    QList<Chip> kinds{{i18n(QStringLiteral("activity_filter_all")), !m_data.kind,
                       [this] { setData(m_data.updateKind(std::nullopt)); }}};
    for (buysell::OrderBuySell kind : {buysell::OrderBuySell::Buy, buysell::OrderBuySell::Sell})
        kinds.append({i18n(kind == buysell::OrderBuySell::Buy ? QStringLiteral("Buy")
                                                              : QStringLiteral("Sell")),
                      m_data.kind == kind, [this, kind] { setData(m_data.updateKind(kind)); }});
    column->addWidget(chips(kinds, QStringLiteral("kind")));
    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("time"))));
    const QString format = QStringLiteral("dd-MM-yyyy");
    column->addWidget(rangeRow(dateBox(QStringLiteral("filterFrom"), m_data.from, format,
                                       [this] { launch(this, pickFrom()); }),
                               dateBox(QStringLiteral("filterTo"), m_data.to, format,
                                       [this] { launch(this, pickTo()); })));
    const bool tooLong = isDurationLargerThanMaximum(m_data.from, m_data.to);
    if (tooLong)
        column->addWidget(tooLongLine());
    setConfirmEnabled(m_confirm, !tooLong);
}

// Records the search view, then waits for the stock list, which also gets a function for tracking
// its results.
QCoro::Task<> TransactionFilterBottomSheet::chooseSymbol()
{
    AccountTracking::trackHistoryFilterSearchView();
    const QPointer<TransactionFilterBottomSheet> self(this);
    auto choosing = m_navigator.toStockList(&AccountTracking::trackHistoryFilterSearchResult);
    const std::optional<QString> symbol = co_await std::move(choosing);
    // Leaves before the tracking call too, so closing the list without a choice records no click
    // and keeps the former symbol.
    if (!self || !symbol)
        co_return;
    AccountTracking::trackHistoryFilterSearchClick(*symbol);
    setData(m_data.updateStockSymbol(*symbol));
}

// Works like the other sheet's pickFrom, with the picker reached through the navigator. The bounds
// are read before the wait, while the change is applied to the draft as it stands afterwards.
QCoro::Task<> TransactionFilterBottomSheet::pickFrom()
{
    const QPointer<TransactionFilterBottomSheet> self(this);
    auto picking = m_navigator.navigation().openDatePicker(m_data.from.date(), m_data.to.date(),
                                                           firstPickableDate());
    const std::optional<QDate> date = co_await std::move(picking);
    if (self && date)
        setData(m_data.updateFrom(utcMidnight(*date)));
}

// The end is limited by the current start and by getVNTimeNow(). Moving it far from the start is
// still possible; render then shows the warning and disables confirm.
QCoro::Task<> TransactionFilterBottomSheet::pickTo()
{
    const QPointer<TransactionFilterBottomSheet> self(this);
    auto picking = m_navigator.navigation().openDatePicker(
        m_data.to.date(), datetime_helper::getVNTimeNow().date(), m_data.from.date());
    const std::optional<QDate> date = co_await std::move(picking);
    if (self && date)
        setData(m_data.updateTo(utcMidnight(*date)));
}

} // namespace tovra::account_activity
