/*
 * Keeps each user's savings as one JSON row in the sandbox's store and brings it up to date
 * whenever it is read through load(). That call takes the stored state, or builds one from the
 * seed fixtures, then pays daily interest on the flexible account, settles matured contracts,
 * recounts the flexible balance and saves the result. Payments go to the ledger while the matching
 * transactions are recorded in the state. Each row carries the stamp of its seeding, and a row
 * with another stamp is ignored.
 */
#include "sandbox_savings_store.h"
#include "sandbox_durations.h"

#include "sandbox_backend_api.h"
#include "sandbox_books.h"
#include "sandbox_context.h"
#include "sandbox_ledger.h"
#include "sandbox_store.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tovra::sandbox::savings_store {

namespace {

// A state left untouched for longer than this settles only its last year.
constexpr int kMaxSettledDays = 400;

Json fixture(const SandboxContext &context, const QString &file)
{
    QFile handle(QDir(context.fixturesDir).filePath(file));
    if (!handle.open(QIODevice::ReadOnly))
        return nullptr;
    return Json::parse(handle.readAll().toStdString(), nullptr, false);
}

void ensureTable(SandboxContext &context)
{
    context.store.exec("CREATE TABLE IF NOT EXISTS savings_state(uid TEXT PRIMARY KEY, "
                       "seed TEXT, state TEXT)");
}

QString seedStamp(const SandboxContext &context)
{
    return context.store.meta(QStringLiteral("seeded")).value_or(QString());
}

qint64 daysAgoMs(const SandboxContext &context, const Json &item, const char *key)
{
    return context.nowMs() - qint64(item.value(key, 0.0) * double(kDayMs));
}

// Seeds give their times as days before now, so that they stay recent.
Json seededState(SandboxContext &context, const QString &uid)
{
    Json state = {{"flexi", nullptr},
                  {"contracts", Json::array()},
                  {"transactions", Json::array()},
                  {"next_id", 1}};
    const Json seeds = fixture(context, QStringLiteral("savings.json"));
    if (!seeds.is_object() || !seeds.contains(uid.toStdString()))
        return state;
    const Json &seed = seeds[uid.toStdString()];
    if (seed.contains("flexi") && seed["flexi"].is_object()) {
        Json flexi = seed["flexi"];
        flexi["created_ms"] = daysAgoMs(context, flexi, "created_days_ago");
        flexi["last_accrual_ms"] = daysAgoMs(context, flexi, "accrued_days_ago");
        flexi.erase("created_days_ago");
        flexi.erase("accrued_days_ago");
        state["flexi"] = flexi;
    }
    // Each contract is copied, so its relative time can be replaced freely. One of 60 days that
    // started 20 days ago matures 40 days from now; an active one that started 70 days ago is
    // already due and is settled by the same load().
    for (Json contract : seed.value("contracts", Json::array())) {
        const qint64 start = daysAgoMs(context, contract, "started_days_ago");
        contract["transaction_ms"] = start;
        contract["maturity_ms"] = start + contract.value("term_days", 60) * kDayMs;
        contract.erase("started_days_ago");
        state["contracts"].push_back(contract);
    }
    for (Json transaction : seed.value("transactions", Json::array())) {
        transaction["updated_ms"] = daysAgoMs(context, transaction, "days_ago");
        transaction.erase("days_ago");
        state["transactions"].push_back(transaction);
    }
    return state;
}

// Walks forward in whole days and keeps the rest for the next call: with the last accrual 2.5 days
// ago, two days are paid and the new accrual time is half a day before now. Days on which the
// account is not active pass without interest and are not made up later.
void accrueFlexi(SandboxContext &context, const QString &uid, Json &state)
{
    Json &flexi = state["flexi"];
    if (!flexi.is_object())
        return;
    const double rate = ratePercent(plan(context, "1D"), "interest_rate");
    qint64 last = flexi.value("last_accrual_ms", context.nowMs());
    last = std::max(last, context.nowMs() - kMaxSettledDays * kDayMs);
    while (last + kDayMs <= context.nowMs()) {
        // This must come before the checks, because each continue below would otherwise repeat the
        // same day forever. It also means that a day whose payment fails is not tried again.
        last += kDayMs;
        if (backendText(flexi, "status") != "Activate" || !context.findPart<SandboxLedger>())
            continue;
        // The day's end balance earns the day's interest, paid into the same cash.
        const qint64 cash =
            std::max<qint64>(0, context.part<SandboxLedger>().account(uid).freeCash());
        // Cash is read anew for each day, so the previous day's interest earns too. A missing plan
        // gives a zero rate, hence no payment and no transaction.
        const qint64 interest = netInterest(rate, 1, cash);
        if (interest <= 0 || !context.part<SandboxLedger>().moveSavingsCash(
                                 uid, interest, QStringLiteral("Lãi Mavo mỗi ngày")))
            continue;
        flexi["interest_amount"] = flexi.value("interest_amount", qint64(0)) + interest;
        addTransaction(context, state,
                       {{"code", "1D"},
                        {"status", "Completed"},
                        {"amount", interest},
                        {"before", cash},
                        {"after", cash + interest},
                        {"cash", interest},
                        {"updated_ms", last},
                        {"saving_account_id", flexi.value("id", "")}});
    }
    flexi["last_accrual_ms"] = last;
}

// One call may settle several terms. An active 60-day contract that renews its principal and is
// read 130 days after its start settles at day 60 and day 120, and then matures at day 180.
void settleContract(SandboxContext &context, const QString &uid, Json &state, Json &contract)
{
    while (contract.value("status", "") == "Activate" &&
           contract.value("maturity_ms", qint64(0)) <= context.nowMs()) {
        const qint64 amount = contract.value("savings_amount", qint64(0));
        const int term = contract.value("term_days", 60);
        const qint64 interest =
            netInterest(ratePercent(contract, "interest_rate"), double(term), amount);
        const std::string renew = contract.value("settlement_type", "NoRenew");
        qint64 paid = interest;
        qint64 after = amount;
        // For 10,000,000 with 93,699 interest, RenewTotal pays nothing out and rolls 10,093,699
        // into the next term; RenewPrincipal pays 93,699 and keeps 10,000,000; any other value
        // pays 10,093,699 and ends the contract.
        if (renew == "RenewTotal") {
            paid = 0;
            after = amount + interest;
        } else if (renew != "RenewPrincipal") {
            paid = amount + interest;
            after = 0;
        }
        // A payment the cash cannot take waits for a later settlement.
        if (paid > 0 && (!context.findPart<SandboxLedger>() ||
                         !context.part<SandboxLedger>().moveSavingsCash(
                             uid, paid, QStringLiteral("Tất toán Mavo 2 tháng"))))
            return;
        // The contract is changed only from here on, after the payment, so the return above leaves
        // it active and still due at the next load().
        if (after == 0)
            contract["status"] = "Expired";
        const qint64 maturity = contract.value("maturity_ms", qint64(0));
        // Dated at the maturity, not at the time of settling. The cash field is what reached the
        // ledger: zero for RenewTotal, though amount still shows the interest earned.
        addTransaction(context, state,
                       {{"code", "2M"},
                        {"transaction_type", "SavingsAccountExpired"},
                        {"status", "Completed"},
                        {"amount", renew == "RenewTotal" ? interest : paid},
                        {"before", amount},
                        {"after", after},
                        {"cash", paid},
                        {"updated_ms", maturity},
                        {"saving_account_id", contract.value("id", "")}});
        contract["savings_amount"] = after;
        if (after > 0) {
            // The new term starts at the old maturity, not now, so settling late does not shift
            // the schedule.
            contract["transaction_ms"] = maturity;
            contract["maturity_ms"] = maturity + term * kDayMs;
        }
    }
}

} // namespace

