/*
 * Checks that the sandbox's money records agree with its ledger and reports each disagreement as a
 * line of text. Registered sources supply what open orders hold, the records that should have been
 * booked, and the savings states. Reconciling first merges these, then matches records to ledger
 * entries by reference, and then checks each account's cash and holds, the transfers between
 * accounts, and the savings. The record pass must come before the account pass, because it also
 * sums the pending withdrawals that the accounts have reserved.
 */
#include "sandbox_books.h"

#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_ledger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

QString amountText(qint64 amount)
{
    return QString::number(amount);
}

// What a record the sandbox made must have left in its user's log: the amount, or none.
std::optional<qint64> bookedAmount(const QString &kind, const Json &record)
{
    // A returned amount is signed as the ledger sees it, so money leaving the account is negative.
    // No amount means that no entry may exist, as for a withdrawal that is still pending.
    const std::string status = backendText(record, "status");
    if (kind == QLatin1String("deposit"))
        return status == "success" ? std::optional(qint64(backendNumber(record, "amount")))
                                   : std::nullopt;
    if (kind == QLatin1String("withdraw"))
        return status == "success" ? std::optional(-qint64(backendNumber(record, "amount")))
                                   : std::nullopt;
    // The price is cut to a whole number, and the product is rounded with halves away from zero:
    // 1.5 final shares at 20001 make 30001.5, so -30002 is expected.
    if (kind == QLatin1String("dividend") && record.contains("final_shares") &&
        record["final_shares"].is_number())
        return -qint64(std::llround(record["final_shares"].get<double>() *
                                    double(qint64(backendNumber(record, "price")))));
    return std::nullopt;
}

// Compares one account with its own log and with what orders and withdrawals should be holding;
// faults are appended, so one account can add several.
void checkAccount(const QString &key, const LedgerAccount &account,
                  const SandboxBooksSource::Held &held, qint64 pendingWithdrawals,
                  std::vector<QString> &faults)
{
    qint64 logged = 0;
    for (const auto &entry : account.cashLog)
        logged += entry.amount;
    if (account.cash != logged)
        faults.push_back(key + QStringLiteral(": cash ") + amountText(account.cash) +
                         QStringLiteral(", its log ") + amountText(logged));
    // Reserved cash has exactly two causes here: with 300 held by open orders and 200 in pending
    // withdrawals, it must be 500.
    if (account.reservedCash != held.cash + pendingWithdrawals)
        faults.push_back(key + QStringLiteral(": holds ") + amountText(account.reservedCash) +
                         QStringLiteral(", open orders ") + amountText(held.cash) +
                         QStringLiteral(" and pending withdrawals ") +
                         amountText(pendingWithdrawals));
    // Works on a copy, because each holding strikes its symbol off; what remains at the end is
    // held by orders but has no holding in the account.
    std::map<QString, double> shares = held.shares;
    for (const auto &holding : account.holdings) {
        // A symbol without open orders reads as 0, so its reserved quantity must be 0 as well.
        const double expected = shares[holding.symbol];
        shares.erase(holding.symbol);
        // Quantities are doubles summed over several orders, so the comparison allows for
        // rounding; a difference of 0.0000005 passes.
        if (std::abs(holding.reservedQuantity - expected) > 1e-6)
            faults.push_back(key + QStringLiteral(": holds ") +
                             QString::number(holding.reservedQuantity) + QLatin1Char(' ') +
                             holding.symbol + QStringLiteral(", open orders ") +
                             QString::number(expected));
    }
    for (const auto &[symbol, quantity] : shares)
        faults.push_back(key + QStringLiteral(": open orders hold ") + QString::number(quantity) +
                         QLatin1Char(' ') + symbol + QStringLiteral(" it does not have"));
}

// Makes two separate checks per user: the cash of all savings transactions against the ledger's
// savings entries, and each contract's balance against its own movements.
void checkSavings(const std::vector<std::pair<QString, Json>> &states,
                  const std::map<QString, LedgerAccount> &accounts, std::vector<QString> &faults)
{
    for (const auto &[uid, state] : states) {
        if (!state.is_object())
            continue;
        qint64 recorded = 0;
        std::map<std::string, qint64> moved;
        for (const auto &transaction : backendList(state, "transactions")) {
            recorded += qint64(backendNumber(transaction, "cash"));
            // Adds up balance changes per contract: 0 to 500 and then 500 to 300 give 500 - 200 =
            // 300, which the contract must hold.
            if (backendText(transaction, "code") == "2M")
                moved[backendText(transaction, "saving_account_id")] +=
                    qint64(backendNumber(transaction, "after")) -
                    qint64(backendNumber(transaction, "before"));
        }
        qint64 logged = 0;
        // A user without a ledger account counts as 0 logged, so savings cash recorded for that
        // user shows up as a fault.
        if (const auto it = accounts.find(uid); it != accounts.end())
            for (const auto &entry : it->second.cashLog)
                if (entry.kind == QLatin1String("savings"))
                    logged += entry.amount;
        if (recorded != logged)
            faults.push_back(uid + QStringLiteral(": savings recorded ") + amountText(recorded) +
                             QStringLiteral(", its log ") + amountText(logged));
        for (const auto &contract : backendList(state, "contracts")) {
            const std::string id = backendText(contract, "id");
            const qint64 held = qint64(backendNumber(contract, "savings_amount"));
            // A contract without such movements reads as 0 and must therefore hold 0.
            if (held != moved[id])
                faults.push_back(uid + QStringLiteral(": contract ") + QString::fromStdString(id) +
                                 QStringLiteral(" holds ") + amountText(held) +
                                 QStringLiteral(", its movements ") + amountText(moved[id]));
        }
    }
}

