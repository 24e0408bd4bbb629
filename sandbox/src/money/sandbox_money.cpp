/*
 * Keeps bank accounts, deposits, withdrawals and dividends as JSON records in one table, keyed by
 * kind and id, and moves their cash through SandboxLedger. start has to create the table before
 * the other methods use it, and ensureSeeded copies a user's fixture records into it. A new
 * deposit or withdrawal is saved as pending and handed to schedule, which later runs
 * completeDeposit or completeWithdrawal; a caller may complete or cancel it sooner. The stored
 * "pending" status settles which comes first: whoever closes the order changes it, and a later
 * attempt finds nothing to do. Orders and dividends are answered through publicRecord, while
 * bookedRecords keeps the ledger reference for checking the books.
 */
#include "sandbox_money.h"
#include "sandbox_durations.h"

#include "sandbox_books.h"
#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_retrying_timer.h"
#include "sandbox_unit_of_work.h"

#include "core/json/json_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// Withdrawals to a linked bank are free; other banks charge the interbank transfer.
constexpr qint64 kInterbankFee = 3300;

// Reads the file afresh at each call, so an edit to it shows without a restart. A missing file,
// broken JSON or a top level that is not an object all give an empty object, which lets callers go
// straight to value() with a default.
Json moneyFixture(const SandboxContext &context)
{
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("money.json")));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    // With exceptions turned off, a parse error gives a discarded value, which is not an object
    // and so falls to the empty answer below.
    const Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() ? all : Json::object();
}

std::string iso(qint64 ms)
{
    return isoFromMs(ms).toStdString();
}

// The fixture's {"days": n} offsets as times around `nowMs`.
Json resolvedDays(Json record, qint64 nowMs)
{
    // Looks at the record's top-level fields alone. {"days": -1.5} becomes the ISO time one and a
    // half kDayMs before nowMs; strings, numbers and objects without a numeric "days" stay as they
    // are.
    for (auto it = record.begin(); it != record.end(); ++it) {
        if (it->is_object() && it->contains("days") && (*it)["days"].is_number())
            *it = iso(nowMs + qint64(std::llround((*it)["days"].get<double>() * double(kDayMs))));
    }
    return record;
}

// One code serves both sides of a deposit: the stored order has it as "tx_code", the gateway
// answer as "content" and "transfer_code".
QString transferCode()
{
    return QStringLiteral("NAPTOVRA") + randomId(6).toUpper();
}

// What the sandbox keeps on a record for itself.
Json publicRecord(Json record)
{
    // The record came in by value, so the stored one keeps these fields: "ledger_ref" ties it to
    // the books, "due_ms" lets start set its timer again and "confirmation" is what withdrawalOf
    // searches by. Erasing a key that is absent does nothing, so any kind of record can pass
    // through.
    for (const char *own : {"ledger_ref", "due_ms", "confirmation"})
        record.erase(own);
    return record;
}

} // namespace

SandboxMoney::SandboxMoney(SandboxContext &context) : m_context(context) {}

SandboxMoney::~SandboxMoney() = default;

void SandboxMoney::start()
{
    // A user's records of a kind, newest first, as their history pages them.
    m_context.store.exec("CREATE TABLE IF NOT EXISTS money(kind TEXT, id TEXT, uid TEXT, "
                         "record TEXT, PRIMARY KEY(kind, id));"
                         "CREATE INDEX IF NOT EXISTS money_history ON money(kind, uid, "
                         "CAST(id AS INTEGER) DESC)");
    // Transfers outlive a restart: each pending one is due again, once.
    std::vector<std::tuple<const char *, qint64, qint64>> pending;
    // Seeded orders get no "due_ms" from ensureSeeded, so a pending one from the fixture without
    // that field stays open until it is completed or cancelled by a call.
    auto statement = m_context.store.prepare(
        "SELECT kind, CAST(id AS INTEGER), json_extract(record, '$.due_ms') FROM money "
        "WHERE kind IN ('deposit', 'withdraw') AND json_extract(record, '$.status') = 'pending' "
        "AND json_extract(record, '$.due_ms') IS NOT NULL ORDER BY CAST(id AS INTEGER)");
    // The kind is turned back into a string literal because schedule takes a plain pointer, and a
    // pointer into the row's text would not outlive the step.
    while (statement.step())
        pending.emplace_back(statement.text(0) == QLatin1String("deposit") ? "deposit" : "withdraw",
                             statement.integer(1), statement.integer(2));
    // Scheduling waits until the rows have been read: an overdue transfer completes inside
    // schedule and writes to the same table the query walks.
    for (const auto &[kind, id, dueMs] : pending)
        schedule(kind, id, dueMs);
}

