/*
 * Keeps cash, holdings, reserves and a cash log per key, each account stored as one JSON text in
 * the `ledger` table. An operation reads the row into a local copy, checks and changes that copy,
 * then writes it back whole, so a refusal returns before anything is stored. Reserving only raises
 * the held amounts; buying, selling and paying out later use up what was held. Wherever cash
 * changes, a log entry of the same amount goes with it, which keeps the balance equal to the sum
 * of its log. The table must exist before any other call, so `start()` comes first.
 */
#include "sandbox_ledger.h"

#include "sandbox_context.h"

#include "core/json/json_reader.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The mark lives in the store's metadata rather than being judged from the rows, so a ledger that
// was seeded but holds no accounts is not seeded again.
const QString kLedgerSeededKey = QStringLiteral("ledger_seeded");

// Cash never wraps: a sum beyond 64 bits is refused.
std::optional<qint64> plus(qint64 a, qint64 b)
{
    qint64 sum = 0;
    // The builtin reports overflow through its result; a plain signed addition that overflows
    // would be undefined behaviour.
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}

// Quantities carry three decimals; sums of doubles are brought back to them.
double shares(double value)
{
    // For example 0.1 + 0.2 gives 0.30000000000000004 and comes back as 0.3.
    return std::round(value * 1000) / 1000;
}

// Reads back what `ledgerAccountJson` writes. A missing field takes its default, so an entry
// stored without "ref" gets an empty one.
LedgerAccount accountFromJson(const Json &map)
{
    LedgerAccount account;
    account.cash = map.value("cash", qint64(0));
    account.reservedCash = map.value("reserved_cash", qint64(0));
    for (const auto &h : map.value("holdings", Json::array()))
        account.holdings.push_back({QString::fromStdString(h.value("symbol", "")),
                                    h.value("quantity", 0.0), h.value("average_price", 0.0),
                                    h.value("reserved_quantity", 0.0)});
    for (const auto &e : map.value("cash_log", Json::array()))
        account.cashLog.push_back({e.value("time_ms", qint64(0)), e.value("amount", qint64(0)),
                                   QString::fromStdString(e.value("kind", "")),
                                   QString::fromStdString(e.value("description", "")),
                                   QString::fromStdString(e.value("ref", ""))});
    return account;
}

// The pointer leads into `account.holdings`: adding or erasing a holding may invalidate it, so
// callers look it up or take it again after such a change.
LedgerHolding *findHolding(LedgerAccount &account, const QString &symbol)
{
    for (auto &h : account.holdings) {
        if (h.symbol == symbol)
            return &h;
    }
    return nullptr;
}

} // namespace

// The field names here must match those in `accountFromJson`; a name changed on one side only
// would silently read back as zero or empty.
Json ledgerAccountJson(const LedgerAccount &account)
{
    Json holdings = Json::array();
    for (const auto &h : account.holdings)
        holdings.push_back({{"symbol", h.symbol.toStdString()},
                            {"quantity", h.quantity},
                            {"average_price", h.averagePrice},
                            {"reserved_quantity", h.reservedQuantity}});
    Json log = Json::array();
    for (const auto &e : account.cashLog) {
        log.push_back({{"time_ms", e.timeMs},
                       {"amount", e.amount},
                       {"kind", e.kind.toStdString()},
                       {"description", e.description.toStdString()}});
        if (!e.ref.isEmpty())
            log.back()["ref"] = e.ref.toStdString();
    }
    return {{"cash", account.cash},
            {"reserved_cash", account.reservedCash},
            {"holdings", holdings},
            {"cash_log", log}};
}

const LedgerHolding *LedgerAccount::holding(const QString &symbol) const
{
    for (const auto &h : holdings) {
        if (h.symbol == symbol)
            return &h;
    }
    return nullptr;
}

SandboxLedger::SandboxLedger(SandboxContext &context) : m_context(context) {}

// Safe to repeat on an existing store: the table is created only if absent, and the mark keeps a
// restart from overwriting saved accounts with the fixture.
void SandboxLedger::start()
{
    m_context.store.exec("CREATE TABLE IF NOT EXISTS ledger(uid TEXT PRIMARY KEY, state TEXT)");
    if (!m_context.store.meta(kLedgerSeededKey))
        seed();
}

