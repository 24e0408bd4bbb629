#include "features/market/data/market_firestore_data_source.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "platform/firestore/document_client.h"

namespace tovra::market {

namespace {

const QString kAllStocks = QStringLiteral("live_stocks/all_stocks");
const QString kChangedStocks = QStringLiteral("live_stocks/changed_stocks");
const QString kIndices = QStringLiteral("live_stock_prices/vn_index");

const firestore::Json &recordData(const firestore::DocumentSnapshot &snapshot)
{
    const auto it = snapshot.data.find("data");
    if (it == snapshot.data.end())
        throw json::JsonFormatError("\"data\" is missing");
    return *it;
}

QList<MarketIndex> readIndices(const firestore::DocumentSnapshot &snapshot)
{
    const firestore::Json &list = json::requireArray(snapshot.data, "data");
    QList<MarketIndex> indices;
    indices.reserve(qsizetype(list.size()));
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
    ListenableHandler::onDispose();
}

rx::Stream<LivePrices> MarketFirestoreDataSourceImpl::getLiveStocks()
{
    if (!m_prices) {
        m_prices = std::make_unique<rx::BehaviorSubject<LivePrices>>(
            std::make_shared<const LivePriceMap>());
        m_feed = std::make_unique<LivePriceFeed>(
            [prices = m_prices.get()](const LivePrices &map) { prices->add(map); });
        const auto report = [](std::exception_ptr error) {
            TrackingService::shared().recordError(error);
        };
        listenStream(
            m_client.listenDocument(kAllStocks)
                .listen([this](const auto &snapshot) { onFullSnapshot(snapshot); }, report));
        listenStream(m_client.listenDocument(kChangedStocks)
                         .listen([this](const auto &snapshot) { onChange(snapshot); }, report));
    }
    return m_prices->stream();
}

void MarketFirestoreDataSourceImpl::onFullSnapshot(const firestore::DocumentSnapshot &snapshot)
{
    if (!snapshot.exists || !m_feed)
        return;
    try {
        m_feed->addSnapshot(recordData(snapshot));
    } catch (const json::JsonFormatError &) {
        // The event fails alone; the listeners keep the last map and later events still count.
        TrackingService::shared().recordError(std::current_exception());
    }
}

void MarketFirestoreDataSourceImpl::onChange(const firestore::DocumentSnapshot &snapshot)
{
    if (!snapshot.exists || !m_feed)
        return;
    try {
        m_feed->addChange(recordData(snapshot));
    } catch (const json::JsonFormatError &) {
        TrackingService::shared().recordError(std::current_exception());
    }
}

rx::Stream<QList<MarketIndex>> MarketFirestoreDataSourceImpl::getLiveMarketIndex()
{
    if (!m_indices) {
        m_indices = std::make_unique<rx::BehaviorSubject<QList<MarketIndex>>>();
        listenStream(m_client.listenDocument(kIndices).listen(
            [this](const firestore::DocumentSnapshot &snapshot) {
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
    co_return CompanySector::fromMap(documents.first().data);
}

QCoro::Task<CompaniesTop> MarketFirestoreDataSourceImpl::getCompaniesTop()
{
    const QList<firestore::DocumentSnapshot> documents =
        co_await m_client.runQuery(firestore::Query::collection(QStringLiteral("company_tops")));
    CompaniesTop tops;
    for (const auto &document : documents) {
        const auto typeName = json::optionalString(document.data, "type").value_or(QString());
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
    ListenableHandler::onDispose();
    m_feed.reset();
    if (m_prices)
        m_prices->close();
    if (m_indices)
        m_indices->close();
}

} // namespace tovra::market