// Empties the records of all users. The "money_seeded:" marks are kept in the store's meta and not
// in this table, so this statement alone does not make ensureSeeded copy the fixture again.
void SandboxMoney::reseed()
{
    m_context.store.exec("DELETE FROM money");
}

void SandboxMoney::ensureSeeded(const QString &uid, const QString &email)
{
    const QString key = QStringLiteral("money_seeded:") + uid;
    if (m_context.store.meta(key))
        return;
    // The mark is set before the fixture is looked at, so a user the fixture does not list is also
    // settled and later calls return at the first check.
    m_context.store.setMeta(key, QStringLiteral("1"));
    const Json users = moneyFixture(m_context).value("users", Json::object());
    // The address is lowered before the lookup, so the fixture's user keys have to be in lower
    // case to be found.
    const std::string address = email.toLower().toStdString();
    if (!users.contains(address))
        return;
    const Json &seed = users[address];
    const qint64 now = m_context.nowMs();
    // Each record is saved before the next number is drawn, since nextId works from the highest id
    // already in the table.
    for (const auto &account : seed.value("accounts", Json::array())) {
        Json record = account;
        record["id"] = nextId("account");
        save("account", uid, QString::number(record["id"].get<qint64>()), record);
    }
    for (const char *kind : {"deposit", "withdraw"}) {
        // The fixture's lists are named by the kind plus "s": "deposits" and "withdraws".
        for (const auto &item : seed.value(std::string(kind) + "s", Json::array())) {
            Json record = resolvedDays(item, now);
            const qint64 id = nextId(kind);
            record["id"] = id;
            record["user_id"] = uid.toStdString();
            // The total is worked out here and replaces one given in the fixture: an amount of
            // 500000 with a fee of 3300 gives 496700. A missing amount or fee counts as 0.
            record["total"] = record.value("amount", qint64(0)) - record.value("fee", qint64(0));
            if (!record.contains("updated_at"))
                record["updated_at"] = record.value("created_at", iso(now));
            save(kind, uid, QString::number(id), record);
        }
    }
    // Dividends keep the fixture's own string id instead of a number from nextId. The table's key
    // is kind and id without the user, so these ids must differ between users too, or a later save
    // replaces the earlier row.
    for (const auto &item : seed.value("dividends", Json::array())) {
        Json record = resolvedDays(item, now);
        record["user_id"] = uid.toStdString();
        save("dividend", uid, QString::fromStdString(record.value("id", "")), record);
    }
}

Json SandboxMoney::banks() const
{
    return moneyFixture(m_context).value("banks", Json::array());
}

// Joins the bank's names, logo and priority to the stored accounts at reading time, so a change to
// the fixture's banks shows on existing accounts. An account whose bank is no longer listed comes
// back without these fields.
Json SandboxMoney::accounts(const QString &uid) const
{
    Json list = Json::array();
    auto statement = m_context.store.prepare(
        "SELECT record FROM money WHERE kind = 'account' AND uid = ? ORDER BY CAST(id AS INTEGER)");
    statement.bind(1, uid);
    const Json known = banks();
    while (statement.step()) {
        Json account = Json::parse(statement.text(0).toStdString());
        for (const auto &bank : known) {
            if (bank.value("id", qint64(0)) == account.value("bank_id", qint64(0))) {
                account["bank_name"] = bank.value("name", "");
                account["bank_short_name"] = bank.value("short_name", "");
                account["bank_long_name"] = bank.value("long_name", "");
                account["bank_logo"] = bank.value("logo", "");
                account["priority"] = bank.value("priority", false);
            }
        }
        list.push_back(std::move(account));
    }
    return list;
}

// Searches the user's own list, so an id that belongs to somebody else answers none, and the
// account found carries the joined bank fields that createWithdrawal needs for the fee.
std::optional<Json> SandboxMoney::account(const QString &uid, qint64 id) const
{
    for (const auto &account : accounts(uid)) {
        if (account.value("id", qint64(0)) == id)
            return account;
    }
    return std::nullopt;
}

