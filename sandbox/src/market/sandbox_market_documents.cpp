/*
 * Turns the catalog and the simulator's state into the contents of the market's documents; storing
 * them is left to the caller. Reference and news documents come back as a path with plain JSON,
 * which the caller converts to typed values. The live documents, which are rebuilt far more often,
 * are written straight as typed text, with the simulator handing its fields over through a sink.
 * Quotes and indices are addressed by their position in the catalog, so the catalog passed in has
 * to be the one the simulator was built from.
 */
#include "sandbox_market_documents.h"

#include "sandbox_context.h"
#include "sandbox_market_catalog.h"
#include "sandbox_typed_fields_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

J documentsTexts(const QStringList &texts)
{
    J list = J::array();
    for (const QString &text : texts)
        list.push_back(text.toStdString());
    return list;
}

// `code` is only the name shown in the document. Members are looked up by the group's stored code,
// so both spellings of a group list the same stocks.
J documentsGroup(const MarketCatalog &catalog, const MarketGroupInfo &group, const QString &code)
{
    return {{"code", code.toStdString()},
            {"icon_url", ""},
            {"title", group.title.toStdString()},
            {"banner_url", ""},
            {"stocks", documentsTexts(catalog.groupMembers(group.code))},
            {"category", group.category.toStdString()},
            {"index", group.index}};
}

/// Hands a simulator's fields to the typed text.
class DocumentsTypedSink final : public MarketFieldSink
{
public:
    // Keeps a reference, so the text has to outlive the sink.
    explicit DocumentsTypedSink(TypedFieldsText &out) : m_out(out) {}
    void integer(const char *key, qint64 value) override { m_out.integer(key, value); }
    void real(const char *key, double value) override { m_out.real(key, value); }
    void text(const char *key, const QString &value) override { m_out.text(key, value); }

private:
    TypedFieldsText &m_out;
};

// Writes one map per changed symbol, holding the fields its `keys` select. An empty change set
// still gives a "data" map, with nothing in it.
void documentsQuotes(TypedFieldsText &out, const MarketCatalog &catalog,
                     const MarketSimulator &simulator, const MarketQuoteChanges &changes)
{
    DocumentsTypedSink sink(out);
    out.beginMap("data");
    for (const auto &change : changes) {
        // The view passed to beginMap() points into these bytes, so they need a variable of their
        // own.
        const QByteArray symbol = catalog.symbols[size_t(change.symbolIndex)].symbol.toUtf8();
        out.beginMap(std::string_view(symbol.constData(), size_t(symbol.size())));
        simulator.writeQuote(change.symbolIndex, change.keys, sink);
        out.endMap();
    }
    out.endMap();
}

constexpr size_t kLiveTopSize = 10;

/// Up to `kLiveTopSize` shares that pass `keep`, ordered by `before`.
template<typename Keep, typename Before>
QByteArray documentsTop(const MarketCatalog &catalog, const MarketSimulator &simulator,
                        const char *type, Keep keep, Before before)
{
    // Sorts positions instead of quotes, as the position also leads back to the symbol's name.
    std::vector<int> picked;
    for (size_t i = 0; i < catalog.symbols.size(); ++i) {
        if (catalog.symbols[i].type == MarketSecurityType::Stock && keep(simulator.quote(int(i))))
            picked.push_back(int(i));
    }
    // Ties keep the catalog's order, so the lists do not shuffle between equal quotes.
    std::stable_sort(picked.begin(), picked.end(),
                     [&](int a, int b) { return before(simulator.quote(a), simulator.quote(b)); });
    // Cut after sorting, so the best ones stay. With three matches the list has three entries, as
    // resizing to a fixed 10 would add zeros that name the first symbol.
    picked.resize(std::min(picked.size(), kLiveTopSize));
    TypedFieldsText out;
    out.text("type", QString::fromLatin1(type));
    out.beginArray("symbols");
    for (const int index : picked)
        out.text({}, catalog.symbols[size_t(index)].symbol);
    out.endArray();
    return out.finish();
}

