/*
 * Converts search targets to and from tab indexes, and targets and statuses to text. The enum's
 * numeric value is the index in each case.
 */
#include "features/search_global/ui/global_search_state.h"

namespace tovra::search_global {

namespace {

// Must follow the enum's order, since the value picks the name.
constexpr std::array<std::string_view, kSearchTypeCount> kSearchTypeNames{
    "all", "company", "post", "user", "room", "news", "edu"};
constexpr std::array<std::string_view, 4> kSearchStatusNames{"initial", "loading", "success",
                                                             "failure"};

} // namespace

int getIndex(SearchType type)
{
    return int(type);
}

// Checks the range before the cast: -1 and 7 both give all.
SearchType searchTypeAt(int index)
{
    return index >= 1 && index < kSearchTypeCount ? SearchType(index) : SearchType::all;
}

QString searchTypeText(SearchType type)
{
    const auto name = kSearchTypeNames.at(std::size_t(type));
    // The length is passed because a string_view need not end in a null character.
    return QStringLiteral("SearchType.") + QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString searchDataStatusText(SearchDataStatus status)
{
    const auto name = kSearchStatusNames.at(std::size_t(status));
    return QStringLiteral("SearchDataStatus.") +
           QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace tovra::search_global
