/*
 * Defines the states and events of the two blog blocs as plain values in variants, which the blocs
 * emit and the screens read with get_if. The lists of pairs keep their order, which a hash would
 * lose.
 */
#pragma once

#include "features/magazine/domain/model/blog.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>

namespace tovra::magazine {

/// Tag id to that tag's posts, in tag order.
using BlogsByTag = QList<QPair<QString, QList<Blog>>>;
/// Post id to the saved post, in stored order.
using SavedBlogs = QList<QPair<QString, Blog>>;

/// The posts under `tagId`; none when the tag has no entry.
[[nodiscard]] QList<Blog> postsOf(const BlogsByTag &data, const QString &tagId);
[[nodiscard]] bool isSaved(const SavedBlogs &saved, const QString &id);

struct BlogLoadingState
{
    bool operator==(const BlogLoadingState &) const = default;
};
struct BlogLoadingSuccess
{
    // The blocs fill this struct by position (data, tags, savedData), so the order of the fields
    // matters.
    BlogsByTag data;
    QList<BlogTag> tags;
    SavedBlogs savedData;

    // An unset field means "keep". A set but empty list replaces the old one, which is how
    // removing the last saved post reaches the state.
    struct Changes
    {
        // Callers name the fields in designated initialisers, which must follow this declaration
        // order.
        std::optional<BlogsByTag> data;
        std::optional<SavedBlogs> savedData;
        std::optional<QList<BlogTag>> tags;
    };
    [[nodiscard]] BlogLoadingSuccess copyWith(Changes changes) const;
    bool operator==(const BlogLoadingSuccess &) const = default;
};
struct BlogLoadingFailure
{
    bool operator==(const BlogLoadingFailure &) const = default;
};
using BlogState = std::variant<BlogLoadingState, BlogLoadingSuccess, BlogLoadingFailure>;

struct BlogFetchDataEvent
{};
struct GetBlogSavedEvent
{};
struct BlogSavedActionEvent
{
    Blog blog;
};
// Carries the id alone, since the cache deletes by id, while saving needs the whole post.
struct DeleteBlogSavedActionEvent
{
    QString id;
};
using BlogEvent = std::variant<BlogFetchDataEvent, GetBlogSavedEvent, BlogSavedActionEvent,
                               DeleteBlogSavedActionEvent>;

struct BlogTagLoadingState
{
    BlogsByTag data;
    bool operator==(const BlogTagLoadingState &) const = default;
};
struct BlogTagLoadingSuccess
{
    BlogsByTag data;
    bool operator==(const BlogTagLoadingSuccess &) const = default;
};
struct BlogTagLoadingFailure
{
    BlogsByTag data;
    bool operator==(const BlogTagLoadingFailure &) const = default;
};
using BlogTagState =
    std::variant<BlogTagLoadingState, BlogTagLoadingSuccess, BlogTagLoadingFailure>;

struct BlogTagFetchData
{
    QString tagId;
};
using BlogTagEvent = std::variant<BlogTagFetchData>;

} // namespace tovra::magazine