// Seeds without looking at the mark, which may still be set from the first seeding. The table
// itself stays, so it must already exist.
void SandboxLedger::reseed()
{
    m_context.store.exec("DELETE FROM ledger");
    seed();
}

// Writes the accounts and the seeded mark in one transaction, so the mark is not committed without
// the rows it stands for.
void SandboxLedger::seed()
{
    SandboxTransaction transaction(m_context.store);
    QFile file(QDir(m_context.fixturesDir).filePath(QStringLiteral("ledger.json")));
    if (file.open(QIODevice::ReadOnly)) {
        for (const auto &item : json::parse(file.readAll())) {
            LedgerAccount account;
            account.cash = item.value("cash", qint64(0));
            for (const auto &h : item.value("holdings", Json::array()))
                account.holdings.push_back({QString::fromStdString(h.value("symbol", "")),
                                            h.value("quantity", 0.0), h.value("average_price", 0.0),
                                            0.0});
            // Past movements of a seeded user, N days before the seeding, oldest first after
            // the opening deposit that leaves the seeded cash: the cash is what its log adds up to.
            qint64 moved = 0;
            // Starts at the present, so an account without past movements gets its opening deposit
            // dated now.
            qint64 oldest = m_context.nowMs();
            std::vector<LedgerCashEntry> past;
            for (const auto &e : item.value("cash_log", Json::array())) {
                past.push_back({m_context.nowMs() - e.value("days_ago", qint64(0)) * 86'400'000,
                                e.value("amount", qint64(0)),
                                QString::fromStdString(e.value("kind", "")),
                                QString::fromStdString(e.value("description", ""))});
                moved += past.back().amount;
                oldest = std::min(oldest, past.back().timeMs);
            }
            std::sort(past.begin(), past.end(),
                      [](const auto &a, const auto &b) { return a.timeMs < b.timeMs; });
            // Works backwards from the final balance. With cash 1,000 and movements of -300 and
            // +100, `moved` is -200 and the opening is 1,200; 1,200 - 300 + 100 gives 1,000 again.
            // The entry is dated a day before the oldest movement to keep the log in order.
            const qint64 opening = account.cash - moved;
            if (opening != 0)
                account.cashLog.push_back({past.empty() ? oldest : oldest - 86'400'000, opening,
                                           QStringLiteral("deposit"),
                                           QStringLiteral("Nạp tiền vào tài khoản")});
            account.cashLog.insert(account.cashLog.end(), past.begin(), past.end());
            save(QString::fromStdString(item.value("uid", "")), account);
        }
    }
    // Set even when the fixture could not be opened; the ledger then counts as seeded and starts
    // without accounts.
    m_context.store.setMeta(kLedgerSeededKey, isoFromMs(m_context.nowMs()));
    transaction.commit();
}

std::vector<std::pair<QString, LedgerAccount>> SandboxLedger::allAccounts() const
{
    auto row = m_context.store.prepare("SELECT uid, state FROM ledger ORDER BY uid");
    std::vector<std::pair<QString, LedgerAccount>> all;
    while (row.step())
        all.emplace_back(row.text(0), accountFromJson(json::parse(row.text(1).toUtf8())));
    return all;
}

// An unknown uid yields an empty account and creates no row; the row appears with the first
// `save`, for example after a deposit.
LedgerAccount SandboxLedger::account(const QString &uid) const
{
    auto row = m_context.store.prepare("SELECT state FROM ledger WHERE uid = ?");
    row.bind(1, uid);
    if (!row.step())
        return {};
    return accountFromJson(json::parse(row.text(0).toUtf8()));
}

// Replaces the whole row, so a copy read before another write to the same uid would undo that
// write. Each operation therefore reads afresh just before changing.
void SandboxLedger::save(const QString &uid, const LedgerAccount &account)
{
    m_context.store.prepare("INSERT OR REPLACE INTO ledger(uid, state) VALUES(?, ?)")
        .bind(1, uid)
        .bind(2, QString::fromStdString(ledgerAccountJson(account).dump()))
        .run();
}

bool SandboxLedger::reserveCash(const QString &uid, qint64 amount)
{
    auto state = account(uid);
    // A negative amount is refused because it would pass the free cash test and then lower the
    // reserve.
    if (amount < 0 || state.freeCash() < amount)
        return false;
    state.reservedCash += amount;
    save(uid, state);
    return true;
}