Json plan(const SandboxContext &context, const char *code)
{
    const Json home = fixture(context, QStringLiteral("home.json"));
    if (!home.is_object() || !home.contains("savings_plans"))
        return nullptr;
    for (const auto &item : home["savings_plans"])
        if (item.value("code", "") == code)
            return item;
    return nullptr;
}

// The text holds a fraction, so "0.06" gives 6. A missing key, a value that is not a string and
// text that is not a number give 0.
double ratePercent(const Json &plan, const char *key)
{
    if (!plan.is_object() || !plan.contains(key) || !plan[key].is_string())
        return 0;
    return QString::fromStdString(plan[key].get<std::string>()).toDouble() * 100.0;
}

// At 6 percent over 60 days, 10,000,000 earns 98,630 gross; the tax is 4,931, which leaves 93,699.
// Fractions are dropped, so small amounts can earn nothing: 5,000 at that rate gives 0 for one
// day.
qint64 netInterest(double ratePercent, double days, qint64 amount)
{
    const double factor = (ratePercent / 365.0) * days;
    const auto gross = qint64(double(amount) * factor / 100);
    return gross - (gross * 5) / 100;
}

void followCash(SandboxContext &context, const QString &uid, Json &state)
{
    Json &flexi = state["flexi"];
    if (!flexi.is_object())
        return;
    const SandboxLedger *ledger = context.findPart<SandboxLedger>();
    const qint64 cash = ledger ? ledger->account(uid).freeCash() : 0;
    flexi["savings_amount"] =
        flexi.value("status", "") == "Activate" ? std::max<qint64>(0, cash) : 0;
}

