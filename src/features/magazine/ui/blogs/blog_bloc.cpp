/*
 * Turns blog events into states, with posts read from the service and saved posts from the cache.
 * Once a home load and a saved-posts load are both running, either may finish first: each replaces
 * its own part of the success state and keeps the other's. Saving or removing a post changes the
 * cache and then adds GetBlogSavedEvent, so the saved list shown is read back from the cache and
 * not patched in memory. The list of a single tag runs apart from this, with its own bloc and
 * states.
 */
#include "features/magazine/ui/blogs/blog_bloc.h"

#include "core/i18n.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/navigation/education_navigator.h"
#include "platform/cache/cache_service.h"
#include "widgets/navigation/navigation_service_type.h"

#include <nlohmann/json.hpp>

namespace tovra::magazine {

BlogBloc::BlogBloc(std::unique_ptr<MagazineBlogService> service, CacheService &cache,
                   std::unique_ptr<BlogsNavigator> navigator, QObject *parent)
    : CoreBloc(BlogLoadingState{}, parent)
    , m_service(std::move(service))
    , m_cache(cache)
    , m_navigator(std::move(navigator))
{
    // The lambdas only forward. The coroutines take the event's data and the emitter by value, so
    // both live on in the coroutine frame after the handler has returned.
    on<BlogFetchDataEvent>([this](BlogFetchDataEvent, Emitter emit) { return fetch(emit); });
    on<GetBlogSavedEvent>([this](GetBlogSavedEvent, Emitter emit) { return loadSaved(emit); });
    on<BlogSavedActionEvent>(
        [this](BlogSavedActionEvent event, Emitter emit) { return save(event.blog, emit); });
    on<DeleteBlogSavedActionEvent>(
        [this](DeleteBlogSavedActionEvent event, Emitter emit) { return remove(event.id, emit); });
}

// Defined here because the header only forward-declares the service and the navigator, and
// unique_ptr needs the complete types to delete them.
BlogBloc::~BlogBloc() = default;

SavedBlogs BlogBloc::savedData() const
{
    const auto *success = std::get_if<BlogLoadingSuccess>(&state());
    return success ? success->savedData : SavedBlogs();
}

QCoro::Task<> BlogBloc::fetch(Emitter emit)
{
    if (std::holds_alternative<BlogLoadingSuccess>(emit.state()))
        co_return; // loaded once per run
    emit(BlogLoadingState{});
    MagazineBlogService &service = *m_service;
    bool failed = false;
    QList<BlogTag> tags;
    BlogsByTag data;
    // The tags are asked one after the other, so `data` keeps their order. One failed request
    // drops the whole load, including the posts already collected for earlier tags.
    try {
        tags = co_await service.getTags();
        for (const BlogTag &tag : tags) {
            // A copy to move from: the tag's own id is still needed as the key of its entry.
            QString tagId = tag.id;
            const QList<Blog> posts = co_await service.getBlogs(std::move(tagId), 3, 0);
            data.append({tag.id, posts});
        }
    } catch (const std::exception &) {
        failed = true;
    }
    if (emit.isDone())
        co_return;
    if (failed) {
        emit(BlogLoadingFailure{});
        co_return;
    }
    // loadSaved may have emitted a success while the requests ran; copyWith keeps its saved posts.
    if (const auto *success = std::get_if<BlogLoadingSuccess>(&emit.state()))
        emit(success->copyWith({.data = data, .tags = tags}));
    else
        emit(BlogLoadingSuccess{data, tags, {}});
}

QCoro::Task<> BlogBloc::loadSaved(Emitter emit)
{
    const CacheService::Json stored = co_await m_cache.getBlog();
    if (emit.isDone())
        co_return;
    SavedBlogs saved;
    // The stored JSON is an object keyed by post id. A null or empty value gives no iterations and
    // so an empty list.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        saved.append({QString::fromStdString(it.key()), Blog::fromJson(it.value())});
    // Without a success to extend, one with no tags and no posts is made; BlogScreen draws
    // placeholders for it.
    if (const auto *success = std::get_if<BlogLoadingSuccess>(&emit.state()))
        emit(success->copyWith({.savedData = saved}));
    else
        emit(BlogLoadingSuccess{{}, {}, saved});
}

QCoro::Task<> BlogBloc::save(Blog blog, Emitter emit)
{
    m_cache.saveCacheBlog(blog.id, blog.toMap());
    // Shown after the store returns, also when nobody is signed in and it kept nothing.
    m_navigator->navigation().showSnackBar(i18n(QStringLiteral("magazine_blog_saved")));
    if (!emit.isDone())
        add(GetBlogSavedEvent{});
    co_return;
}

QCoro::Task<> BlogBloc::remove(QString id, Emitter emit)
{
    m_cache.deleteCacheBlog(id);
    m_navigator->navigation().showSnackBar(i18n(QStringLiteral("magazine_blog_removed")));
    if (!emit.isDone())
        add(GetBlogSavedEvent{});
    co_return;
}

BlogTagBloc::BlogTagBloc(std::unique_ptr<BlogsNavigator> navigator,
                         std::unique_ptr<MagazineBlogService> service, QObject *parent)
    : CoreBloc(BlogTagLoadingState{}, parent)
    , m_navigator(std::move(navigator))
    , m_service(std::move(service))
{
    on<BlogTagFetchData>(
        [this](BlogTagFetchData event, Emitter emit) { return fetch(event.tagId, emit); });
}

BlogTagBloc::~BlogTagBloc() = default;

// Carries any exception out of the handler, so that isDone() is checked before the dialog is
// shown. An empty answer also ends in the failure state, but without a dialog. A success holds a
// single entry under the asked tag, so postsOf() finds it by the same id.
QCoro::Task<> BlogTagBloc::fetch(QString tagId, Emitter emit)
{
    emit(BlogTagLoadingState{});
    std::exception_ptr error;
    QList<Blog> posts;
    try {
        QString asked = tagId;
        posts = co_await m_service->getBlogs(std::move(asked), 20, 0);
    } catch (...) {
        error = std::current_exception();
    }
    if (emit.isDone())
        co_return;
    if (error) {
        m_navigator->navigation().showExceptionDialog(error);
        emit(BlogTagLoadingFailure{});
    } else if (posts.isEmpty()) {
        emit(BlogTagLoadingFailure{});
    } else {
        emit(BlogTagLoadingSuccess{BlogsByTag{{tagId, posts}}});
    }
}

} // namespace tovra::magazine
