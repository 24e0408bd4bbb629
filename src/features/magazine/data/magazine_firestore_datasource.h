#pragma once

#include "core/rx/stream.h"
#include "features/magazine/domain/magazine_news_repository.h"
#include "features/magazine/domain/model/education_chapter.h"
#include "features/magazine/domain/model/education_section.h"
#include "features/magazine/domain/model/user_education_section.h"
#include "platform/firestore/document_types.h"

#include <functional>
#include <optional>

namespace tovra::firestore {
class DocumentClient;
}

namespace tovra::magazine {

/// The magazine's document-database queries: the news of "contents", newest first, and the
/// course with the signed-in user's progress. A failed read or write fails the call; without a
/// signed-in user every operation on the user's documents fails before any request.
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

    /// The parts by "chapter_index"; one unreadable part fails the list.
    [[nodiscard]] virtual QCoro::Task<QList<EducationSection>> getListEducationChapters() = 0;
    /// The user's whole progress now and after every change; an unreadable record is an error.
    [[nodiscard]] virtual rx::Stream<QList<UserEducationChapter>>
    getListUserEducationSectionStream() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<UserEducationChapter>>
    getListUserEducationSection() = 0;
    [[nodiscard]] virtual QCoro::Task<EducationChapter> getEducationSectionDetail(QString id) = 0;
    /// A chapter never opened reads as page 0, not done; nothing is written.
    [[nodiscard]] virtual QCoro::Task<UserEducationChapter> getUserEducationSection(QString id) = 0;
    /// Replaces the whole progress document.
    [[nodiscard]] virtual QCoro::Task<> setUserEducationSection(qint64 page, QString id,
                                                                bool done) = 0;
    /// The empty text when the user document or its field is absent.
    [[nodiscard]] virtual QCoro::Task<QString> getEduCancelReason() = 0;
    /// Changes only "edu_cancel_reason"; the user document is created when absent.
    [[nodiscard]] virtual QCoro::Task<> updateEduCancelReason(QString reason) = 0;
};

class MagazineFirestoreDataSourceImpl final : public MagazineFirestoreDataSource
{
public:
    /// `uuid` gives the signed-in user's id, none when signed out.
    explicit MagazineFirestoreDataSourceImpl(firestore::DocumentClient &client,
                                             std::function<std::optional<QString>()> uuid = {})
        : m_client(client), m_uuid(std::move(uuid))
    {}

    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleDocumentSnapshot(int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByCategoryDocumentSnapshot(NewsCategory category, int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getFirstListArticleByStockDocumentSnapshot(QString symbol, int limit) override;
    [[nodiscard]] QCoro::Task<QList<firestore::DocumentSnapshot>>
    getMultiArticleDocumentSnapshot(int limit) override;

    [[nodiscard]] QCoro::Task<QList<EducationSection>> getListEducationChapters() override;
    [[nodiscard]] rx::Stream<QList<UserEducationChapter>>
    getListUserEducationSectionStream() override;
    [[nodiscard]] QCoro::Task<QList<UserEducationChapter>> getListUserEducationSection() override;
    [[nodiscard]] QCoro::Task<EducationChapter> getEducationSectionDetail(QString id) override;
    [[nodiscard]] QCoro::Task<UserEducationChapter> getUserEducationSection(QString id) override;
    [[nodiscard]] QCoro::Task<> setUserEducationSection(qint64 page, QString id,
                                                        bool done) override;
    [[nodiscard]] QCoro::Task<QString> getEduCancelReason() override;
    [[nodiscard]] QCoro::Task<> updateEduCancelReason(QString reason) override;

private:
    /// Throws when nobody is signed in.
    [[nodiscard]] QString uuid() const;
    [[nodiscard]] QString userEducationSections() const;
    /// A document below a collection; throws for an id that is no safe path segment.
    [[nodiscard]] static QString documentIn(const QString &collection, const QString &id);

    firestore::DocumentClient &m_client;
    std::function<std::optional<QString>()> m_uuid;
};

} // namespace tovra::magazine