// The running number keeps ids apart when one load() adds several transactions within the same
// millisecond. The returned reference holds only until the next insertion into the list.
Json &addTransaction(SandboxContext &context, Json &state, Json transaction)
{
    const qint64 number = state.value("next_id", qint64(1));
    // ordered_json keeps an object's members in a vector, so adding a new key to state here could
    // invalidate the flexi reference that accrueFlexi() holds. The seeded state already has both
    // keys written here.
    state["next_id"] = number + 1;
    transaction["id"] = "svt" + std::to_string(context.nowMs()) + "_" + std::to_string(number);
    if (!transaction.contains("created_ms"))
        transaction["created_ms"] = transaction.value("updated_ms", context.nowMs());
    Json &list = state["transactions"];
    list.insert(list.begin(), std::move(transaction));
    return list.front();
}

Json load(SandboxContext &context, const QString &uid)
{
    ensureTable(context);
    auto select = context.store.prepare("SELECT seed, state FROM savings_state WHERE uid = ?");
    select.bind(1, uid);
    Json state;
    // A missing row, a row from another seeding and text that does not parse all leave state
    // without an object, which leads to a fresh seed below.
    if (select.step() && select.text(0) == seedStamp(context))
        state = Json::parse(select.text(1).toStdString(), nullptr, false);
    if (!state.is_object())
        state = seededState(context, uid);
    // Accrual runs before the contracts so that a payout credited now does not earn interest for
    // days already past.
    accrueFlexi(context, uid, state);
    for (Json &contract : state["contracts"])
        settleContract(context, uid, state, contract);
    // Deposits, withdrawals and trades move the cash without the savings knowing.
    followCash(context, uid, state);
    // The ledger has already been credited, so the new accrual time and maturities must be stored
    // too; otherwise the next load() would pay the same interest again.
    save(context, uid, state);
    return state;
}

void save(SandboxContext &context, const QString &uid, const Json &state)
{
    ensureTable(context);
    context.store.prepare("INSERT OR REPLACE INTO savings_state(uid, seed, state) VALUES(?, ?, ?)")
        .bind(1, uid)
        .bind(2, seedStamp(context))
        .bind(3, QString::fromStdString(state.dump()))
        .run();
}

// A row whose text does not parse is returned as a discarded value, not left out, so is_object()
// has to be checked before use.
std::vector<std::pair<QString, Json>> storedStates(SandboxContext &context)
{
    ensureTable(context);
    auto select = context.store.prepare("SELECT uid, state FROM savings_state WHERE seed = ?");
    select.bind(1, seedStamp(context));
    std::vector<std::pair<QString, Json>> states;
    while (select.step())
        states.emplace_back(select.text(0),
                            Json::parse(select.text(1).toStdString(), nullptr, false));
    return states;
}