// The list is created on first use, so a source can register during static initialisation whatever
// the order of the files. It stores plain pointers and owns nothing, so a source must outlive
// every reconciliation.
std::vector<const SandboxBooksSource *> &booksSources()
{
    static std::vector<const SandboxBooksSource *> sources;
    return sources;
}

} // namespace

// The base versions return nothing, which leaves the totals unchanged for a source that has no
// data of that sort.
std::map<QString, SandboxBooksSource::Held>
SandboxBooksSource::heldByLedgerKey(SandboxContext &) const
{
    return {};
}

std::vector<std::tuple<QString, QString, Json>>
SandboxBooksSource::bookedRecords(SandboxContext &) const
{
    return {};
}

std::vector<std::pair<QString, Json>> SandboxBooksSource::savingsStates(SandboxContext &) const
{
    return {};
}

void addBooksSource(const SandboxBooksSource &source)
{
    auto &sources = booksSources();
    // Sources are compared by address; one listed twice would have its holds, records and savings
    // counted twice.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end())
        sources.push_back(&source);
}

std::vector<QString> reconcileBooks(SandboxContext &context)
{
    std::vector<QString> faults;
    // Without a ledger there is nothing to compare, and the result is the same empty list as for
    // books that agree.
    if (!context.findPart<SandboxLedger>())
        return faults;
    std::map<QString, LedgerAccount> accounts;
    for (auto &[key, account] : context.part<SandboxLedger>().allAccounts())
        accounts.emplace(key, std::move(account));
    std::map<QString, SandboxBooksSource::Held> held;
    std::vector<std::tuple<QString, QString, Json>> records;
    std::vector<std::pair<QString, Json>> savings;
    for (const SandboxBooksSource *source : booksSources()) {
        for (auto &[key, part] : source->heldByLedgerKey(context)) {
            // Several sources can hold cash or shares for the same key, so their parts are added
            // rather than replaced.
            SandboxBooksSource::Held &of = held[key];
            of.cash += part.cash;
            for (const auto &[symbol, quantity] : part.shares)
                of.shares[symbol] += quantity;
        }
        for (auto &record : source->bookedRecords(context))
            records.push_back(std::move(record));
        for (auto &state : source->savingsStates(context))
            savings.push_back(std::move(state));
    }
    std::map<QString, qint64> pendingWithdrawals;
    // Each ledger entry with a reference, by reference: its account and amount.
    std::map<QString, std::vector<std::pair<QString, qint64>>> referenced;
    // Sums each "mx_" kind over all accounts; the total is tested for zero further down.
    std::map<QString, qint64> moves;
    for (const auto &[key, account] : accounts)
        for (const auto &entry : account.cashLog) {
            if (!entry.ref.isEmpty())
                referenced[entry.ref].emplace_back(key, entry.amount);
            if (entry.kind.startsWith(QLatin1String("mx_")))
                moves[entry.kind] += entry.amount;
        }
    for (const auto &[kind, uid, record] : records) {
        const QString ref = QString::fromStdString(backendText(record, "ledger_ref"));
        if (kind == QLatin1String("withdraw") && backendText(record, "status") == "pending")
            pendingWithdrawals[uid] += qint64(backendNumber(record, "amount"));
        const auto expected = bookedAmount(kind, record);
        // Extracting takes the entries out of the map, so each reference can satisfy one record
        // only, and whatever is left afterwards has no record.
        const auto found = referenced.extract(ref);
        const auto &entries = found ? found.mapped() : std::vector<std::pair<QString, qint64>>();
        // A successful withdrawal of 50000 needs exactly one entry, in that user's account, of
        // -50000. A record with no expected amount needs no entries at all.
        const bool matches = expected ? entries.size() == 1 && entries[0].first == uid &&
                                            entries[0].second == *expected
                                      : entries.empty();
        if (!matches)
            faults.push_back(uid + QLatin1Char(' ') + ref + QStringLiteral(" is ") +
                             QString::fromStdString(backendText(record, "status")) +
                             QStringLiteral(" with ") + QString::number(entries.size()) +
                             QStringLiteral(" ledger entries"));
    }
    // Runs after all records have claimed their references; an entry list is never empty here, so
    // front() is valid.
    for (const auto &[ref, entries] : referenced)
        faults.push_back(entries.front().first + QStringLiteral(": ledger entry ") + ref +
                         QStringLiteral(" without its record"));
    for (const auto &[key, account] : accounts) {
        const auto it = held.find(key);
        checkAccount(key, account, it != held.end() ? it->second : SandboxBooksSource::Held(),
                     pendingWithdrawals[key], faults);
    }
    // Money moved between accounts must cancel out within its kind: -70000 in one account and
    // +70000 in another give 0.
    for (const auto &[kind, sum] : moves)
        if (sum != 0)
            faults.push_back(kind + QStringLiteral(" moved ") + amountText(sum) +
                             QStringLiteral(" more than it took"));
    checkSavings(savings, accounts, faults);
    return faults;
}

HttpResponse handleBooksControl(SandboxContext &context, const HttpRequest &request)
{
    if (request.method != "GET")
        return HttpResponse::json(400, Json{{"error", "GET"}});
    // Starts as an array so that books without faults answer with [] and not null. Faults do not
    // change the status, which stays 200, so a caller must look at the list.
    Json faults = Json::array();
    for (const QString &fault : reconcileBooks(context))
        faults.push_back(fault.toStdString());
    return HttpResponse::json(200, Json{{"faults", faults}});
}

} // namespace tovra::sandbox
