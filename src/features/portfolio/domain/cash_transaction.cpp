/*
 * Converts cash movements between the backend's JSON and records, picks their display texts and
 * colour, and formats the values of the history query. TransactionsResponse::fromJson opens the
 * envelope and passes each item to Transaction::fromJson, so one bad item rejects the whole page.
 * The display methods work on the lower-cased transactionType and treat an absent one as an empty
 * text.
 */
#include "features/portfolio/domain/cash_transaction.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "widgets/theme/palette.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tovra::portfolio {

namespace {

using Json = nlohmann::ordered_json;

struct KindText
{
    const char *kind;
    const char *key;
};

// Kinds must be in lower case here, since the lookup lowers the incoming type first: "AMFeeRefund"
// is found as "amfeerefund".
constexpr std::array kKindTexts{
    KindText{"advance", "portfolio_tx_advance"},
    KindText{"buy", "portfolio_tx_buy"},
    KindText{"sell", "portfolio_tx_sell"},
    KindText{"subscriptionpurchase", "portfolio_tx_subscription"},
    KindText{"transfeerefund", "portfolio_tx_trans_fee_refund"},
    KindText{"amfeerefund", "portfolio_tx_am_fee_refund"},
    KindText{"expired", "portfolio_tx_expired"},
};

void putOptional(Json &map, const char *key, const std::optional<QString> &value)
{
    // An absent value is written as null, so the key is present in every output. Both branches are
    // wrapped in Json because the conditional needs one common type.
    map[key] = value ? Json(value->toStdString()) : Json(nullptr);
}

void putOptional(Json &map, const char *key, const std::optional<qint64> &value)
{
    map[key] = value ? Json(*value) : Json(nullptr);
}

} // namespace

Transaction Transaction::fromJson(const Json &map)
{
    if (!map.is_object())
        throw json::JsonFormatError("transaction is not an object");
    Transaction item;
    item.id = json::optionalString(map, "id");
    item.transactionType = json::optionalString(map, "transaction_type");
    item.status = json::optionalString(map, "status");
    item.description = json::optionalString(map, "description");
    item.after = json::optionalInt(map, "after");
    item.before = json::optionalInt(map, "before");
    item.amount = json::optionalInt(map, "amount");
    const QString created = json::requireString(map, "created_at");
    item.createdAt = QDateTime::fromString(created, Qt::ISODateWithMs);
    // fromString reports unreadable text by an invalid date, not by an exception, so it has to be
    // tested.
    if (!item.createdAt.isValid())
        throw json::JsonFormatError("created_at is not a date-time");
    return item;
}

Json Transaction::toJson() const
{
    Json map = Json::object();
    putOptional(map, "id", id);
    putOptional(map, "transaction_type", transactionType);
    putOptional(map, "status", status);
    putOptional(map, "description", description);
    putOptional(map, "after", after);
    putOptional(map, "before", before);
    putOptional(map, "amount", amount);
    map["created_at"] = createdAt.toString(Qt::ISODateWithMs).toStdString();
    return map;
}

QString Transaction::transactionTypeDescription() const
{
    const QString kind = transactionType.value_or(QString()).toLower();
    for (const auto &entry : kKindTexts)
        if (kind == QLatin1String(entry.kind))
            return i18n(QString::fromLatin1(entry.key));
    // A kind outside the table, such as "PlatformFee", shows the backend's description. The
    // unknown text appears only when that is absent; an empty description is shown as it is.
    return description.value_or(i18n(QStringLiteral("portfolio_tx_unknown")));
}

QColor Transaction::amountTextColor(const QColor &neutral) const
{
    // An absent amount counts as 0 and so takes the neutral colour.
    const qint64 value = amount.value_or(0);
    if (value > 0)
        return QColor(palette::kUp);
    if (value < 0)
        return QColor(palette::kLoss);
    return neutral;
}

QString Transaction::statusDescription() const
{
    const QString kind = transactionType.value_or(QString()).toLower();
    // The status is compared with its case, the kind without: "Pending" with "SELL" matches,
    // "pending" does not. An absent status matches nothing.
    if (status == QStringLiteral("Pending") &&
        (kind == QLatin1String("sell") || kind == QLatin1String("expired")))
        return i18n(QStringLiteral("portfolio_tx_pending_status"));
    return {};
}

TransactionsResponse TransactionsResponse::fromJson(const Json &map)
{
    if (json::requireInt(map, "status") != 200)
        return {};
    const Json &data = json::requireObject(map, "data");
    TransactionsResponse page;
    // Required even when "items" is absent, which by itself just gives a page without rows.
    page.total = json::requireInt(data, "total");
    if (const auto *items = json::optionalArray(data, "items"))
        for (const auto &item : *items)
            page.items.append(Transaction::fromJson(item));
    return page;
}

Json TransactionsResponse::toJson() const
{
    Json list = Json::array();
    for (const auto &item : items)
        list.push_back(item.toJson());
    // A brace list of pairs that start with a string becomes an object, not an array. There is no
    // "status" or "data" around it, so fromJson does not accept this output.
    return Json{{"total", total}, {"items", std::move(list)}};
}

QString transactionQueryTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString transactionQueryTypes()
{
    // Each name, once lower-cased, must equal its kind in kKindTexts to get a translated text.
    return QStringLiteral(
        "Advance,Buy,Sell,SubscriptionPurchase,TransFeeRefund,AMFeeRefund,Expired,PlatformFee");
}

} // namespace tovra::portfolio