// Checks the bank, the number, the name and then duplicates, and answers the first refusal;
// nothing is written before all have passed. "number" and "name" may be absent, but must be
// strings when present.
std::optional<QString> SandboxMoney::createAccount(const QString &uid, const Json &body)
{
    const auto bankId = body.find("bank_id");
    const QString number = QString::fromStdString(body.value("number", ""));
    const QString name = QString::fromStdString(body.value("name", "")).trimmed();
    const Json known = banks();
    // The presence and integer checks come first because the comparison reads the value. Once the
    // refusal below is passed, bankId can be read without checking it again.
    const bool bankKnown = bankId != body.end() && bankId->is_number_integer() &&
                           std::any_of(known.begin(), known.end(), [&](const Json &bank) {
                               return bank.value("id", qint64(0)) == bankId->get<qint64>();
                           });
    if (!bankKnown)
        return QStringLiteral("Ngân hàng không được hỗ trợ");
    // Compiled once and kept for later calls. The class [0-9] takes ASCII digits alone, between 5
    // and 19 of them.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{5,19}$"));
    if (!digits.match(number).hasMatch())
        return QStringLiteral("Số tài khoản không hợp lệ");
    if (name.isEmpty())
        return QStringLiteral("Tên chủ tài khoản không hợp lệ");
    // An account is a duplicate when both number and bank match one of this user's. The same
    // number at another bank, or under another user, is accepted.
    for (const auto &account : accounts(uid)) {
        if (account.value("number", "") == number.toStdString() &&
            account.value("bank_id", qint64(0)) == bankId->get<qint64>())
            return QStringLiteral("Tài khoản ngân hàng đã tồn tại");
    }
    const qint64 id = nextId("account");
    save("account", uid, QString::number(id),
         Json{{"id", id},
              {"bank_id", bankId->get<qint64>()},
              {"name", name.toUpper().toStdString()},
              {"number", number.toStdString()}});
    return std::nullopt;
}

// Looks the account up first so that the answer tells whether there was one to delete. Withdrawals
// made to it keep their own copy of its name and number.
bool SandboxMoney::deleteAccount(const QString &uid, qint64 id)
{
    if (!account(uid, id))
        return false;
    auto statement =
        m_context.store.prepare("DELETE FROM money WHERE kind = 'account' AND uid = ? AND id = ?");
    statement.bind(1, uid).bind(2, QString::number(id)).run();
    return true;
}

// A picture of the sandbox's storage on the sandbox's own address, with the object's download
// token where the address asks for one, as the hosted storage hands them out.
QString SandboxMoney::storageAddress(const std::string &pattern, const QString &origin) const
{
    QString address = QString::fromStdString(pattern).replace(QStringLiteral("{origin}"), origin);
    if (!address.contains(QStringLiteral("{token}")))
        return address;
    // The object's name stands between "/o/" and the "?", percent-encoded:
    // "/o/banks%2Fa.png?alt=media" gives "banks/a.png". The 3 skips "/o/" itself. An address with
    // "{token}" must therefore have both marks.
    const qsizetype from = address.indexOf(QStringLiteral("/o/")) + 3;
    const qsizetype to = address.indexOf(QLatin1Char('?'), from);
    const QString name = QUrl::fromPercentEncoding(address.mid(from, to - from).toUtf8());
    auto statement =
        m_context.store.prepare("SELECT token FROM objects WHERE bucket = ? AND name = ?");
    statement.bind(1, QStringLiteral("tovra.appspot.com")).bind(2, name);
    // When the bucket has no such object, the placeholder is replaced by an empty token and the
    // address is still answered.
    const QString token = statement.step() ? statement.text(0) : QString();
    return address.replace(QStringLiteral("{token}"), token);
}

