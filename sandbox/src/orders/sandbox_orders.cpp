/*
 * Runs the life of a stock order: submit() checks the body and stores it as "Created", a delayed
 * settle() then fills a market order or leaves a limit order "Pending", and marketMoved() fills
 * pending orders once the price reaches their limit. The orders table holds each order as JSON
 * beside its status and the cash or shares held for it in the ledger. Ledger changes and the
 * order's row must be written in one unit of work, or holds and orders drift apart. Queries at the
 * end page the orders, and ordersBooksSource() reports the held amounts.
 */
#include "sandbox_orders.h"

#include "sandbox_books.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_market.h"
#include "sandbox_order_rules.h"
#include "sandbox_retrying_timer.h"
#include "sandbox_unit_of_work.h"

#include "core/json/json_reader.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <cmath>
#include <variant>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

const QString kOrdersSeededKey = QStringLiteral("orders_seeded");

// Cuts, never rounds up: 1.2345 becomes 1.234. The small addend makes up for binary error: 1.001 *
// 1000 comes out just under 1001, and a bare floor would lose a thousandth.
double wholeThousandths(double quantity)
{
    return std::floor(quantity * 1000 + 1e-6) / 1000;
}

bool isBuy(const Json &order)
{
    return order.value("order_buy_sell", "") == "Buy";
}

bool isLimit(const Json &order)
{
    return order.value("order_type", "") == "LO";
}

QString symbolOf(const Json &order)
{
    return QString::fromStdString(order.value("stock_symbol", ""));
}

// This event type picks the ledger account, so an order must keep it unchanged from its hold to
// its fill or release.
bool isContestOrder(const Json &order)
{
    return order.value("event_type", "") == "MX";
}

/// A contest order trades on the user's contest account, any other on the own account.
QString ledgerKeyOf(const QString &uid, const Json &order)
{
    return isContestOrder(order) ? contestLedgerKey(uid) : uid;
}

