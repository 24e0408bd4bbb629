/*
 * Runs one blog search at a time and publishes its posts together at the end. search() sets the
 * loading flag that blocks a second run, and run() clears it.
 */
#include "features/magazine/ui/blogs/blog_search_notifier.h"

#include "core/launch.h"
#include "features/magazine/data/magazine_blog_service.h"

#include <QPointer>

namespace tovra::magazine {

BlogSearchNotifier::BlogSearchNotifier(std::unique_ptr<MagazineBlogService> service,
                                       QObject *parent)
    : CoreChangeNotifier(parent), m_service(std::move(service))
{}

BlogSearchNotifier::~BlogSearchNotifier() = default;

void BlogSearchNotifier::search()
{
    if (m_loading)
        return;
    m_loading = true;
    notifyListeners();
    m_results = {};
    runFuture(run());
}

QCoro::Task<> BlogSearchNotifier::run()
{
    // The notifier may be destroyed during a wait; this pointer then turns null.
    const QPointer<BlogSearchNotifier> self(this);
    MagazineBlogService &service = *m_service;
    // Copied, so typing during the search doesn't change it.
    QString text = m_text;
    QList<Blog> found;
    try {
        const QStringList ids = co_await service.searchBlogs(std::move(text));
        for (const QString &id : ids) {
            // The service belongs to the notifier, so it must not be called once that is gone.
            if (!self)
                co_return;
            QString asked = id;
            const std::optional<Blog> post = co_await service.getBlogById(std::move(asked));
            // An id without a post is skipped: a, b, c with no b gives a and c.
            if (post)
                found.append(*post);
        }
    } catch (const std::exception &) {
        // Quietly: the posts found so far stay.
    }
    if (!self)
        co_return;
    m_results = found;
    m_loading = false;
    notifyListeners();
}

} // namespace tovra::magazine