// Saves a pending order and answers what the gateway would. The ledger is not touched until
// completeDeposit, and the bank and account fields stay empty until then. The amount is taken as
// given: kMinimumAmount and kMaximumDeposit are not applied here, so the caller has to do it.
Json SandboxMoney::createDeposit(const QString &uid, qint64 amount, const QString &origin)
{
    const qint64 now = m_context.nowMs();
    const qint64 id = nextId("deposit");
    const QString code = transferCode();
    save("deposit", uid, QString::number(id),
         Json{{"id", id},
              {"account_id", 0},
              {"account_name", ""},
              {"account_number", ""},
              {"bank_name", ""},
              {"bank_long_name", ""},
              {"bank_logo", ""},
              {"tx_code", code.toStdString()},
              {"tx_time", nullptr},
              {"amount", amount},
              {"fee", 0},
              {"total", amount},
              {"status", "pending"},
              {"status_log", nullptr},
              {"user_id", uid.toStdString()},
              {"created_at", iso(now)},
              {"updated_at", iso(now)},
              {"ledger_ref", "deposit:" + std::to_string(id)},
              {"due_ms", now + kTransferMs}});
    // Each order gets receiving accounts of its own at the gateway's banks.
    Json gatewayBanks = Json::array();
    int index = 0;
    // The number is the bank's prefix and id * 7 plus the bank's place, padded to eight digits.
    // Order 1001 gives 00007008 for the first bank and 00007009 for the second; order 1002 starts
    // at 00007015, so up to seven banks fit without two orders sharing a number. completeDeposit
    // repeats this sum for the first bank, so both must change together.
    for (Json bank : moneyFixture(m_context).value("gateway_banks", Json::array())) {
        bank["Account_no"] =
            bank.value("Account_prefix", "") +
            QStringLiteral("%1").arg(id * 7 + ++index, 8, 10, QLatin1Char('0')).toStdString();
        bank.erase("Account_prefix");
        bank["Image_url"] = storageAddress(bank.value("Image_url", ""), origin).toStdString();
        gatewayBanks.push_back(std::move(bank));
    }
    // Comes after the save, because the completion finds the order by reading its row.
    schedule("deposit", id, now + kTransferMs);
    return Json{{"request_id", QString::number(id).toStdString()},
                {"partner_id", "TOVRA"},
                {"trans_id", QString(QStringLiteral("9P") + randomId(10).toUpper()).toStdString()},
                {"request_amount", amount},
                {"fee", 0},
                {"amount", amount},
                {"content", code.toStdString()},
                {"transfer_code", code.toStdString()},
                {"redirect_url", ""},
                {"trans_time", iso(now)},
                {"type", "deposit"},
                {"banks", std::move(gatewayBanks)},
                {"qr_code_url", ""},
                {"signature", sha256Hex(code.toUtf8()).toStdString()}};
}

// The user is part of the lookup, so another user's order answers none, just like an unknown id.
std::optional<Json> SandboxMoney::order(const char *kind, const QString &uid, qint64 id) const
{
    auto found = record(kind, uid, QString::number(id));
    if (found)
        *found = publicRecord(std::move(*found));
    return found;
}

Json SandboxMoney::orders(const char *kind, const QString &uid, int page, int limit,
                          const QString &status) const
{
    // Only the page is read and made into answers; the total is counted off the index.
    const QByteArray matching = status.isEmpty()
                                    ? QByteArray("kind = ?1 AND uid = ?2")
                                    : QByteArray("kind = ?1 AND uid = ?2 AND "
                                                 "json_extract(record, '$.status') = ?3");
    // Both queries share these numbered parameters. Without a status ?3 does not occur in the text
    // and stays unbound, while the limit and offset keep their places at ?4 and ?5.
    const auto bindMatching = [&](SandboxStatement &statement) {
        statement.bind(1, QString::fromLatin1(kind)).bind(2, uid);
        if (!status.isEmpty())
            statement.bind(3, status);
    };
    auto count = m_context.store.prepare(
        QByteArray("SELECT count(*) FROM money WHERE " + matching).constData());
    bindMatching(count);
    // Counts what matches across all pages, so a page past the end has no items but still the full
    // total.
    const qint64 total = count.step() ? count.integer(0) : 0;
    auto statement =
        m_context.store.prepare(QByteArray("SELECT record FROM money WHERE " + matching +
                                           " ORDER BY CAST(id AS INTEGER) DESC LIMIT ?4 OFFSET ?5")
                                    .constData());
    bindMatching(statement);
    // Pages count from 1: page 3 with a limit of 20 skips 40 rows, and page 0 or a negative one
    // reads as the first. The product is taken in 64 bits so that a large page number does not
    // overflow an int.
    statement.bind(4, qint64(limit)).bind(5, qint64(std::max(page - 1, 0)) * limit);
    Json items = Json::array();
    while (statement.step())
        items.push_back(publicRecord(Json::parse(statement.text(0).toStdString())));
    return Json{{"total", total}, {"items", std::move(items)}};
}

