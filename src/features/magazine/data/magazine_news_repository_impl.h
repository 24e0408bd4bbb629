/*
 * Stands between the news interface and the data source: raw documents come in, articles go out,
 * and the database types stay on this side.
 */
#pragma once

#include "features/magazine/data/magazine_firestore_datasource.h"
#include "features/magazine/domain/magazine_news_repository.h"

namespace tovra::magazine {

/// Reads every document with `Article::fromMap`; one unreadable document fails the call.
class MagazineNewsRepositoryImpl final : public MagazineNewsRepository
{
public:
    explicit MagazineNewsRepositoryImpl(MagazineFirestoreDataSource &dataSource)
        : m_dataSource(dataSource)
    {}

    [[nodiscard]] QCoro::Task<QList<Article>>
    getFirstListArticleDocumentSnapshot(int limit) override;
    [[nodiscard]] QCoro::Task<QList<Article>>
    getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category, int limit) override;
    [[nodiscard]] QCoro::Task<QList<Article>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) override;
    // The one call that sorts and cuts the list itself; the other three keep the order and number
    // the query gave.
    [[nodiscard]] QCoro::Task<QList<Article>> getMultiArticleDocumentSnapshot(int limit) override;

private:
    // Not owned: the data source has to outlive this object.
    MagazineFirestoreDataSource &m_dataSource;
};

} // namespace tovra::magazine
