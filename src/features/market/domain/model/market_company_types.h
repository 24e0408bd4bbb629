#pragma once

#include "core/enum_from_string.h"
#include "features/market/domain/model/news_article.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string_view>

namespace tovra::market {

/// One industry of the market.
struct Industry
{
    QString icbCode;
    QString icbName;
    /// A signed percentage followed by "%", as the backend writes it.
    QString changeRate;
    QStringList stocks;

    [[nodiscard]] static Industry fromMap(const nlohmann::ordered_json &map);

    /// `changeRate` up to and including its first "%"; empty without one.
    [[nodiscard]] QString changeRateValue() const;
    /// The number before the first "%"; 0 when it is none.
    [[nodiscard]] double changeRateDoubleValue() const;
    [[nodiscard]] QColor colorChange() const;
    /// The industry's icon in the hosted file storage.
    [[nodiscard]] QString iconUrl() const;
};

/// A company group (sector, ETFs, covered warrants), one document of "company_groups".
struct CompanySector
{
    QString code;
    QString iconUrl;
    QString title;
    QString bannerUrl;
    QStringList stocks;

    [[nodiscard]] static CompanySector fromMap(const nlohmann::ordered_json &map);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

enum class CompaniesTopType : quint8 { favorites, five_sessions, gainers, losers, volumes };

/// The five top lists of the market tab, symbols in the stored order.
struct CompaniesTop
{
    QStringList favorites;
    QStringList fiveSessions;
    QStringList gainers;
    QStringList losers;
    QStringList volumes;

    [[nodiscard]] QStringList &list(CompaniesTopType type);
};

} // namespace tovra::market

template<> struct tovra::EnumNames<tovra::market::CompaniesTopType>
{
    using T = tovra::market::CompaniesTopType;
    static constexpr std::array kNames{
        std::pair{T::favorites, std::string_view("favorites")},
        std::pair{T::five_sessions, std::string_view("five_sessions")},
        std::pair{T::gainers, std::string_view("gainers")},
        std::pair{T::losers, std::string_view("losers")},
        std::pair{T::volumes, std::string_view("volumes")},
    };
};