// Closes a pending order, with the ledger release and the new status in one unit of work. The
// timer set for the order is left running; when it fires, the completion sees a status other than
// "pending" and stops.
bool SandboxMoney::cancel(const char *kind, const QString &uid, qint64 id)
{
    SandboxUnitOfWork unit(m_context);
    auto found = record(kind, uid, QString::number(id));
    if (!found || found->value("status", "") != "pending")
        return false;
    (*found)["status"] = "cancel";
    (*found)["updated_at"] = iso(m_context.nowMs());
    // A withdrawal has had its whole amount held since createWithdrawal, so the same amount goes
    // back. A pending deposit has moved no cash and needs nothing undone.
    if (QLatin1String(kind) == QLatin1String("withdraw") && m_context.findPart<SandboxLedger>())
        m_context.part<SandboxLedger>().releaseCash(uid, found->value("amount", qint64(0)));
    save(kind, uid, QString::number(id), *found);
    unit.commit();
    return true;
}

// Credits a pending deposit and closes it. It may be reached by the timer and by a direct call;
// the status check lets just the first one credit. True means that the order was closed, which
// includes one the ledger refused and that ended as "failed".
bool SandboxMoney::completeDeposit(qint64 id)
{
    SandboxUnitOfWork unit(m_context);
    // The caller knows just the id, so the owner is looked up first. Kind and id form the primary
    // key, so there is at most one row.
    auto statement =
        m_context.store.prepare("SELECT uid FROM money WHERE kind = 'deposit' AND id = ?");
    statement.bind(1, QString::number(id));
    if (!statement.step())
        return false;
    const QString uid = statement.text(0);
    auto found = record("deposit", uid, QString::number(id));
    if (!found || found->value("status", "") != "pending" || !m_context.findPart<SandboxLedger>())
        return false;
    // The money is shown as having come in at the first gateway bank, under the number
    // createDeposit gave for it: order 1001 again yields 7008 after the prefix. With no gateway
    // banks in the fixture the fields stay empty.
    const Json gateway = moneyFixture(m_context).value("gateway_banks", Json::array());
    const qint64 now = m_context.nowMs();
    if (!gateway.empty()) {
        const Json &bank = gateway.front();
        (*found)["bank_name"] = bank.value("name", "");
        (*found)["bank_long_name"] = bank.value("name", "");
        (*found)["account_name"] = bank.value("Account_name", "");
        (*found)["account_number"] =
            bank.value("Account_prefix", "") +
            QStringLiteral("%1").arg(id * 7 + 1, 8, 10, QLatin1Char('0')).toStdString();
    }
    // A balance that would not hold the money refuses the transfer instead of wrapping.
    const bool credited = m_context.part<SandboxLedger>().deposit(
        uid, found->value("amount", qint64(0)),
        QStringLiteral("Nạp tiền ") + QString::fromStdString(found->value("tx_code", "")),
        QString::fromStdString(found->value("ledger_ref", "")));
    (*found)["status"] = credited ? "success" : "failed";
    (*found)["tx_time"] = iso(now);
    (*found)["updated_at"] = iso(now);
    save("deposit", uid, QString::number(id), *found);
    // Called before the commit so that the message to the user belongs to the same unit as the
    // credit and the status.
    notify(uid, id, "Deposit", credited ? "success" : "failed");
    unit.commit();
    return true;
}

// Pays out a pending withdrawal from the cash held for it, found by id alone and guarded by the
// status check as in completeDeposit.
bool SandboxMoney::completeWithdrawal(qint64 id)
{
    SandboxUnitOfWork unit(m_context);
    auto statement =
        m_context.store.prepare("SELECT uid FROM money WHERE kind = 'withdraw' AND id = ?");
    statement.bind(1, QString::number(id));
    if (!statement.step())
        return false;
    const QString uid = statement.text(0);
    auto found = record("withdraw", uid, QString::number(id));
    if (!found || found->value("status", "") != "pending" || !m_context.findPart<SandboxLedger>())
        return false;
    const qint64 now = m_context.nowMs();
    // Unlike a refused deposit, a refused payout does not close the order: nothing is saved, the
    // order stays pending, and it can be completed or cancelled later.
    if (!m_context.part<SandboxLedger>().payOut(
            uid, found->value("amount", qint64(0)),
            QStringLiteral("Rút tiền ") + QString::fromStdString(found->value("tx_code", "")),
            QString::fromStdString(found->value("ledger_ref", ""))))
        return false;
    (*found)["status"] = "success";
    (*found)["tx_time"] = iso(now);
    (*found)["updated_at"] = iso(now);
    save("withdraw", uid, QString::number(id), *found);
    notify(uid, id, "Withdraw", "success");
    unit.commit();
    return true;
}