/// The change against the reference in parts of the reference, compared without rounding.
double documentsChange(const MarketQuote &quote)
{
    return quote.reference > 0
               ? double(quote.matchedPrice - quote.reference) / double(quote.reference)
               : 0.0;
}

} // namespace

// Chooses white or black text for a background given as RRGGBB. Text that is not a hexadecimal
// number, such as one with a leading #, gives black.
QString marketTextColor(const QString &backgroundColor)
{
    bool ok = false;
    const uint rgb = backgroundColor.toUInt(&ok, 16);
    const double r = double((rgb >> 16) & 0xFF);
    const double g = double((rgb >> 8) & 0xFF);
    const double b = double(rgb & 0xFF);
    // Weighted brightness from 0 to 255, split at the middle. 0000FF comes to about 86 and gets
    // white text, FFFF00 to about 240 and gets black.
    const bool dark = std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b) <= 127.5;
    // Strong reds lie just above the middle, FF0000 at about 139, and would get black text without
    // this rule.
    const bool reddish = r > 200 && g < 150 && b < 150;
    return ok && (dark || reddish) ? QStringLiteral("FFFFFF") : QStringLiteral("000000");
}

std::vector<std::pair<QString, J>> marketReferenceDocuments(const MarketCatalog &catalog,
                                                            qint64 nowMs,
                                                            const MarketPictureUrl &pictureUrl)
{
    std::vector<std::pair<QString, J>> documents;
    for (const auto &info : catalog.symbols) {
        documents.emplace_back(QStringLiteral("companies/") + info.symbol,
                               J{{"symbol", info.symbol.toStdString()},
                                 {"company_name", info.name.toStdString()},
                                 {"exchange", marketExchangeText(info.exchange).toStdString()},
                                 {"type", marketSecurityTypeText(info.type).toStdString()},
                                 {"icb_code", info.icb.toStdString()},
                                 {"background_color", info.color.toStdString()},
                                 {"color", marketTextColor(info.color).toStdString()}});
    }
    // Each group is stored under two paths. They differ only for the warrants group, whose second
    // document has the corrected code in both its path and its "code" field.
    for (const auto &group : catalog.groups) {
        documents.emplace_back(QStringLiteral("company_groups/") + group.code,
                               documentsGroup(catalog, group, group.code));
        // The group screens ask by the code the market tab uses, spelled correctly.
        const QString code = group.code == QLatin1String("coverred_warrants")
                                 ? QStringLiteral("covered_warrants")
                                 : group.code;
        documents.emplace_back(QStringLiteral("company_group/") + code,
                               documentsGroup(catalog, group, code));
    }
    // The lists that follow prices are not in the fixture: the simulator's side writes them.
    for (const auto &[type, symbols] : catalog.tops) {
        documents.emplace_back(
            QStringLiteral("company_tops/") + type,
            J{{"type", type.toStdString()}, {"symbols", documentsTexts(symbols)}});
    }
    for (auto &news : marketNewsDocuments(catalog, nowMs, pictureUrl))
        documents.push_back(std::move(news));
    return documents;
}

// Ages count back from `nowMs`, so writing the news again also moves its timestamps.
// publishPictures() relies on this function alone to renew the picture addresses.
std::vector<std::pair<QString, J>> marketNewsDocuments(const MarketCatalog &catalog, qint64 nowMs,
                                                       const MarketPictureUrl &pictureUrl)
{
    std::vector<std::pair<QString, J>> documents;
    int row = 0;
    for (const auto &news : catalog.news) {
        J stocks = J::array();
        QStringList tags{news.source};
        for (const QString &symbol : news.stocks) {
            stocks.push_back({{"symbol", symbol.toStdString()}});
            tags.append(symbol);
        }
        // Two hours ago is 7200000 ms before now, then times 1000 for microseconds. The cast comes
        // first because the product would overflow an int from 597 hours on.
        const qint64 micros = (nowMs - qint64(news.hoursAgo) * 3600 * 1000) * 1000;
        documents.emplace_back(
            QStringLiteral("contents/") + news.id,
            J{{"id", news.id.toStdString()},
              {"category", news.source.toStdString()},
              {"content_type", "news"},
              {"title", news.title.toStdString()},
              {"subtitle", news.subtitle.toStdString()},
              {"image_url", pictureUrl(QStringLiteral("news/") + news.id + QStringLiteral(".png"))
                                .toStdString()},
              {"source", QString(QStringLiteral("https://tin.tovra.vn/") + news.source +
                                 QLatin1Char('/') + news.id)
                             .toStdString()},
              {"stocks", stocks},
              {"tags", documentsTexts(tags)},
              {"timestamp", {{"$timestamp", isoFromMicros(micros).toStdString()}}},
              {"row_id", ++row}});
    }
    return documents;
}

