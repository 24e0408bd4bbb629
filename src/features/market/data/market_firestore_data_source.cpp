/*
 * Reads market data from the document client in two ways: shared live streams and one-off queries.
 * The price path starts on the first `getLiveStocks()`: two subscriptions hand their unread
 * documents to `m_feed`, which publishes maps into `m_prices`, the subject all price listeners
 * share. Indices take a shorter path, decoded in the callback and put straight into `m_indices`.
 * Queries keep nothing in the object between calls.
 */
#include "features/market/data/market_firestore_data_source.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "platform/firestore/document_client.h"

namespace tovra::market {

namespace {

const QString kAllStocks = QStringLiteral("live_stocks/all_stocks");
const QString kChangedStocks = QStringLiteral("live_stocks/changed_stocks");
const QString kIndices = QStringLiteral("live_stock_prices/vn_index");

/// The record's "data", read when the feed needs it: while the window cannot be seen, most
/// versions are replaced before that.
LivePriceFeed::Unread recordData(firestore::UnreadDocument document)
{
    // Taken before the next statement moves `document` into the closure, after which its message
    // could no longer be measured.
    const qsizetype size = document.message.size();
    return {[document = std::move(document)]() -> std::optional<firestore::Json> {
                firestore::DocumentSnapshot snapshot = document.read();
                // A document that does not exist yields no value, while one that exists without
                // "data" throws, so the feed can tell absence from a malformed record.
                if (!snapshot.exists)
                    return std::nullopt;
                const auto it = snapshot.data.find("data");
                if (it == snapshot.data.end())
                    throw json::JsonFormatError("\"data\" is missing");
                return std::move(*it);
            },
            size};
}

QList<MarketIndex> readIndices(const firestore::DocumentSnapshot &snapshot)
{
    const firestore::Json &list = json::requireArray(snapshot.data, "data");
    QList<MarketIndex> indices;
    indices.reserve(qsizetype(list.size()));
    // One entry that is not a map rejects the whole document, so listeners never get a partly
    // filled list.
    for (const auto &item : list) {
        if (!item.is_object())
            throw json::JsonFormatError("an index must be a map");
        indices.append(MarketIndex::fromMap(item));
    }
    return indices;
}

} // namespace

MarketFirestoreDataSourceImpl::MarketFirestoreDataSourceImpl(firestore::DocumentClient &client)
    : m_client(client)
{}

MarketFirestoreDataSourceImpl::~MarketFirestoreDataSourceImpl()
{
    // Done in the destructor body because the callbacks capture `this`: members are destroyed
    // before the base class, so subscriptions ended later could still reach dead subjects.
    ListenableHandler::onDispose();
}

rx::Stream<LivePrices> MarketFirestoreDataSourceImpl::getLiveStocks()
{
    // `m_prices` doubles as the started flag. It survives `onDispose()`, so a later call returns
    // the closed stream and does not subscribe again.
    if (!m_prices) {
        m_prices = std::make_unique<rx::BehaviorSubject<LivePrices>>(
            std::make_shared<const LivePriceMap>());
        // The feed holds a raw pointer to the subject, so it must die first; the members'
        // declaration order and `onDispose()` both see to that.
        m_feed = std::make_unique<LivePriceFeed>(
            [prices = m_prices.get()](const LivePrices &map) { prices->add(map); });
        const auto report = [](std::exception_ptr error) {
            TrackingService::shared().recordError(error);
        };
        listenStream(
            m_client.listenDocumentUnread(kAllStocks)
                .listen([this](const auto &document) { onFullSnapshot(document); }, report));
        listenStream(m_client.listenDocumentUnread(kChangedStocks)
                         .listen([this](const auto &document) { onChange(document); }, report));
    }
    return m_prices->stream();
}

void MarketFirestoreDataSourceImpl::onFullSnapshot(const firestore::UnreadDocument &document)
{
    // A document that cannot be read is recorded by the feed and fails alone: the listeners
    // keep the last map and later documents still count.
    if (m_feed)
        m_feed->addUnreadSnapshot(recordData(document));
}

void MarketFirestoreDataSourceImpl::onChange(const firestore::UnreadDocument &document)
{
    // `m_feed` is null once disposed, and a document delivered after that is dropped.
    if (m_feed)
        m_feed->addUnreadChange(recordData(document));
}

rx::Stream<QList<MarketIndex>> MarketFirestoreDataSourceImpl::getLiveMarketIndex()
{
    if (!m_indices) {
        m_indices = std::make_unique<rx::BehaviorSubject<QList<MarketIndex>>>();
        listenStream(m_client.listenDocument(kIndices).listen(
            [this](const firestore::DocumentSnapshot &snapshot) {
                // Turns a decoding failure into an error event for the listeners instead of
                // letting it escape into the client's callback.
                try {
                    m_indices->add(readIndices(snapshot));
                } catch (...) {
                    m_indices->addError(std::current_exception());
                }
            },
            [this](std::exception_ptr error) { m_indices->addError(error); }));
    }
    return m_indices->stream();
}

QCoro::Task<QList<firestore::DocumentSnapshot>>
MarketFirestoreDataSourceImpl::getListCompanyGroups(std::optional<QString> category)
{
    firestore::Query query = firestore::Query::collection(QStringLiteral("company_groups"));
    // Comparing an empty optional with a text is false, so a missing category falls to the second
    // branch. "all" must be tested before the last branch, or it would be looked up as a category
    // name.
    if (category == QLatin1String("all"))
        query.orderBy(QStringLiteral("index"));
    else if (!category)
        query.where(QStringLiteral("code"), firestore::FilterOp::in,
                    firestore::Json::array({"coverred_warrants", "etf"}));
    else
        query.where(QStringLiteral("category"), firestore::FilterOp::equal,
                    category->toStdString());
    co_return co_await m_client.runQuery(std::move(query));
}

QCoro::Task<CompanySector> MarketFirestoreDataSourceImpl::getCompanySectorByCode(QString code)
{
    firestore::Query query = firestore::Query::collection(QStringLiteral("company_group"));
    query.where(QStringLiteral("code"), firestore::FilterOp::equal, code.toStdString());
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_client.runQuery(std::move(query));
    if (documents.isEmpty())
        throw firestore::DocumentException(QStringLiteral("not-found"),
                                           QStringLiteral("no company group ") + code);
    // If several groups carry the code, the first one returned wins.
    co_return CompanySector::fromMap(documents.first().data);
}

QCoro::Task<CompaniesTop> MarketFirestoreDataSourceImpl::getCompaniesTop()
{
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_client.runQuery(firestore::Query::collection(QStringLiteral("company_tops")));
    CompaniesTop tops;
    for (const auto &document : documents) {
        const auto typeName = json::optionalString(document.data, "type").value_or(QString());
        // A missing or unknown type counts as `five_sessions`. The list is assigned below, not
        // appended to, so two documents with the same resulting type do not merge: 3 symbols
        // followed by 5 leave the 5.
        const auto type = enumOrNullFromString<CompaniesTopType>(typeName).value_or(
            CompaniesTopType::five_sessions);
        QStringList symbols;
        for (const auto &symbol : json::requireArray(document.data, "symbols")) {
            if (!symbol.is_string())
                throw json::JsonFormatError("\"symbols\": expected texts");
            symbols.append(QString::fromStdString(symbol.get<std::string>()));
        }
        tops.list(type) = std::move(symbols);
    }
    co_return tops;
}

void MarketFirestoreDataSourceImpl::onDispose()
{
    // The order matters: subscriptions end first, then the feed that writes into `m_prices` goes,
    // and only then are the subjects closed. Either subject may be null if its stream was never
    // requested.
    ListenableHandler::onDispose();
    m_feed.reset();
    if (m_prices)
        m_prices->close();
    if (m_indices)
        m_indices->close();
}

} // namespace tovra::market
