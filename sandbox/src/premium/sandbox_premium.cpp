/*
 * Keeps one membership row per user in the store and bills a renewal only when something asks
 * about that user; nothing here runs on a timer. The main path is settleRenewal: it reads the row,
 * finds the plan in the fixture, charges the ledger, then saves the new state and posts a
 * notification in one unit of work. addTokenClaims runs it before reading the row, so the claims
 * reflect a renewal that has just been settled. The table has to exist, through start, before the
 * functions that query it are called.
 */
#include "sandbox_premium.h"

#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_jwt.h"
#include "sandbox_ledger.h"
#include "sandbox_unit_of_work.h"

#include "core/json/json_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>

namespace tovra::sandbox::premium_store {

namespace {

using Json = nlohmann::ordered_json;

const QTimeZone &premiumVietnam()
{
    // A fixed offset of 25200 seconds, with no daylight saving, so adding a month never shifts the
    // hour.
    static const QTimeZone zone(7 * 3600);
    return zone;
}

QString premiumVietnamDate(qint64 ms)
{
    // The zone decides the day: 17:00 UTC on 31 January is already 01/02 here.
    return QDateTime::fromMSecsSinceEpoch(ms, premiumVietnam())
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// "99.000 đ"
QString premiumDong(qint64 amount)
{
    QString digits = QString::number(amount);
    // Walks left from the end, so earlier insertions don't move the places still to come: 1234567
    // gets a dot at 4, then at 1, giving 1.234.567. Stopping at 0 keeps 500 or 100000 from
    // starting with a dot.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits + QStringLiteral(" đ");
}

// The user's in-app message about the renewal, written as the backend writes its messages.
void premiumNotifyRenewal(SandboxContext &context, const QString &uid, bool renewed,
                          const PremiumMembership &membership, qint64 price)
{
    const QString fee = premiumDong(price);
    const QString title = renewed ? QStringLiteral("Gia hạn Tovra VIP thành công")
                                  : QStringLiteral("Gia hạn Tovra VIP không thành công");
    const QString subTitle = renewed ? QString(QStringLiteral("-") + fee) : QString();
    // The date comes from the membership passed in, so the caller has to move extendMs forward
    // before calling this.
    const QString message =
        renewed ? QString(QStringLiteral("Gói Tovra VIP của bạn đã được gia hạn đến ") +
                          premiumVietnamDate(membership.extendMs) + QStringLiteral(". Phí ") + fee +
                          QStringLiteral(" đã được trừ từ số dư tài khoản."))
                : QString(QStringLiteral("Số dư không đủ ") + fee +
                          QStringLiteral(" để gia hạn gói Tovra VIP. Bạn có thể đăng ký lại "
                                         "bất cứ lúc nào."));
    const Json plain = {
        {"user_id", uid.toStdString()},
        {"content_type", "cash_balance"},
        {"title", title.toStdString()},
        {"sub_title", subTitle.toStdString()},
        {"message", message.toStdString()},
        {"created_at", {{"$timestamp", isoFromMs(context.nowMs()).toStdString()}}},
        {"payload", {{"type", "renew-premium"}}},
    };
    auto document = std::make_shared<StoredDocument>();
    document->path = QStringLiteral("notifications/premium-") + randomId(20);
    for (const auto &[key, value] : plain.items())
        document->fields[key] = typedFromPlain(value);
    document->createUs = document->updateUs = context.nextMicros();
    announceOnCommit(context, document);
}

} // namespace

void start(SandboxContext &context)
{
    // The primary key on uid is what lets save replace a user's row instead of adding a second
    // one.
    context.store.exec("CREATE TABLE IF NOT EXISTS premium_memberships(uid TEXT PRIMARY KEY, "
                       "plan_id INTEGER, started_ms INTEGER, extend_ms INTEGER, "
                       "recurring_billing INTEGER)");
}

void clear(SandboxContext &context)
{
    // Removes the rows but keeps the table, so reads and saves go on working without another
    // start.
    context.store.exec("DELETE FROM premium_memberships");
}

std::optional<PremiumMembership> membership(const SandboxContext &context, const QString &uid)
{
    auto statement = context.store.prepare(
        "SELECT plan_id, started_ms, extend_ms, recurring_billing FROM premium_memberships "
        "WHERE uid = ?");
    statement.bind(1, uid);
    // uid is the primary key, so a single step sees the only possible row.
    if (!statement.step())
        return std::nullopt;
    return PremiumMembership{.planId = statement.integer(0),
                             .startedMs = statement.integer(1),
                             .extendMs = statement.integer(2),
                             .recurringBilling = statement.integer(3) != 0};
}

void save(SandboxContext &context, const QString &uid, const PremiumMembership &membership)
{
    // Replaces the whole row, so callers must pass a complete membership; to change one field,
    // read the row first and save it back.
    context.store
        .prepare("INSERT OR REPLACE INTO premium_memberships(uid, plan_id, started_ms, extend_ms, "
                 "recurring_billing) VALUES(?,?,?,?,?)")
        .bind(1, uid)
        .bind(2, membership.planId)
        .bind(3, membership.startedMs)
        .bind(4, membership.extendMs)
        .bind(5, qint64(membership.recurringBilling ? 1 : 0))
        .run();
}

Json plans(const SandboxContext &context)
{
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("premium.json")));
    // A fixture that can't be opened gives an empty list, in which planById finds nothing.
    if (!file.open(QIODevice::ReadOnly))
        return Json::array();
    const Json all = json::parse(file.readAll());
    return all.value("plans", Json::array());
}