void SandboxLedger::releaseCash(const QString &uid, qint64 amount)
{
    auto state = account(uid);
    // Releasing more than is held stops at zero; a negative reserve would make free cash exceed
    // the cash itself.
    state.reservedCash = std::max<qint64>(0, state.reservedCash - amount);
    save(uid, state);
}

bool SandboxLedger::reserveShares(const QString &uid, const QString &symbol, double quantity)
{
    auto state = account(uid);
    auto *h = findHolding(state, symbol);
    // Both sides are rounded before comparing. With 0.3 owned and 0.1 reserved the raw difference
    // is 0.19999999999999998, which would wrongly refuse a request for 0.2.
    if (!h || quantity < 0 || shares(h->freeQuantity()) < shares(quantity))
        return false;
    h->reservedQuantity = shares(h->reservedQuantity + quantity);
    save(uid, state);
    return true;
}

void SandboxLedger::releaseShares(const QString &uid, const QString &symbol, double quantity)
{
    auto state = account(uid);
    if (auto *h = findHolding(state, symbol)) {
        h->reservedQuantity = std::max(0.0, shares(h->reservedQuantity - quantity));
        save(uid, state);
    }
}

bool SandboxLedger::applyBuy(const QString &uid, const QString &symbol, double quantity,
                             qint64 price, qint64 cost, qint64 reservedCash,
                             const QString &description)
{
    auto state = account(uid);
    // The caller's figure is capped at what the account really holds back. With cash 1,000, all of
    // a 600 reserve passed in and a cost of 700, free 400 + 600 covers it; the reserve falls to 0
    // and cash to 300. If the cost is below the reserve, the rest becomes free cash.
    const qint64 held = std::min(reservedCash, state.reservedCash);
    if (cost < 0 || quantity <= 0 || state.cash < cost || state.freeCash() + held < cost)
        return false;
    state.reservedCash -= held;
    state.cash -= cost;
    auto *h = findHolding(state, symbol);
    if (!h) {
        state.holdings.push_back({symbol, 0, 0, 0});
        h = &state.holdings.back();
    }
    const double total = shares(h->quantity + quantity);
    // Weighted by quantity: 100 at 20,000 plus 50 at 23,000 gives 3,150,000 / 150 = 21,000. It
    // uses `price`, not `cost`, so fees stay out of the average. The old quantity is needed here,
    // hence it is updated afterwards.
    h->averagePrice = (h->quantity * h->averagePrice + quantity * double(price)) / total;
    h->quantity = total;
    state.cashLog.push_back({m_context.nowMs(), -cost, QStringLiteral("buy"), description});
    save(uid, state);
    return true;
}

bool SandboxLedger::applySell(const QString &uid, const QString &symbol, double quantity,
                              double reservedQuantity, qint64 proceeds, const QString &description)
{
    auto state = account(uid);
    auto *h = findHolding(state, symbol);
    const auto cash = plus(state.cash, proceeds);
    if (!h || proceeds < 0 || quantity <= 0 || !cash)
        return false;
    // With 100 owned, 40 reserved and 70 sold against that 40, free 60 + 40 covers the sale; the
    // reserve falls to 0 and 30 remain. The average price of the rest does not change.
    const double held = std::min(reservedQuantity, h->reservedQuantity);
    if (shares(h->freeQuantity() + held) < shares(quantity))
        return false;
    h->reservedQuantity = shares(h->reservedQuantity - held);
    h->quantity = shares(h->quantity - quantity);
    // Erasing invalidates `h`, so nothing may use it after this step.
    if (h->quantity <= 0)
        std::erase_if(state.holdings, [&symbol](const auto &x) { return x.symbol == symbol; });
    state.cash = *cash;
    state.cashLog.push_back({m_context.nowMs(), proceeds, QStringLiteral("sell"), description});
    save(uid, state);
    return true;
}