// Takes the first item of a one-item page, which is the newest because orders sorts by falling id.
std::optional<qint64> SandboxMoney::newestPending(const char *kind, const QString &uid) const
{
    const Json list = orders(kind, uid, 1, 1, QStringLiteral("pending"));
    if (list["items"].empty())
        return std::nullopt;
    return list["items"][0].value("id", qint64(0));
}

// Reads the total and not the items, so a page of one is enough. Seeded deposits with the status
// "success" count as well.
bool SandboxMoney::hasCompletedDeposit(const QString &uid) const
{
    return orders("deposit", uid, 1, 1, QStringLiteral("success"))["total"].get<qint64>() > 0;
}

// Finds the order through the confirmation kept in its record, which publicRecord then strips from
// the answer. createWithdrawal makes a new order for each accepted call without looking here, so a
// caller that may be repeating a confirmation has to ask this first.
std::optional<Json> SandboxMoney::withdrawalOf(const QString &uid,
                                               const QString &confirmation) const
{
    auto statement =
        m_context.store.prepare("SELECT record FROM money WHERE kind = 'withdraw' AND uid = ? AND "
                                "json_extract(record, '$.confirmation') = ?");
    statement.bind(1, uid).bind(2, confirmation);
    if (!statement.step())
        return std::nullopt;
    return publicRecord(Json::parse(statement.text(0).toStdString()));
}

SandboxMoney::Created SandboxMoney::createWithdrawal(const QString &uid, const Json &body,
                                                     const QString &confirmation)
{
    const auto accountId = body.find("account_id");
    const auto amount = body.find("amount");
    // The types are checked before the values are read below; a fraction or a number sent as a
    // string is refused here.
    if (accountId == body.end() || !accountId->is_number_integer() || amount == body.end() ||
        !amount->is_number_integer())
        return {QStringLiteral("Yêu cầu không hợp lệ"), nullptr};
    const auto target = account(uid, accountId->get<qint64>());
    if (!target)
        return {QStringLiteral("Tài khoản nhận tiền không tồn tại"), nullptr};
    const qint64 value = amount->get<qint64>();
    if (value < kMinimumAmount)
        return {QStringLiteral("Số tiền rút tối thiểu là 10.000đ"), nullptr};
    // The hold is the last check, so a refusal from any earlier one leaves the ledger untouched.
    // It covers the full amount, the same figure that payOut or releaseCash later uses.
    if (!m_context.findPart<SandboxLedger>() ||
        !m_context.part<SandboxLedger>().reserveCash(uid, value))
        return {QStringLiteral("Số tiền rút lớn hơn số dư khả dụng"), nullptr};
    const qint64 now = m_context.nowMs();
    const qint64 id = nextId("withdraw");
    // The fee is taken out of the amount and not added to it: withdrawing 500000 to a bank without
    // priority holds 500000 and sends 496700. At the minimum of 10000 there is still 6700 left to
    // send. A bank that is not in the fixture has no priority and is charged.
    const qint64 fee = target->value("priority", false) ? 0 : kInterbankFee;
    Json order{{"id", id},
               {"account_id", accountId->get<qint64>()},
               {"account_name", target->value("name", "")},
               {"account_number", target->value("number", "")},
               {"bank_name", target->value("bank_name", "")},
               {"tx_code", QString(QStringLiteral("RT") + randomId(8).toUpper()).toStdString()},
               {"tx_time", nullptr},
               {"amount", value},
               {"fee", fee},
               {"total", value - fee},
               {"status", "pending"},
               {"status_log", ""},
               {"user_id", uid.toStdString()},
               {"created_at", iso(now)},
               {"updated_at", iso(now)},
               {"ledger_ref", "withdraw:" + std::to_string(id)},
               {"due_ms", now + kPayoutMs},
               {"confirmation", confirmation.toStdString()}};
    // Saved with the private fields and before the timer is set, since the completion reads the
    // row; the caller's copy is stripped afterwards.
    save("withdraw", uid, QString::number(id), order);
    schedule("withdraw", id, now + kPayoutMs);
    return {std::nullopt, publicRecord(std::move(order))};
}

