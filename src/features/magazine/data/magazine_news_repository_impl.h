#pragma once

#include "features/magazine/domain/magazine_news_repository.h"
#include "platform/firestore/document_types.h"

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::magazine {

/// The news queries over "contents", newest first. A failed query fails the call.
class MagazineFirestoreDataSource
{
public:
    virtual ~MagazineFirestoreDataSource() = default;
    [[nodiscard]] virtual QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleDocumentSnapshot(int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category, int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) = 0;
    /// One query per source but "all", one after another, merged newest first.
    [[nodiscard]] virtual QCoro::Task<QList<firestore::DocumentSnapshot>>
    getMultiArticleDocumentSnapshot(int limit) = 0;
};

class MagazineFirestoreDataSourceImpl final : public MagazineFirestoreDataSource
{
public:
    explicit MagazineFirestoreDataSourceImpl(firestore::DocumentClient &client) : m_client(client)
    {}

    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleDocumentSnapshot(int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category, int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getMultiArticleDocumentSnapshot(int limit) override;

private:
    firestore::DocumentClient &m_client;
};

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
    [[nodiscard]] QCoro::Task<QList<Article>> getMultiArticleDocumentSnapshot(int limit) override;

private:
    MagazineFirestoreDataSource &m_dataSource;
};

} // namespace tovra::magazine