// A zero amount is accepted and logged. `ref` ties the entry to the record it belongs to.
bool SandboxLedger::deposit(const QString &uid, qint64 amount, const QString &description,
                            const QString &ref)
{
    auto state = account(uid);
    const auto cash = plus(state.cash, amount);
    if (amount < 0 || !cash)
        return false;
    state.cash = *cash;
    state.cashLog.push_back(
        {m_context.nowMs(), amount, QStringLiteral("deposit"), description, ref});
    save(uid, state);
    return true;
}

// Tests free cash rather than cash, so a charge cannot eat into what is reserved for orders or
// withdrawals.
bool SandboxLedger::charge(const QString &uid, qint64 amount, const QString &kind,
                           const QString &description, const QString &ref)
{
    auto state = account(uid);
    if (amount < 0 || state.freeCash() < amount)
        return false;
    state.cash -= amount;
    state.cashLog.push_back({m_context.nowMs(), -amount, kind, description, ref});
    save(uid, state);
    return true;
}

bool SandboxLedger::moveCash(const QString &from, const QString &to, qint64 amount,
                             const QString &kind, const QString &description)
{
    auto source = account(from);
    if (amount < 0 || source.freeCash() < amount)
        return false;
    source.cash -= amount;
    source.cashLog.push_back({m_context.nowMs(), -amount, kind, description});
    // When both keys are the same, the target must start from the already debited copy. Reading
    // the row again would bring back the old balance, and the second save would then lose the
    // debit and its log entry.
    auto target = from == to ? source : account(to);
    const auto cash = plus(target.cash, amount);
    // The debit so far exists only in the local copy, so returning here leaves both rows as they
    // were.
    if (!cash)
        return false;
    target.cash = *cash;
    target.cashLog.push_back({m_context.nowMs(), amount, kind, description});
    save(from, source);
    save(to, target);
    return true;
}

bool SandboxLedger::moveAll(const QString &from, const QString &to, const QString &kind,
                            const QString &description)
{
    auto source = account(from);
    auto target = account(to);
    // Only free cash moves; reserved cash stays behind together with its reserve.
    const qint64 cash = source.freeCash();
    const auto sum = plus(target.cash, cash);
    // Moving an account into itself is refused: the two copies would be saved over one another,
    // and the emptied one last.
    if (!sum || from == to)
        return false;
    for (const LedgerHolding &moved : source.holdings) {
        auto *h = findHolding(target, moved.symbol);
        if (!h) {
            target.holdings.push_back({moved.symbol, 0, 0, 0});
            h = &target.holdings.back();
        }
        const double total = shares(h->quantity + moved.quantity);
        // Avoids dividing by zero when both quantities are zero.
        if (total > 0)
            h->averagePrice =
                (h->quantity * h->averagePrice + moved.quantity * moved.averagePrice) / total;
        h->quantity = total;
    }
    target.cash = *sum;
    if (cash != 0)
        target.cashLog.push_back({m_context.nowMs(), cash, kind, description});
    source.cash -= cash;
    source.holdings.clear();
    if (cash != 0)
        source.cashLog.push_back({m_context.nowMs(), -cash, kind, description});
    save(to, target);
    save(from, source);
    return true;
}

bool SandboxLedger::moveSavingsCash(const QString &uid, qint64 amount, const QString &description)
{
    auto state = account(uid);
    const auto cash = plus(state.cash, amount);
    // The sign carries the direction, so one test serves both: with 500 free, -600 gives -100 and
    // is refused, while a positive amount passes unless the sum overflows.
    if (!cash || state.freeCash() + amount < 0)
        return false;
    state.cash = *cash;
    state.cashLog.push_back({m_context.nowMs(), amount, QStringLiteral("savings"), description});
    save(uid, state);
    return true;
}

bool SandboxLedger::payOut(const QString &uid, qint64 amount, const QString &description,
                           const QString &ref)
{
    auto state = account(uid);
    // Takes only cash reserved beforehand, so `reserveCash` must have come first. Cash and reserve
    // drop by the same amount: 1,000 with 300 held becomes 700 with none held, and free cash stays
    // 700.
    if (amount < 0 || state.reservedCash < amount || state.cash < amount)
        return false;
    state.reservedCash -= amount;
    state.cash -= amount;
    state.cashLog.push_back(
        {m_context.nowMs(), -amount, QStringLiteral("withdraw"), description, ref});
    save(uid, state);
    return true;
}

} // namespace tovra::sandbox