/// A text field of the body: the fallback when absent, none when it is not a text.
std::optional<std::string> textOf(const Json &body, const char *key, const char *fallback)
{
    const auto it = body.find(key);
    if (it == body.end())
        return fallback;
    if (!it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

/// The order's key: the SHA-256 of its body as confirmed, before the token was put in. The
/// body carries its own time stamp, so two orders alike in all else still differ.
QString uniqueKeyOf(const Json &body)
{
    Json confirmed = body;
    confirmed["otp_token"] = nullptr;
    return sha256Hex(QByteArray::fromStdString(confirmed.dump()));
}

// Reads the session from the context's clock in Vietnam time, separately for the symbol's
// exchange, so one exchange may be trading while another is not.
bool sessionMatches(const SandboxContext &context, const MarketSymbolInfo &info)
{
    return marketSessionMoves(marketSession(info.exchange, marketVietnamTime(context.nowMs())));
}

// The backend's refusal keys; the app shows them translated.
const QString kInvalidOrder = QStringLiteral("order_invalid");
const QString kInvalidToken = QStringLiteral("order_invalid_otp_token");
const QString kUnknownSymbol = QStringLiteral("order_unknown_symbol");
const QString kPriceStep = QStringLiteral("order_invalid_price_step");
const QString kPriceRange = QStringLiteral("order_price_out_of_range");
// Besides refusing a submission, this key and the next one become the description of a market
// order that settle() could not fill.
const QString kNoCash = QStringLiteral("order_insufficient_balance");
const QString kNoShares = QStringLiteral("order_insufficient_stock");
const QString kNotCancellable = QStringLiteral("order_cannot_cancel");

/// A user's orders as a list reads them: the conditions on the stored order, newest first, only
/// the page read and parsed.
class OrderListQuery
{
public:
    // The uid condition goes in first, so no list built on this class can read across users.
    OrderListQuery(const SandboxStore &store, const QString &uid) : m_store(store)
    {
        where("uid = ?", uid);
    }

    void where(const char *condition, std::variant<QString, qint64> value)
    {
        // Conditions are joined in call order and their values kept in the same order, because
        // bindAll() matches plain "?" marks by position. Each condition must hold exactly one
        // mark; values are bound, not written into the SQL.
        m_where += (m_where.isEmpty() ? QByteArray() : QByteArray(" AND ")) + condition;
        m_values.push_back(std::move(value));
    }

    // Counts the rows matching the conditions across all pages, which lets a list state its total
    // next to a single page.
    [[nodiscard]] qint64 count() const
    {
        auto statement =
            m_store.prepare(QByteArray("SELECT count(*) FROM orders WHERE " + m_where).constData());
        bindAll(statement);
        return statement.step() ? statement.integer(0) : 0;
    }

    [[nodiscard]] Json page(qint64 limit, qint64 offset) const
    {
        // The rowid settles the order of rows created in the same millisecond. Without it, such
        // rows could change places between two pages.
        auto statement =
            m_store.prepare(QByteArray("SELECT state FROM orders WHERE " + m_where +
                                       " ORDER BY created_ms DESC, rowid DESC LIMIT ? OFFSET ?")
                                .constData());
        // LIMIT and OFFSET come after the conditions in the SQL, so they take the next two
        // indexes.
        const int next = bindAll(statement);
        statement.bind(next, limit).bind(next + 1, offset);
        Json items = Json::array();
        while (statement.step())
            items.push_back(json::parse(statement.text(0).toUtf8()));
        return items;
    }

private:
    /// The next free index.
    int bindAll(SandboxStatement &statement) const
    {
        // SQLite numbers its parameters from 1.
        int index = 1;
        for (const auto &value : m_values) {
            if (const auto *text = std::get_if<QString>(&value))
                statement.bind(index++, *text);
            else
                statement.bind(index++, std::get<qint64>(value));
        }
        return index;
    }

    // Held by reference, so the query must not outlive the store.
    const SandboxStore &m_store;
    QByteArray m_where;
    std::vector<std::variant<QString, qint64>> m_values;
};

} // namespace

// The prefix gives one user two separate ledger accounts: for uid "abc" these are "abc" and
// "mx:abc".
QString contestLedgerKey(const QString &uid)
{
    return QStringLiteral("mx:") + uid;
}

SandboxOrders::SandboxOrders(SandboxContext &context) : m_context(context) {}

SandboxOrders::~SandboxOrders() = default;

// Brings the tables up to date, schedules the results a stop left open, then seeds once. The steps
// build on each other: the tables come before the queries, and the column before its index.
void SandboxOrders::start()
{
    m_context.store.exec(
        "CREATE TABLE IF NOT EXISTS orders(id TEXT PRIMARY KEY, uid TEXT NOT NULL, "
        "created_ms INTEGER NOT NULL, status TEXT NOT NULL, state TEXT NOT NULL, "
        "reserved_cash INTEGER NOT NULL DEFAULT 0, reserved_quantity REAL NOT NULL DEFAULT 0, "
        "unique_key TEXT);"
        "CREATE INDEX IF NOT EXISTS orders_uid ON orders(uid);"
        // A user's orders newest first, as their lists page them.
        "CREATE INDEX IF NOT EXISTS orders_history ON orders(uid, created_ms);"
        "CREATE TABLE IF NOT EXISTS order_tokens(hash TEXT PRIMARY KEY, uid TEXT NOT NULL);");
    // Data folders from before order keys have the table without the column.
    auto columns = m_context.store.prepare("SELECT 1 FROM pragma_table_info('orders') WHERE name = "
                                           "'unique_key'");
    // No row means the column is missing, since CREATE TABLE IF NOT EXISTS leaves an existing
    // table as it is.
    if (!columns.step())
        m_context.store.exec("ALTER TABLE orders ADD COLUMN unique_key TEXT");
    // Backs the lookup in submit(): a user cannot have two rows with the same key. Rows without a
    // key do not clash, as SQLite treats NULLs in a unique index as distinct.
    m_context.store.exec(
        "CREATE UNIQUE INDEX IF NOT EXISTS orders_unique_key ON orders(uid, unique_key)");
    // The delayed results live in timers, which end with the process, so an order still "Created"
    // in the store needs a new one.
    for (const auto &stored : ordersWhere("status = ?", QStringLiteral("Created")))
        scheduleResult(stored.id);
    if (!m_context.store.meta(kOrdersSeededKey))
        seed();
}

void SandboxOrders::reseed()
{
    // Timers of the deleted orders may still fire; settle() then finds no row and does nothing.
    // seed() is called directly, whatever the seeded mark says.
    m_context.store.exec("DELETE FROM orders; DELETE FROM order_tokens;");
    seed();
}

// Past filled orders of fixtures/orders.json, N days before the seeding. Their cash is already in
// the seeded ledger (its cash log names the same trades), so they are stored, not filled again.
void SandboxOrders::seed()
{
    SandboxTransaction transaction(m_context.store);
    QFile file(QDir(m_context.fixturesDir).filePath(QStringLiteral("orders.json")));
    // If the file cannot be opened, no orders are stored but the seeded mark below is still set,
    // so the next start does not try again.
    if (file.open(QIODevice::ReadOnly)) {
        for (const auto &user : json::parse(file.readAll())) {
            const QString uid = QString::fromStdString(user.value("uid", ""));
            for (const auto &seeded : user.value("orders", Json::array())) {
                const bool buy = seeded.value("side", "") == "Buy";
                const double quantity = seeded.value("quantity", 0.0);
                const qint64 price = seeded.value("price", qint64(0));
                const auto costs = orderCosts(buy, quantity, price);
                // An order whose amounts do not fit is skipped alone; the others are still stored.
                if (!costs)
                    continue;
                // With days_ago at 2, the order is dated 172,800,000 ms before now.
                const qint64 atMs =
                    m_context.nowMs() - seeded.value("days_ago", qint64(0)) * 86'400'000;
                const std::string at = isoFromMs(atMs).toStdString();
                const std::string id = randomId(20).toStdString();
                const Json type = seeded.value("type", "LO");
                const Json side = buy ? "Buy" : "Sell";
                const Json symbol = seeded.value("symbol", "");
                Json fill = fillRecord({randomId(20).toStdString(), uid.toStdString(), id, type,
                                        side, symbol, price, quantity, buy, *costs, at});
                Json order{{"id", id},
                           {"user_id", uid.toStdString()},
                           {"order_type", type},
                           {"order_buy_sell", side},
                           {"order_unit", "Shares"},
                           {"stock_no", ""},
                           {"stock_symbol", symbol},
                           {"quoted_price", price},
                           {"quantity", quantity},
                           {"filled_quantity", quantity},
                           {"notional_value", costs->notional},
                           {"total_value", costs->total},
                           {"status", "Filled"},
                           {"description", ""},
                           {"timestamp", atMs / 1000},
                           {"created_at", at},
                           {"updated_at", at},
                           {"is_advanced", false},
                           {"transactions", Json::array({std::move(fill)})},
                           {"stock_type", "StockNormal"},
                           {"event_type", "NORMAL"},
                           {"event_order_id", nullptr},
                           {"order_summary",
                            {{"buy_price", double(price)},
                             {"cash_balance_before", 0},
                             {"stock_balance_before", 0.0}}}};
                // Written directly because save() would stamp created_ms with the present time,
                // and these orders must sort by their past date. The held amounts stay at their
                // default of 0 and the key stays NULL.
                m_context.store
                    .prepare("INSERT INTO orders(id, uid, created_ms, status, state) "
                             "VALUES(?, ?, ?, 'Filled', ?)")
                    .bind(1, QString::fromStdString(id))
                    .bind(2, uid)
                    .bind(3, atMs)
                    .bind(4, QString::fromStdString(order.dump()))
                    .run();
            }
        }
    }
    // Set in the same transaction as the orders, so a seeding that fails halfway is not taken for
    // a finished one.
    m_context.store.setMeta(kOrdersSeededKey, isoFromMs(m_context.nowMs()));
    transaction.commit();
}

// The condition must hold exactly one "?", which takes the value. The rows are copied into a
// vector before returning, so callers may change orders while they loop over the result.
std::vector<SandboxOrders::Stored> SandboxOrders::ordersWhere(const char *condition,
                                                              const QString &value) const
{
    const std::string sql = std::string("SELECT id, uid, state, reserved_cash, reserved_quantity "
                                        "FROM orders WHERE ") +
                            condition + " ORDER BY created_ms DESC, rowid DESC";
    auto &row = m_context.store.cached(sql.c_str());
    row.bind(1, value);
    std::vector<Stored> found;
    while (row.step()) {
        Stored stored;
        stored.id = row.text(0);
        stored.uid = row.text(1);
        stored.order = json::parse(row.text(2).toUtf8());
        stored.reservedCash = row.integer(3);
        // The quantity is stored and read back through text. save() writes three decimals, which
        // is as fine as submit() lets a quantity be.
        stored.reservedQuantity = QString(row.text(4)).toDouble();
        found.push_back(std::move(stored));
    }
    return found;
}

// Inserts a new order or updates the stored one. The update leaves created_ms and unique_key
// alone, so an order keeps its place in the lists, and one loaded by ordersWhere(), which does not
// read the key, cannot erase it.
void SandboxOrders::save(const Stored &stored)
{
    m_context.store
        .prepare("INSERT INTO orders(id, uid, created_ms, status, state, reserved_cash, "
                 "reserved_quantity, unique_key) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) "
                 "ON CONFLICT(id) DO UPDATE "
                 "SET status = ?4, state = ?5, reserved_cash = ?6, reserved_quantity = ?7")
        .bind(1, stored.id)
        .bind(2, stored.uid)
        .bind(3, m_context.nowMs())
        .bind(4, QString::fromStdString(stored.order.value("status", "")))
        .bind(5, QString::fromStdString(stored.order.dump()))
        .bind(6, stored.reservedCash)
        .bind(7, QString::number(stored.reservedQuantity, 'f', 3))
        .bind(8, stored.uniqueKey)
        .run();
}

// The checks run from the body's form to the token, the repeat lookup, the market and the ledger.
// Up to the unit of work nothing is written, so a refusal before it leaves no trace.
SandboxOrders::Submission SandboxOrders::submit(const QString &uid, const Json &body)
{
    if (!body.is_object())
        return {kInvalidOrder, {}};
    const auto type = textOf(body, "order_type", "");
    const auto side = textOf(body, "order_buy_sell", "");
    const auto unit = textOf(body, "order_unit", "Shares");
    const auto stockNo = textOf(body, "stock_no", "");
    const auto symbolText = textOf(body, "stock_symbol", "");
    const auto stockType = textOf(body, "stock_type", "StockNormal");
    const auto eventType = textOf(body, "event_type", "NORMAL");
    const auto quantityIt = body.find("quantity");
    const auto priceIt = body.find("quoted_price");
    // A market order needs a numeric quoted_price too, though its value is not used.
    if (!type || !side || !unit || !stockNo || !symbolText || !stockType || !eventType ||
        (*type != "MO" && *type != "LO") || (*side != "Buy" && *side != "Sell") ||
        quantityIt == body.end() || !quantityIt->is_number() || priceIt == body.end() ||
        !priceIt->is_number())
        return {kInvalidOrder, {}};
    const double quantity = wholeThousandths(quantityIt->get<double>());
    const bool limit = *type == "LO";
    // A limit price is whole đồng; a fraction would otherwise be cut silently.
    const auto limitPrice = wholeNumber(*priceIt);
    // Tests the quantity after the cut: 0.0004 has become 0 and is refused. Written as a negation,
    // the test also catches NaN.
    if (!(quantity > 0) || quantity >= kWholeNumberLimit || (limit && !limitPrice))
        return {kInvalidOrder, {}};
    if (!orderTokenAccepted(m_context, uid, body))
        return {kInvalidToken, {}};
    // A body is accepted once: sent again (a retry, a double click) it answers the same order.
    const QString key = uniqueKeyOf(body);
    // The lookup comes before the price and balance checks, because the first submission may have
    // tied up the very cash or shares that a repeat would be tested against.
    auto &existing =
        m_context.store.cached("SELECT id FROM orders WHERE uid = ? AND unique_key = ?");
    existing.bind(1, uid).bind(2, key);
    if (existing.step()) {
        // The id is copied out before the reset, which ends the row it is read from.
        const QString id = existing.text(0);
        existing.reset();
        return {std::nullopt, id};
    }
    // The cached statement is shared, so it is reset on both paths; left in mid-row, it would keep
    // a read open in SQLite.
    existing.reset();
    const QString symbol = QString::fromStdString(*symbolText);
    const SandboxMarket *market = m_context.findPart<SandboxMarket>();
    const MarketSymbolInfo *info = market ? market->catalog().find(symbol) : nullptr;
    const MarketQuote *quote = market ? market->simulator().quoteOf(symbol) : nullptr;
    if (!info || !quote)
        return {kUnknownSymbol, {}};

    const bool buy = *side == "Buy";
    // For a market order this price serves the checks and the first figures only; settle() fills
    // at the price matched by then.
    const qint64 price = limit ? *limitPrice : quote->matchedPrice;
    if (limit) {
        if (!marketOnTick(info->exchange, info->type, price))
            return {kPriceStep, {}};
        // Floor and ceiling are themselves allowed prices.
        if (price < quote->limits.floor || price > quote->limits.ceiling)
            return {kPriceRange, {}};
    }
    const auto costs = orderCosts(buy, quantity, price);
    // Tiny buys can round to nothing: 0.001 shares at 100 make a notional of 0.1, which becomes 0,
    // and such an order would cost no cash.
    if (!costs || (buy && costs->total <= 0))
        return {kInvalidOrder, {}};
    const bool contest = *eventType == "MX";
    // The contest wallet trades only while the user plays and the contest runs.
    if (contest && !(contestOpen && contestOpen(m_context, uid)))
        return {kInvalidOrder, {}};
    const QString ledgerKey = contest ? contestLedgerKey(uid) : uid;
    // Taken before the hold, as the order's summary below records the balances from before the
    // order.
    const auto account = m_context.part<SandboxLedger>().account(ledgerKey);
    if (buy && account.freeCash() < costs->total)
        return {kNoCash, {}};
    const LedgerHolding *holding = account.holding(symbol);
    // The tolerance absorbs binary error in share fractions: 0.3 less 0.2 comes out slightly under
    // 0.1, yet 0.1 must still be sellable.
    if (!buy && (!holding || holding->freeQuantity() + 1e-9 < quantity))
        return {kNoShares, {}};

    Stored stored;
    stored.id = randomId(20);
    stored.uid = uid;
    stored.uniqueKey = key;
    const QString now = isoFromMs(m_context.nowMs());
    stored.order =
        Json{{"id", stored.id.toStdString()},
             {"user_id", uid.toStdString()},
             {"order_type", *type},
             {"order_buy_sell", *side},
             {"order_unit", *unit},
             {"stock_no", *stockNo},
             {"stock_symbol", *symbolText},
             {"quoted_price", price},
             {"quantity", quantity},
             {"filled_quantity", 0.0},
             {"notional_value", costs->notional},
             {"total_value", costs->total},
             {"status", "Created"},
             {"description", ""},
             {"timestamp", body.value("timestamp", Json(0))},
             {"created_at", now.toStdString()},
             {"updated_at", now.toStdString()},
             {"is_advanced", body.contains("is_advanced") && body["is_advanced"].is_boolean() &&
                                 body["is_advanced"].get<bool>()},
             {"transactions", Json::array()},
             {"stock_type", *stockType},
             {"event_type", *eventType},
             {"event_order_id", contest ? Json(nextEventOrderId()) : Json(nullptr)},
             {"order_summary",
              {{"buy_price", holding ? holding->averagePrice : 0.0},
               {"cash_balance_before", account.cash},
               {"stock_balance_before", holding ? holding->quantity : 0.0}}}};
    // The hold and the order land together or not at all, so a crash leaves no stray hold.
    SandboxUnitOfWork transaction(m_context);
    // A limit order holds its cash or shares while it rests.
    if (limit && buy) {
        // The free balance was tested above, but the ledger has the last word. Returning here
        // skips commit(), so the unit keeps nothing.
        if (!m_context.part<SandboxLedger>().reserveCash(ledgerKey, costs->total))
            return {kNoCash, {}};
        stored.reservedCash = costs->total;
    } else if (limit) {
        if (!m_context.part<SandboxLedger>().reserveShares(ledgerKey, symbol, quantity))
            return {kNoShares, {}};
        stored.reservedQuantity = quantity;
    }
    // A market order arrives here without a hold, so its cash or shares may be gone when settle()
    // runs, and it then ends as "Error".
    save(stored);
    // Only an accepted order makes its confirmation serve the later ones.
    orderRecordToken(m_context, uid, body);
    transaction.commit();
    // Scheduled after the commit, so a timer is set only for an order that is stored.
    scheduleResult(stored.id);
    return {std::nullopt, stored.id};
}

void SandboxOrders::scheduleResult(const QString &orderId)
{
    // settle() finds the order still "Created" when a failed attempt kept nothing.
    runRetrying(&m_timers, std::chrono::milliseconds(kResultDelayMs),
                QStringLiteral("the result of order ") + orderId,
                [this, orderId] { settle(orderId); });
}

// Gives a "Created" order its result. The order is read afresh, so one cancelled during the delay,
// or already settled, is left alone.
void SandboxOrders::settle(const QString &orderId)
{
    auto found = ordersWhere("id = ?", orderId);
    if (found.empty() || found.front().order.value("status", "") != "Created")
        return;
    Stored &stored = found.front();
    const SandboxMarket *market = m_context.findPart<SandboxMarket>();
    const MarketSymbolInfo *info =
        market ? market->catalog().find(symbolOf(stored.order)) : nullptr;
    const MarketQuote *quote =
        market ? market->simulator().quoteOf(symbolOf(stored.order)) : nullptr;
    if (isLimit(stored.order)) {
        // The "Pending" status has to be committed before marketMoved(), which finds its orders by
        // reading that status from the store.
        inTransaction([&] { finish(stored, "Pending", QString()); });
        marketMoved(); // a price already across the limit fills at once
        return;
    }
    // A missing market, an unknown symbol and a closed session all end a market order the same
    // way; only limit orders wait for a session.
    if (!info || !quote || !sessionMatches(m_context, *info)) {
        inTransaction([&] { finish(stored, "Error", QStringLiteral("market_closed")); });
        return;
    }
    // The fill, the order's new status and its result land together, so a restart settles
    // an order at most once.
    inTransaction([&] {
        // A failed fill leaves the order's amounts as they were, so finish() stores it as unfilled
        // with the reason that fits its side.
        if (!fill(stored, quote->matchedPrice))
            finish(stored, "Error", isBuy(stored.order) ? kNoCash : kNoShares);
        else
            finish(stored, "Filled", QString());
    });
}

// Tries each pending order against the current price, each in its own unit of work, so one fill
// does not depend on the next.
void SandboxOrders::marketMoved()
{
    const SandboxMarket *market = m_context.findPart<SandboxMarket>();
    if (!market)
        return;
    for (auto &stored : ordersWhere("status = ?", QStringLiteral("Pending"))) {
        const QString symbol = symbolOf(stored.order);
        const MarketSymbolInfo *info = market->catalog().find(symbol);
        const MarketQuote *quote = market->simulator().quoteOf(symbol);
        // A matched price of 0 would lie below a buy limit and count as crossing it, so such
        // quotes are passed over along with closed sessions.
        if (!info || !quote || quote->matchedPrice <= 0 || !sessionMatches(m_context, *info))
            continue;
        const qint64 limit = stored.order.value("quoted_price", qint64(0));
        // A buy limited to 25,000 crosses at 24,900 or at 25,000; a sale limited to 25,000 crosses
        // at 25,000 or above.
        const bool crossed =
            isBuy(stored.order) ? quote->matchedPrice <= limit : quote->matchedPrice >= limit;
        if (crossed) {
            inTransaction([&] {
                // Filled at the limit, not at the matched price, so a buy costs exactly the cash
                // held for it at submission. If the fill fails, the order stays "Pending" and is
                // tried again on the next call.
                if (fill(stored, limit))
                    finish(stored, "Filled", QString());
            });
        }
    }
}

// An exception from the work skips commit(), so the writes and announcements made in it are not
// committed.
void SandboxOrders::inTransaction(const std::function<void()> &work)
{
    SandboxUnitOfWork unit(m_context);
    work();
    unit.commit();
}

// Applies the trade to the ledger, then to the order in memory. It does not save, so the caller
// must run finish() in the same unit of work. On false, the stored order is unchanged.
bool SandboxOrders::fill(Stored &stored, qint64 price)
{
    Json &order = stored.order;
    const bool buy = isBuy(order);
    const QString symbol = symbolOf(order);
    const double quantity = order.value("quantity", 0.0);
    const auto costs = orderCosts(buy, quantity, price);
    if (!costs)
        return false;
    const QString description = (buy ? QStringLiteral("Mua ") : QStringLiteral("Bán ")) +
                                QString::number(quantity) + QStringLiteral(" cổ phiếu ") + symbol;
    const QString ledgerKey = ledgerKeyOf(stored.uid, order);
    // The hold is passed along so that the ledger can settle it with the trade; a market order
    // passes 0.
    const bool applied =
        buy ? m_context.part<SandboxLedger>().applyBuy(ledgerKey, symbol, quantity, price,
                                                       costs->total, stored.reservedCash,
                                                       description)
            : m_context.part<SandboxLedger>().applySell(
                  ledgerKey, symbol, quantity, stored.reservedQuantity, costs->total, description);
    if (!applied)
        return false;
    // Cleared once the ledger has taken the trade, or heldByLedgerKey() would go on counting a
    // hold that is used up.
    stored.reservedCash = 0;
    stored.reservedQuantity = 0;
    const QString now = isoFromMs(m_context.nowMs());
    order["filled_quantity"] = quantity;
    // The amounts from submission are replaced, since a market order's price may have moved during
    // the delay.
    order["notional_value"] = costs->notional;
    order["total_value"] = costs->total;
    order["transactions"].push_back(
        fillRecord({randomId(20).toStdString(), stored.uid.toStdString(), stored.id.toStdString(),
                    order["order_type"], order["order_buy_sell"], symbol.toStdString(), price,
                    quantity, buy, *costs, now.toStdString()}));
    return true;
}

// The status is set before save(), which copies it into the status column. The notification is
// queued in the same unit of work, so callers run this inside inTransaction().
void SandboxOrders::finish(Stored &stored, const char *status, const QString &description)
{
    stored.order["status"] = status;
    stored.order["description"] = description.toStdString();
    stored.order["updated_at"] = isoFromMs(m_context.nowMs()).toStdString();
    save(stored);
    notify(stored, QString::fromLatin1(status), description);
}

void SandboxOrders::notify(const Stored &stored, const QString &status, const QString &description)
{
    // One document per event; "Buy" marks order results whatever the side.
    const QString path =
        QStringLiteral("users/") + stored.uid + QStringLiteral("/notification/") + randomId(20);
    Json data{{"status", status.toStdString()}};
    // An empty description is left out of the notification, while the order itself keeps it as an
    // empty text.
    if (!description.isEmpty())
        data["description"] = description.toStdString();
    const Json plain{{"type", "StockExchange"},
                     {"refer_id", stored.id.toStdString()},
                     {"refer_type", "Buy"},
                     {"data", data},
                     {"created_at", {{"$timestamp", isoFromMs(m_context.nowMs()).toStdString()}}}};
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    for (const auto &[key, value] : plain.items())
        document->fields[key] = typedFromPlain(value);
    document->createUs = document->updateUs = m_context.nextMicros();
    // Tied to the commit, so the user is not told of a result that was rolled back.
    announceOnCommit(m_context, document);
}

// Returns none on success, else the refusal key. An unknown id and another user's order get the
// same refusal as an order that is already finished.
std::optional<QString> SandboxOrders::cancel(const QString &uid, const QString &orderId)
{
    auto found = ordersWhere("id = ?", orderId);
    if (found.empty() || found.front().uid != uid)
        return kNotCancellable;
    Stored &stored = found.front();
    const std::string status = stored.order.value("status", "");
    if (status != "Created" && status != "Pending")
        return kNotCancellable;
    inTransaction([&] { release(stored); });
    return std::nullopt;
}

// Gives the held cash or shares back and closes the order. Unlike finish(), it sends no
// notification. Callers must first check that the order is "Created" or "Pending", and run this in
// a unit of work.
void SandboxOrders::release(Stored &stored)
{
    const QString ledgerKey = ledgerKeyOf(stored.uid, stored.order);
    if (stored.reservedCash > 0)
        m_context.part<SandboxLedger>().releaseCash(ledgerKey, stored.reservedCash);
    if (stored.reservedQuantity > 0)
        m_context.part<SandboxLedger>().releaseShares(ledgerKey, symbolOf(stored.order),
                                                      stored.reservedQuantity);
    // Zeroed before save(), so the stored row no longer reports a hold that the ledger has given
    // back.
    stored.reservedCash = 0;
    stored.reservedQuantity = 0;
    // The app has no cancelled status: a cancelled order shows as "Error".
    stored.order["status"] = "Error";
    stored.order["description"] = "Đã huỷ lệnh";
    stored.order["updated_at"] = isoFromMs(m_context.nowMs()).toStdString();
    save(stored);
}

// Cancels the user's open contest orders and leaves the others untouched. It opens no unit of
// work, so the caller must supply one for the released holds and the rows to land together.
void SandboxOrders::cancelEventOrders(const QString &uid)
{
    for (auto &stored : ordersWhere("uid = ?", uid)) {
        const std::string status = stored.order.value("status", "");
        if (isContestOrder(stored.order) && (status == "Created" || status == "Pending"))
            release(stored);
    }
}

// Adds up what open orders hold, for each ledger account. Two buys holding 2,506,250 and 1,000,000
// give 3,506,250 in cash. A user's own and contest orders fall under different keys.
std::map<QString, SandboxOrders::Held> SandboxOrders::heldByLedgerKey() const
{
    std::map<QString, Held> held;
    auto row = m_context.store.prepare("SELECT uid, state, reserved_cash, reserved_quantity FROM "
                                       "orders WHERE reserved_cash > 0 OR reserved_quantity > 0");
    while (row.step()) {
        // The order is parsed because the event type, which decides the account, and the symbol
        // are found only in the JSON.
        const Json order = json::parse(row.text(1).toUtf8());
        Held &of = held[ledgerKeyOf(row.text(0), order)];
        of.cash += row.integer(2);
        const double quantity = QString(row.text(3)).toDouble();
        // Keeps orders that hold only cash from adding a symbol with 0 shares.
        if (quantity > 0)
            of.shares[symbolOf(order)] += quantity;
    }
    return held;
}

// Numbers contest orders across all users, so 41 is followed by 42. Other orders store null, which
// MAX skips; with no contest order at all, the result reads as 0 and the first number is 1.
qint64 SandboxOrders::nextEventOrderId() const
{
    auto &row = m_context.store.cached(
        "SELECT MAX(CAST(json_extract(state, '$.event_order_id') AS INTEGER)) FROM orders");
    const qint64 last = row.step() ? row.integer(0) : 0;
    row.reset();
    return last + 1;
}

Json SandboxOrders::eventOrders(const QString &uid, std::optional<qint64> lastId, int take,
                                const QString &orderType, const QString &status) const
{
    OrderListQuery query(m_context.store, uid);
    query.where("json_extract(state, '$.event_type') = ?", QStringLiteral("MX"));
    // Continues from the last number the caller has seen. Numbers grow with each contest order, so
    // newer orders arriving between two calls do not shift the pages, as they would with an
    // offset.
    if (lastId)
        query.where("coalesce(json_extract(state, '$.event_order_id'), 0) < ?", *lastId);
    if (!orderType.isEmpty())
        query.where("json_extract(state, '$.order_type') = ?", orderType);
    if (!status.isEmpty())
        query.where("json_extract(state, '$.status') = ?", status);
    // A take of 0 or less still reads one order; LIMIT -1 would mean no limit in SQLite.
    return Json{{"items", query.page(std::max(take, 1), 0)}};
}

std::optional<Json> SandboxOrders::order(const QString &uid, const QString &orderId) const
{
    const auto found = ordersWhere("id = ?", orderId);
    // The owner is compared here because the query looks up by id alone.
    if (found.empty() || found.front().uid != uid)
        return std::nullopt;
    return found.front().order;
}

Json SandboxOrders::list(const QString &uid, const HttpRequest &request) const
{
    // toInt() gives 0 for an absent or unreadable number, so both page and limit then become 1.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    const int limit = std::clamp(request.queryValue(QStringLiteral("limit")).toInt(), 1, 100);
    const QString orderType = request.queryValue(QStringLiteral("order-type"));
    const QString status = request.queryValue(QStringLiteral("status"));
    const QString stockType = request.queryValue(QStringLiteral("stock-type"));
    // The app sends order types here, as "OrderType.LO,OrderType.MO".
    QStringList orderTypes;
    // Keeps the part after the last dot, so "OrderType.LO" becomes "LO"; a plain "LO" stays as it
    // is.
    for (const QString &item :
         request.queryValue(QStringLiteral("stock-types")).split(u',', Qt::SkipEmptyParts))
        orderTypes.append(item.trimmed().section(u'.', -1));
    OrderListQuery query(m_context.store, uid);
    if (!orderType.isEmpty())
        query.where("json_extract(state, '$.order_type') = ?", orderType);
    if (!orderTypes.isEmpty()) {
        Json types = Json::array();
        for (const QString &type : std::as_const(orderTypes))
            types.push_back(type.toStdString());
        // json_each() unpacks one bound array, such as ["LO","MO"], so a list of any length needs
        // a single mark, as where() requires.
        query.where("json_extract(state, '$.order_type') IN (SELECT value FROM json_each(?))",
                    QString::fromStdString(types.dump()));
    }
    if (!status.isEmpty())
        query.where("json_extract(state, '$.status') = ?", status);
    if (!stockType.isEmpty())
        query.where("json_extract(state, '$.stock_type') = ?", stockType);
    // Page 3 with a limit of 20 skips 40 orders. The offset is computed in 64 bits, since a huge
    // page number would overflow an int.
    return Json{{"total", query.count()}, {"items", query.page(limit, qint64(page - 1) * limit)}};
}

namespace {

// Adapts the holds of SandboxOrders to the interface of the books, so that code can read them
// without knowing about orders.
class OrdersBooksSource final : public SandboxBooksSource
{
public:
    std::map<QString, Held> heldByLedgerKey(SandboxContext &context) const override
    {
        std::map<QString, Held> held;
        // Without the orders part there are no holds to report, so the map is empty.
        if (!context.findPart<SandboxOrders>())
            return held;
        // The two Held types are distinct, so each entry is rebuilt. The shares can be moved, as
        // the map looped over is a temporary copy.
        for (auto &[key, of] : context.part<SandboxOrders>().heldByLedgerKey())
            held[key] = Held{of.cash, std::move(of.shares)};
        return held;
    }
};

} // namespace

const SandboxBooksSource &ordersBooksSource()
{
    // One stateless instance, built on the first call and kept until the program ends, so the
    // returned reference stays valid.
    static const OrdersBooksSource source;
    return source;
}

} // namespace tovra::sandbox