// Holds only the changed fields of the changed symbols and no trading date, so a reader needs the
// snapshot as its base.
QByteArray marketChangesText(const MarketCatalog &catalog, const MarketSimulator &simulator,
                             const MarketQuoteChanges &changes)
{
    TypedFieldsText out;
    documentsQuotes(out, catalog, simulator, changes);
    return out.finish();
}

QByteArray marketSnapshotText(const MarketCatalog &catalog, const MarketSimulator &simulator)
{
    // The snapshot is a change set that names all symbols with all their keys, so both documents
    // share one writer and one layout.
    MarketQuoteChanges every;
    for (size_t i = 0; i < catalog.symbols.size(); ++i)
        every.push_back({int(i), kAllMarketQuoteKeys});
    TypedFieldsText out;
    documentsQuotes(out, catalog, simulator, every);
    out.text("trading_date", simulator.tradingDay().toString(Qt::ISODate));
    return out.finish();
}

QByteArray marketIndexText(const MarketCatalog &catalog, const MarketSimulator &simulator)
{
    TypedFieldsText out;
    DocumentsTypedSink sink(out);
    out.beginArray("data");
    // An array, unlike the quotes, so the maps have no keys and their order is the catalog's.
    for (size_t k = 0; k < catalog.indices.size(); ++k) {
        out.beginMap();
        simulator.writeIndex(k, sink);
        out.endMap();
    }
    out.endArray();
    return out.finish();
}

} // namespace tovra::sandbox

namespace tovra::sandbox {

std::vector<std::pair<QString, QByteArray>> marketLiveTopDocuments(const MarketCatalog &catalog,
                                                                   const MarketSimulator &simulator)
{
    // The comparisons have to be strict: with >= two equal quotes would each come before the
    // other, which std::stable_sort does not allow.
    const auto gain = [](const MarketQuote &a, const MarketQuote &b) {
        return documentsChange(a) > documentsChange(b);
    };
    // The largest fall comes first: -0.05 stands before -0.02.
    const auto loss = [](const MarketQuote &a, const MarketQuote &b) {
        return documentsChange(a) < documentsChange(b);
    };
    const auto traded = [](const MarketQuote &a, const MarketQuote &b) {
        return a.totalTradedQty > b.totalTradedQty;
    };
    // The filters run before the ranking, so unchanged shares appear in neither gainers nor
    // losers, and either list may be empty. Volumes ignores the direction of the price, so a share
    // can be in it and in one of the others.
    return {
        {QStringLiteral("company_tops/gainers"),
         documentsTop(
             catalog, simulator, "gainers",
             [](const MarketQuote &q) { return q.matchedPrice > q.reference; }, gain)},
        {QStringLiteral("company_tops/losers"),
         documentsTop(
             catalog, simulator, "losers",
             [](const MarketQuote &q) { return q.matchedPrice < q.reference; }, loss)},
        {QStringLiteral("company_tops/volumes"),
         documentsTop(
             catalog, simulator, "volumes",
             [](const MarketQuote &q) { return q.totalTradedQty > 0; }, traded)},
    };
}

} // namespace tovra::sandbox