// The result points into the list passed in, so the caller must keep that list alive and unchanged
// while using the plan.
const Json *planById(const Json &plans, qint64 id)
{
    for (const Json &plan : plans) {
        if (plan.value("id", qint64(0)) == id)
            return &plan;
    }
    return nullptr;
}

qint64 monthAfter(qint64 ms)
{
    // Only the current end is known here, so a shortened day stays short: 31 January 2025 gives 28
    // February, and the next renewal gives 28 March.
    return QDateTime::fromMSecsSinceEpoch(ms, premiumVietnam()).addMonths(1).toMSecsSinceEpoch();
}

void settleRenewal(SandboxContext &context, const QString &uid)
{
    std::optional<PremiumMembership> current = membership(context, uid);
    const qint64 now = context.nowMs();
    // An end equal to now already counts as due. Once settled, either the end lies in the future
    // or renewal is off, so calling again changes nothing until the next end.
    if (!current || !current->recurringBilling || current->extendMs > now)
        return;
    const Json known = plans(context);
    const Json *plan = planById(known, current->planId);
    const qint64 price = plan ? plan->value("fixed_price", qint64(0)) : 0;
    bool renewed = false;
    {
        // The charge, the new month and its notification land together.
        SandboxUnitOfWork transaction(context);
        // The order matters: the charge is tried only with a known plan and a ledger present. A
        // missing plan, a missing ledger and a refused charge all take the else branch.
        renewed = plan && context.findPart<SandboxLedger>() &&
                  context.part<SandboxLedger>().charge(uid, price, QStringLiteral("subscription"),
                                                       QStringLiteral("Gia hạn gói Tovra VIP"));
        if (renewed) {
            // One month more; after a long absence the new month starts now.
            current->extendMs = monthAfter(current->extendMs);
            // With an end of 10 March, settling on 15 March gives 10 April. Settling on 20 May
            // finds 10 April already past and gives 20 June, with one month charged and not the
            // months between.
            if (current->extendMs <= now)
                current->extendMs = monthAfter(now);
        } else {
            // The row stays with its old end. Turning the flag off makes later calls return early,
            // so the user isn't told of the same failure again.
            current->recurringBilling = false;
        }
        save(context, uid, *current);
        premiumNotifyRenewal(context, uid, renewed, *current, price);
        transaction.commit();
    }
}

void addTokenClaims(SandboxContext &context, const SandboxAccount &account, Json &claims)
{
    // Settling comes first because it changes the stored row; a membership read before it could
    // carry an end that is already out of date.
    settleRenewal(context, account.uid);
    const std::optional<PremiumMembership> current = membership(context, account.uid);
    if (!current)
        return;
    claims["recurring_billing"] = current->recurringBilling;
    claims["extend_time"] = isoFromMs(current->extendMs).toStdString();
}

} // namespace tovra::sandbox::premium_store