// Needs a state whose flexi is an object, since value() throws on null. The limit counts only the
// 1D transactions; contract entries between them are skipped and use up none of it.
Json flexiJson(const Json &state, int transactionLimit)
{
    const Json &flexi = state["flexi"];
    Json transactions = Json::array();
    for (const auto &transaction : state["transactions"]) {
        if (int(transactions.size()) >= transactionLimit)
            break;
        if (transaction.value("code", "") == "1D")
            transactions.push_back(flexiTransactionJson(transaction, QString()));
    }
    return {{"id", flexi.value("id", "")},
            {"interest_amount", flexi.value("interest_amount", qint64(0))},
            {"savings_amount", flexi.value("savings_amount", qint64(0))},
            {"status", flexi.value("status", "Activate")},
            {"savings_type", "Normal"},
            {"transactions", transactions},
            {"max_savings_amount", flexi.value("max_savings_amount", qint64(5000000000))},
            {"created_at", isoFromMs(flexi.value("created_ms", qint64(0))).toStdString()}};
}

Json contractJson(const Json &contract)
{
    return {
        {"id", contract.value("id", "")},
        {"plan_id", contract.value("plan_id", "")},
        {"savings_amount", contract.value("savings_amount", qint64(0))},
        {"status", contract.value("status", "Activate")},
        {"contract_code", contract.value("contract_code", "")},
        {"transaction_date", isoFromMs(contract.value("transaction_ms", qint64(0))).toStdString()},
        {"maturity_date", isoFromMs(contract.value("maturity_ms", qint64(0))).toStdString()},
        {"savings_plan",
         {{"interest_rate", contract.value("interest_rate", "0")},
          {"penalty_rate", contract.value("penalty_rate", "0")},
          {"term_days", contract.value("term_days", 60)}}},
        {"settlement_type", contract.value("settlement_type", "NoRenew")}};
}

// The answer spells the key savings_account_id while the stored one is saving_account_id;
// fixedTransactionJson() keeps the stored spelling.
Json flexiTransactionJson(const Json &transaction, const QString &uid)
{
    return {{"id", transaction.value("id", "")},
            {"user_id", uid.toStdString()},
            {"status", transaction.value("status", "Completed")},
            {"amount", transaction.value("amount", qint64(0))},
            {"savings_account_id", transaction.value("saving_account_id", "")},
            {"updated_at", isoFromMs(transaction.value("updated_ms", qint64(0))).toStdString()},
            {"before", transaction.value("before", qint64(0))},
            {"after", transaction.value("after", qint64(0))}};
}

Json fixedTransactionJson(const Json &transaction, const QString &uid)
{
    return {{"id", transaction.value("id", "")},
            {"transaction_type", transaction.value("transaction_type", "SavingsDeposit")},
            {"status", transaction.value("status", "Completed")},
            {"before", transaction.value("before", qint64(0))},
            {"amount", transaction.value("amount", qint64(0))},
            {"after", transaction.value("after", qint64(0))},
            {"updated_at", isoFromMs(transaction.value("updated_ms", qint64(0))).toStdString()},
            {"created_at", isoFromMs(transaction.value("created_ms", qint64(0))).toStdString()},
            {"data", transaction.value("data", "")},
            {"description", ""},
            {"saving_account_id", transaction.value("saving_account_id", "")},
            {"user_id", uid.toStdString()}};
}

} // namespace tovra::sandbox::savings_store

namespace tovra::sandbox {

namespace {

// Passes the stored rows on as they are, so that looking at the books does not itself move cash,
// which load() can do.
class SavingsBooksSource final : public SandboxBooksSource
{
public:
    std::vector<std::pair<QString, nlohmann::ordered_json>>
    savingsStates(SandboxContext &context) const override
    {
        return savings_store::storedStates(context);
    }
};

} // namespace

const SandboxBooksSource &savingsBooksSource()
{
    static const SavingsBooksSource source;
    return source;
}

} // namespace tovra::sandbox
