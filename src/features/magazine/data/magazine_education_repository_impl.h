/*
 * Puts the data source behind the course's domain interface, so that callers need not know the
 * database types; its one piece of state is a reference to that data source.
 */
#pragma once

#include "features/magazine/domain/magazine_education_repository.h"

namespace tovra::magazine {

// A forward declaration is enough while only a reference is held; the .cpp includes the full type
// to call it.
class MagazineFirestoreDataSource;

/// Forwards every operation to the data source unchanged.
class MagazineEducationRepositoryImpl final : public MagazineEducationRepository
{
public:
    explicit MagazineEducationRepositoryImpl(MagazineFirestoreDataSource &dataSource)
        : m_dataSource(dataSource)
    {}

    [[nodiscard]] QCoro::Task<QList<EducationSection>> getListEducationSections() override;
    [[nodiscard]] rx::Stream<QList<UserEducationChapter>>
    getListUserEducationSectionStream() override;
    [[nodiscard]] QCoro::Task<QList<UserEducationChapter>> getListUserEducationSection() override;
    [[nodiscard]] QCoro::Task<EducationChapter> getEducationSectionDetail(QString id) override;
    [[nodiscard]] QCoro::Task<UserEducationChapter> getUserEducationSection(QString id) override;
    [[nodiscard]] QCoro::Task<> setUserEducationSection(qint64 page, QString id,
                                                        bool done) override;
    [[nodiscard]] QCoro::Task<QString> getCancelReason() override;
    [[nodiscard]] QCoro::Task<> updateCancelReason(QString reason) override;

private:
    // Not owned: the data source has to outlive this object.
    MagazineFirestoreDataSource &m_dataSource;
};

} // namespace tovra::magazine
