#pragma once

#include "features/search_global/data/search_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <string_view>

namespace tovra::search_global {

/// The search target; one per result tab, in tab order.
enum class SearchType : quint8 { all, company, post, user, room, news, edu };
inline constexpr int kSearchTypeCount = 7;

[[nodiscard]] int getIndex(SearchType type);
/// Any index outside 1 to 6 gives `all`.
[[nodiscard]] SearchType searchTypeAt(int index);
/// "SearchType.company".
[[nodiscard]] QString searchTypeText(SearchType type);

enum class SearchDataStatus : quint8 { initial, loading, success, failure };
[[nodiscard]] QString searchDataStatusText(SearchDataStatus status);

/// One target's results.
template<class T> struct SearchState
{
    SearchDataStatus status = SearchDataStatus::initial;
    T data{};
    bool hasMore = true;
    /// The keyword the rows belong to.
    QString keyword;
    /// The last stock page loaded.
    int page = 0;

    bool operator==(const SearchState &) const = default;
};

struct GlobalSearchState
{
    SearchState<SearchResultAll> all{.hasMore = false};
    SearchState<QList<market::CompanySimple>> company;
    SearchState<QList<CmPost>> post;
    SearchState<QList<CmRoomBasics>> room;
    SearchState<QList<CmUser>> user;
    SearchState<QList<magazine::Article>> news;
    SearchState<QList<EduItem>> edu{.hasMore = false};
    QStringList keywordSuggestions;
    /// Oldest first.
    QStringList keywordHistory;
    QStringList hotKeywords;
    SearchType searchTarget = SearchType::all;
    bool didSubmitSearchOnce = false;
    QString keyword;

    bool operator==(const GlobalSearchState &) const = default;
};

} // namespace tovra::search_global
