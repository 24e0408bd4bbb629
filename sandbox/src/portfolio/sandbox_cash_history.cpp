/*
 * Turns a ledger account's cash log into transaction records in two passes. The first walks the
 * log from its oldest entry, because the balance before and after each movement comes from a
 * running sum. The second puts the finished records in newest-first order without touching their
 * ids or balances. The caller must pass the whole log in the order it was written, since both the
 * ids and the balances depend on an entry's place in it.
 */
#include "sandbox_cash_history.h"

#include "sandbox_context.h"
#include "sandbox_ledger.h"

#include <QHash>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

namespace {

// The backend's names of the ledger's kinds; one it does not name keeps its own.
QString cashTransactionType(const QString &kind)
{
    static const QHash<QString, QString> kTypes{
        {QStringLiteral("buy"), QStringLiteral("Buy")},
        {QStringLiteral("sell"), QStringLiteral("Sell")},
        {QStringLiteral("subscription"), QStringLiteral("SubscriptionPurchase")},
        {QStringLiteral("deposit"), QStringLiteral("Deposit")},
        {QStringLiteral("withdraw"), QStringLiteral("Withdraw")},
        {QStringLiteral("savings"), QStringLiteral("Savings")},
        {QStringLiteral("rights"), QStringLiteral("RightsPurchase")},
        {QStringLiteral("mx_transfer"), QStringLiteral("ContestTransfer")},
        {QStringLiteral("mx_return"), QStringLiteral("ContestReturn")},
    };
    // A kind outside the table is passed on unchanged instead of becoming empty, so a new ledger
    // kind still shows up in the answer.
    return kTypes.value(kind, kind);
}

} // namespace

nlohmann::ordered_json cashHistoryItems(const QString &uid, const std::vector<LedgerCashEntry> &log)
{
    using Json = nlohmann::ordered_json;
    Json items = Json::array();
    // The sum starts at zero, so a shortened log would give wrong balances. Entries of 1000 and
    // -300 give 0 to 1000, then 1000 to 700.
    qint64 balance = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        const LedgerCashEntry &entry = log[i];
        // The log only grows, so its place names a movement for good.
        const QString id = QStringLiteral("CT%1%2")
                               .arg(uid.left(6).toUpper())
                               .arg(qulonglong(i + 1), 6, 10, QLatin1Char('0'));
        // For the uid "abcdefgh" the first entry's id is "CTABCDEF000001".
        items.push_back({{"id", id.toStdString()},
                         {"transaction_type", cashTransactionType(entry.kind).toStdString()},
                         {"status", "Completed"},
                         {"description", entry.description.toStdString()},
                         {"before", balance},
                         {"after", balance + entry.amount},
                         {"amount", entry.amount},
                         {"created_at", isoFromMs(entry.timeMs).toStdString()}});
        balance += entry.amount;
    }
    // Newest first; of equal times the later movement first, as it came after.
    std::vector<size_t> order(log.size());
    // Indexes start out reversed, 2, 1, 0 for three entries, because the stable sort keeps this
    // order among equal times.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = order.size() - 1 - i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return log[a].timeMs > log[b].timeMs; });
    Json newest = Json::array();
    // Each index occurs once in the order, so moving the records out is fine; the old array is not
    // read again.
    for (const size_t i : order)
        newest.push_back(std::move(items[i]));
    return newest;
}

} // namespace tovra::sandbox
