/*
 * Looks up posts and saved ids by linear search, and builds changed copies of the success state.
 */
#include "features/magazine/ui/blogs/blog_states.h"

#include <algorithm>

namespace tovra::magazine {

QList<Blog> postsOf(const BlogsByTag &data, const QString &tagId)
{
    const auto it = std::find_if(data.cbegin(), data.cend(),
                                 [&tagId](const auto &entry) { return entry.first == tagId; });
    return it == data.cend() ? QList<Blog>() : it->second;
}

bool isSaved(const SavedBlogs &saved, const QString &id)
{
    return std::any_of(saved.cbegin(), saved.cend(),
                       [&id](const auto &entry) { return entry.first == id; });
}

// Each part left unset is taken from this state: with only savedData given, data and tags stay as
// they are.
BlogLoadingSuccess BlogLoadingSuccess::copyWith(Changes changes) const
{
    return BlogLoadingSuccess{changes.data.value_or(data), changes.tags.value_or(tags),
                              changes.savedData.value_or(savedData)};
}

} // namespace tovra::magazine
