#include "sandbox_market_documents.h"

#include "sandbox_context.h"
#include "sandbox_market_catalog.h"

#include <nlohmann/json.hpp>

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

} // namespace

QString marketTextColor(const QString &backgroundColor)
{
    bool ok = false;
    const uint rgb = backgroundColor.toUInt(&ok, 16);
    const double r = double((rgb >> 16) & 0xFF);
    const double g = double((rgb >> 8) & 0xFF);
    const double b = double(rgb & 0xFF);
    const bool dark = std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b) <= 127.5;
    const bool reddish = r > 200 && g < 150 && b < 150;
    return ok && (dark || reddish) ? QStringLiteral("FFFFFF") : QStringLiteral("000000");
}

std::vector<std::pair<QString, J>> marketReferenceDocuments(const MarketCatalog &catalog,
                                                            qint64 nowMs)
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
    for (const auto &[type, symbols] : catalog.tops) {
        documents.emplace_back(
            QStringLiteral("company_tops/") + type,
            J{{"type", type.toStdString()}, {"symbols", documentsTexts(symbols)}});
    }
    int row = 0;
    for (const auto &news : catalog.news) {
        J stocks = J::array();
        QStringList tags{news.source};
        for (const QString &symbol : news.stocks) {
            stocks.push_back({{"symbol", symbol.toStdString()}});
            tags.append(symbol);
        }
        const qint64 micros = (nowMs - qint64(news.hoursAgo) * 3600 * 1000) * 1000;
        documents.emplace_back(
            QStringLiteral("contents/") + news.id,
            J{{"id", news.id.toStdString()},
              {"category", news.source.toStdString()},
              {"content_type", "news"},
              {"title", news.title.toStdString()},
              {"subtitle", news.subtitle.toStdString()},
              {"image_url", ""},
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

} // namespace tovra::sandbox
