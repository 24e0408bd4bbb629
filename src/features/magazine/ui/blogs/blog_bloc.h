#pragma once

#include "core/bases/core_bloc.h"
#include "features/magazine/ui/blogs/blog_states.h"

#include <memory>

namespace tovra {
class CacheService;
}

namespace tovra::magazine {

class BlogsNavigator;
class MagazineBlogService;

/// The blog home (loaded once per run) and the signed-in user's saved posts. Events run as
/// they arrive, so a home load and a saved-posts load combine through the current state.
class BlogBloc final : public CoreBloc<BlogEvent, BlogState>
{
    Q_OBJECT

public:
    BlogBloc(std::unique_ptr<MagazineBlogService> service, CacheService &cache,
             std::unique_ptr<BlogsNavigator> navigator, QObject *parent = nullptr);
    ~BlogBloc() override;

    /// The state's saved posts; none unless it is a success.
    [[nodiscard]] SavedBlogs savedData() const;

private:
    [[nodiscard]] QCoro::Task<> fetch(Emitter emit);
    [[nodiscard]] QCoro::Task<> loadSaved(Emitter emit);
    [[nodiscard]] QCoro::Task<> save(Blog blog, Emitter emit);
    [[nodiscard]] QCoro::Task<> remove(QString id, Emitter emit);

    std::unique_ptr<MagazineBlogService> m_service;
    CacheService &m_cache;
    std::unique_ptr<BlogsNavigator> m_navigator;
};

/// The posts of the one tag whose list is open.
class BlogTagBloc final : public CoreBloc<BlogTagEvent, BlogTagState>
{
    Q_OBJECT

public:
    BlogTagBloc(std::unique_ptr<BlogsNavigator> navigator,
                std::unique_ptr<MagazineBlogService> service, QObject *parent = nullptr);
    ~BlogTagBloc() override;

private:
    [[nodiscard]] QCoro::Task<> fetch(QString tagId, Emitter emit);

    std::unique_ptr<BlogsNavigator> m_navigator;
    std::unique_ptr<MagazineBlogService> m_service;
};

} // namespace tovra::magazine