Json SandboxMoney::dividends(const QString &uid) const
{
    // Dividend ids are text and sort as text here, unlike the numeric order of the other kinds:
    // "d9" comes before "d10" in this falling order.
    auto statement = m_context.store.prepare(
        "SELECT record FROM money WHERE kind = 'dividend' AND uid = ? ORDER BY id DESC");
    statement.bind(1, uid);
    Json list = Json::array();
    while (statement.step())
        list.push_back(publicRecord(Json::parse(statement.text(0).toStdString())));
    return list;
}

// Returns the records unstripped, because the reader needs "ledger_ref". Pending, failed and
// cancelled orders keep their reference too, so the status has to be read along with it. Seeded
// records without a reference are left out.
std::vector<std::tuple<QString, QString, Json>> SandboxMoney::bookedRecords() const
{
    auto statement = m_context.store.prepare(
        "SELECT kind, uid, record FROM money WHERE json_extract(record, '$.ledger_ref') IS NOT "
        "NULL ORDER BY kind, CAST(id AS INTEGER)");
    std::vector<std::tuple<QString, QString, Json>> booked;
    while (statement.step())
        booked.emplace_back(statement.text(0), statement.text(1),
                            Json::parse(statement.text(2).toStdString()));
    return booked;
}

// Registers the user for a purchase right and charges the cost at once. The checks run from the
// request's form to the right itself, its dates, the share count and the balance, and the record
// is changed only after the ledger has taken the charge.
SandboxMoney::Created SandboxMoney::registerRights(const QString &uid, const Json &body)
{
    const auto id = body.find("id");
    const auto shares = body.find("shares");
    if (id == body.end() || !id->is_string() || shares == body.end() || !shares->is_number())
        return {QStringLiteral("Yêu cầu không hợp lệ"), nullptr};
    auto found = record("dividend", uid, QString::fromStdString(id->get<std::string>()));
    if (!found || found->value("dividend_type", "") != "PurchaseRight")
        return {QStringLiteral("Không tìm thấy quyền mua"), nullptr};
    // A share count in "final_shares" is the mark of a registered right, which makes registration
    // possible once; absent and null both mean still open.
    if (found->contains("final_shares") && !(*found)["final_shares"].is_null())
        return {QStringLiteral("Quyền mua đã được đăng ký"), nullptr};
    const auto from = json::optionalString(*found, "reserved_from");
    const auto to = json::optionalString(*found, "reserved_to");
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_context.nowMs(), QTimeZone::utc());
    // Both ends belong to the period: a registration at exactly "reserved_from" or "reserved_to"
    // passes. A right that lacks either date cannot be registered.
    if (!from || !to || QDateTime::fromString(*from, Qt::ISODateWithMs) > now ||
        QDateTime::fromString(*to, Qt::ISODateWithMs) < now)
        return {QStringLiteral("Ngoài thời gian đăng ký quyền mua"), nullptr};
    const double wanted = shares->get<double>();
    // Zero and negative counts are refused, and so is more than "dividend_shares"; with that field
    // missing the limit is 0 and nothing passes. Fractions are allowed.
    if (!(wanted > 0) || wanted > found->value("dividend_shares", 0.0))
        return {QStringLiteral("Số lượng cổ phiếu vượt giới hạn"), nullptr};
    // Rounded to a whole amount, halves upward: 1.5 shares at 12345 make 18517.5 and cost 18518.
    const qint64 cost = qint64(std::llround(wanted * double(found->value("price", qint64(0)))));
    const std::string ref = "rights:" + id->get<std::string>();
    // The reference given to the ledger is the one stored on the record below, which is how
    // bookedRecords can be matched with this charge.
    if (!m_context.findPart<SandboxLedger>() ||
        !m_context.part<SandboxLedger>().charge(
            uid, cost, QStringLiteral("rights"),
            QStringLiteral("Đăng ký quyền mua ") +
                QString::fromStdString(found->value("stock_symbol", "")),
            QString::fromStdString(ref)))
        return {QStringLiteral("Số dư không đủ để đăng ký quyền mua"), nullptr};
    (*found)["final_shares"] = wanted;
    (*found)["status"] = "Pending";
    (*found)["updated_at"] = iso(m_context.nowMs());
    (*found)["ledger_ref"] = ref;
    save("dividend", uid, QString::fromStdString(id->get<std::string>()), *found);
    return {std::nullopt, publicRecord(*found)};
}

