#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace tovra::sandbox {

class SandboxRouteTable;

/// The seeded content the search finds besides what the sandbox stores (stocks, the community's
/// members, rooms and posts): news and lessons, each list newest first by "row_id".
struct SearchCorpus
{
    QStringList hotKeywords;
    /// Topic words offered as suggestions.
    QStringList keywords;
    std::vector<nlohmann::ordered_json> news;
    std::vector<nlohmann::ordered_json> educations;
};

/// Reads "search.json" of the fixtures folder; throws when it cannot be read.
[[nodiscard]] SearchCorpus loadSearchCorpus(const QString &fixturesDir);
/// Lower case without diacritics, so that "ngan hang" finds "Ngân hàng".
[[nodiscard]] QString searchFolded(const QString &text);

/// "community/searches/universe", "community/searches/v2/top-five-search-keyword" and
/// "community/search_recommendation" for signed-in users.
void addSearchRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox
