#pragma once

#include "core/registry/per_request.h"
#include "features/magazine/domain/model/blog.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

namespace tovra::magazine {

/// The hosted blog service's public REST API. A status other than 200 is no error (an empty
/// list, or none); a transport failure, a body that is not JSON, an answer without "results" or
/// an unreadable post fails the call. No time-out of its own, no retry.
class MagazineBlogService
{
public:
    virtual ~MagazineBlogService() = default;
    /// The newest published posts of a tag.
    [[nodiscard]] virtual QCoro::Task<QList<Blog>> getBlogs(QString tagId, int limit,
                                                            int offset) = 0;
    /// The blog home's four tags, in the service's order.
    [[nodiscard]] virtual QCoro::Task<QList<BlogTag>> getTags() = 0;
    [[nodiscard]] virtual QCoro::Task<QStringList> searchBlogs(QString text) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<Blog>> getBlogById(QString id) = 0;
};

PerRequest registryKind(const MagazineBlogService *);

/// Where the service answers and with which key; the key travels as "hapikey" and is never
/// logged (the debug log masks it).
struct MagazineBlogSettings
{
    /// The service's host followed by "/cms/v3/blogs/".
    QString blogsBase;
    /// The same host followed by "/cms/v3/site-search/search".
    QString siteSearch;
    QString apiKey;
    /// T1 (the strip of new posts) to T4.
    QStringList tagIds;
};

class MagazineBlogServiceImpl final : public MagazineBlogService
{
public:
    explicit MagazineBlogServiceImpl(MagazineBlogSettings settings)
        : m_settings(std::move(settings))
    {}

    [[nodiscard]] QCoro::Task<QList<Blog>> getBlogs(QString tagId, int limit, int offset) override;
    [[nodiscard]] QCoro::Task<QList<BlogTag>> getTags() override;
    [[nodiscard]] QCoro::Task<QStringList> searchBlogs(QString text) override;
    [[nodiscard]] QCoro::Task<std::optional<Blog>> getBlogById(QString id) override;

private:
    MagazineBlogSettings m_settings;
};

/// The settings of the build: the host, the key and the four tag ids.
[[nodiscard]] MagazineBlogSettings magazineBlogSettings();

} // namespace tovra::magazine