// The argument called table is the value of the kind column. The record comes back with its
// private fields, so a method that answers it to a user passes it through publicRecord first.
std::optional<Json> SandboxMoney::record(const char *table, const QString &uid,
                                         const QString &id) const
{
    auto statement =
        m_context.store.prepare("SELECT record FROM money WHERE kind = ? AND uid = ? AND id = ?");
    statement.bind(1, QString::fromLatin1(table)).bind(2, uid).bind(3, id);
    if (!statement.step())
        return std::nullopt;
    return Json::parse(statement.text(0).toStdString());
}

// Writes the whole record over the one with the same kind and id, so a change means reading the
// record, altering it and saving it complete; fields left out are lost.
void SandboxMoney::save(const char *table, const QString &uid, const QString &id,
                        const Json &record)
{
    auto statement = m_context.store.prepare(
        "INSERT OR REPLACE INTO money(kind, id, uid, record) VALUES(?, ?, ?, ?)");
    statement.bind(1, QString::fromLatin1(table))
        .bind(2, id)
        .bind(3, uid)
        .bind(4, QString::fromStdString(record.dump()))
        .run();
}

// Numbers run per kind across all users, so two users' orders do not collide. The number is not
// reserved: the record has to be saved before the next call, or the same one comes back.
qint64 SandboxMoney::nextId(const char *table)
{
    auto statement =
        m_context.store.prepare("SELECT MAX(CAST(id AS INTEGER)) FROM money WHERE kind = ?");
    statement.bind(1, QString::fromLatin1(table));
    // MAX over no rows still yields one row, holding NULL, hence the null check. The first record
    // of a kind gets 1001, and after 1007 comes 1008.
    const qint64 last = statement.step() && !statement.isNull(0) ? statement.integer(0) : 1000;
    return last + 1;
}

void SandboxMoney::notify(const QString &uid, qint64 id, const char *type, const char *status)
{
    // A random last part gives each result a document of its own, so the message for one transfer
    // does not replace that of another.
    const QString path =
        QStringLiteral("users/") + uid + QStringLiteral("/notification/") + randomId(20);
    const Json plain{{"type", type},
                     {"refer_id", QString::number(id).toStdString()},
                     {"refer_type", "banking"},
                     {"data", {{"status", status}}},
                     {"created_at", {{"$timestamp", iso(m_context.nowMs())}}}};
    auto document = std::make_shared<StoredDocument>();
    document->path = path;
    for (const auto &[key, value] : plain.items())
        document->fields[key] = typedFromPlain(value);
    // One stamp serves for both times, as the document is new and has not been updated since.
    document->createUs = document->updateUs = m_context.nextMicros();
    announceOnCommit(m_context, document);
}

// Runs the completion inside this call when the due time has passed, so the order must already be
// saved. A deposit due 60 seconds after its creation waits 40 more if the restart comes at 20
// seconds, and completes during start if it comes after two minutes.
void SandboxMoney::schedule(const char *kind, qint64 id, qint64 dueMs)
{
    const bool deposit = QLatin1String(kind) == QLatin1String("deposit");
    // Captures the kind as a bool and the id by value, so nothing depends on the caller's pointer
    // when the timer fires. The result is dropped: false means that the order was already closed,
    // or could not be completed now.
    const auto complete = [this, deposit, id] {
        (void)(deposit ? completeDeposit(id) : completeWithdrawal(id));
    };
    const qint64 wait = dueMs - m_context.nowMs();
    if (wait <= 0) {
        complete();
        return;
    }
    // A completion that failed kept nothing and finds the order still open when it runs again.
    runWhenDue(&m_timers, m_context, dueMs,
               QStringLiteral("the completion of %1 %2").arg(QLatin1String(kind)).arg(id),
               complete);
}

namespace {

// Holds no state of its own: it asks the context for the money part at the time of the call, and a
// context without one has no records to check.
class MoneyBooksSource final : public SandboxBooksSource
{
public:
    std::vector<std::tuple<QString, QString, nlohmann::ordered_json>>
    bookedRecords(SandboxContext &context) const override
    {
        if (!context.findPart<SandboxMoney>())
            return {};
        return context.part<SandboxMoney>().bookedRecords();
    }
};

} // namespace

const SandboxBooksSource &moneyBooksSource()
{
    // Built at the first call and kept until the program ends, so the returned reference may be
    // stored.
    static const MoneyBooksSource source;
    return source;
}

} // namespace tovra::sandbox
