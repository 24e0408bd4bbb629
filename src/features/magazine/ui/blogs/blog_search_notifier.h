#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/magazine/domain/model/blog.h"

#include <QList>

#include <memory>

namespace tovra::magazine {

class MagazineBlogService;

/// One search of the blog: the ids the service finds, then each post in turn.
class BlogSearchNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    explicit BlogSearchNotifier(std::unique_ptr<MagazineBlogService> service,
                                QObject *parent = nullptr);
    ~BlogSearchNotifier() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] const QList<Blog> &results() const { return m_results; }
    [[nodiscard]] const QString &text() const { return m_text; }
    /// The search field's text; searching takes it as it is.
    void setText(const QString &text) { m_text = text; }

    /// Does nothing while a search runs. A failure ends the search quietly with the posts
    /// found so far.
    void search();

private:
    [[nodiscard]] QCoro::Task<> run();

    std::unique_ptr<MagazineBlogService> m_service;
    QString m_text;
    QList<Blog> m_results;
    bool m_loading = false;
};

} // namespace tovra::magazine
