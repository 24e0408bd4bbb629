/*
 * Builds and changes the filters of the activity tabs and turns their choices into text. A filter
 * is treated as a value: each update copies it, changes one field and returns the copy. Days are
 * UTC midnights throughout, which keeps the range arithmetic in whole days.
 */
#include "features/account_activity/domain/activity_filters.h"

#include "core/enum_from_string.h"
#include "shared/datetime/datetime_helper.h"

namespace tovra::account_activity {

namespace {

// 30 days are 2,592,000 seconds. Both the default range and the length check use this value, so a
// default range always passes the check.
constexpr qint64 kMaximumRangeSeconds = 30LL * 24 * 60 * 60;

} // namespace

// The receiver stays as it was, so the result must be used. Passing none clears the status, which
// widens the filter to all.
DepositWithdrawFilterDto
DepositWithdrawFilterDto::updateDepositStatus(std::optional<DepositStatus> status) const
{
    DepositWithdrawFilterDto copy = *this;
    copy.depositStatus = status;
    return copy;
}

DepositWithdrawFilterDto
DepositWithdrawFilterDto::updateWithdrawStatus(std::optional<WithdrawStatus> status) const
{
    DepositWithdrawFilterDto copy = *this;
    copy.withdrawStatus = status;
    return copy;
}

DepositWithdrawFilterDto DepositWithdrawFilterDto::updateFrom(const QDateTime &date) const
{
    DepositWithdrawFilterDto copy = *this;
    copy.from = date;
    return copy;
}

DepositWithdrawFilterDto DepositWithdrawFilterDto::updateTo(const QDateTime &date) const
{
    DepositWithdrawFilterDto copy = *this;
    copy.to = date;
    return copy;
}

TransactionFilterDto TransactionFilterDto::updateStockSymbol(std::optional<QString> symbol) const
{
    TransactionFilterDto copy = *this;
    copy.stockSymbol = std::move(symbol);
    return copy;
}

TransactionFilterDto
TransactionFilterDto::updateKind(std::optional<buysell::OrderBuySell> kind) const
{
    TransactionFilterDto copy = *this;
    copy.kind = kind;
    return copy;
}

TransactionFilterDto TransactionFilterDto::updateFrom(const QDateTime &date) const
{
    TransactionFilterDto copy = *this;
    copy.from = date;
    return copy;
}

TransactionFilterDto TransactionFilterDto::updateTo(const QDateTime &date) const
{
    TransactionFilterDto copy = *this;
    copy.to = date;
    return copy;
}

// Keeps the calendar day and converts nothing: 5 March becomes 5 March 00:00 UTC. Two such values
// therefore differ by a multiple of 86,400 seconds.
QDateTime utcMidnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QDateTime todayOnlyYearMonthDayUtc()
{
    // The server's day in Vietnam: from another zone the device's date may be a day off, and a
    // range ending there would leave out what the user did today.
    return utcMidnight(datetime_helper::getVNTimeNow().date());
}

// UTC has no clock changes, so taking off the seconds lands on a midnight again: from 31 March it
// gives 1 March.
QDateTime dayFromDefault()
{
    return todayOnlyYearMonthDayUtc().addSecs(-kMaximumRangeSeconds);
}

DepositWithdrawFilterDto depositDefaultFilter()
{
    // Both statuses are left out and so stay none, meaning all.
    return {.isDeposit = true, .from = dayFromDefault(), .to = todayOnlyYearMonthDayUtc()};
}

DepositWithdrawFilterDto withdrawDefaultFilter()
{
    return {.isDeposit = false, .from = dayFromDefault(), .to = todayOnlyYearMonthDayUtc()};
}

TransactionFilterDto transactionDefaultFilter()
{
    return {.from = dayFromDefault(), .to = todayOnlyYearMonthDayUtc()};
}

// Exactly 30 days still pass: 1 to 31 March is 2,592,000 seconds and not larger, 1 March to 1
// April is 2,678,400 and is. A reversed range counts as negative and gives false, so the order of
// the days is not checked here.
bool isDurationLargerThanMaximum(const QDateTime &from, const QDateTime &to)
{
    return from.secsTo(to) > kMaximumRangeSeconds;
}

QString depositStatusEnumText(std::optional<DepositStatus> status)
{
    return status ? QStringLiteral("DepositStatus.") + enumText(*status) : QStringLiteral("All");
}

QString withdrawStatusEnumText(std::optional<WithdrawStatus> status)
{
    return status ? QStringLiteral("WithdrawStatus.") + enumText(*status) : QStringLiteral("All");
}

QString orderKindEnumText(std::optional<buysell::OrderBuySell> kind)
{
    if (!kind)
        return QStringLiteral("All");
    // Any kind other than `Buy` comes out as the sell text.
    return *kind == buysell::OrderBuySell::Buy ? QStringLiteral("OrderBuySell.Buy")
                                               : QStringLiteral("OrderBuySell.Sell");
}

} // namespace tovra::account_activity
