/*
 * Passes the course's reads and writes on to the Firestore data source, adding no query, check or
 * cache of its own. The methods are plain functions, not coroutines: each hands back the very task
 * or stream the data source made, so results and errors arrive as the data source gives them.
 */
#include "features/magazine/data/magazine_education_repository_impl.h"

#include "features/magazine/data/magazine_firestore_datasource.h"

namespace tovra::magazine {

// What this interface calls sections are the data source's chapters: the parts of the course,
// ordered by "chapter_index".
QCoro::Task<QList<EducationSection>> MagazineEducationRepositoryImpl::getListEducationSections()
{
    return m_dataSource.getListEducationChapters();
}

// With nobody signed in the exception leaves this call itself, as no coroutine stands between to
// carry it in a task.
rx::Stream<QList<UserEducationChapter>>
MagazineEducationRepositoryImpl::getListUserEducationSectionStream()
{
    return m_dataSource.getListUserEducationSectionStream();
}

QCoro::Task<QList<UserEducationChapter>>
MagazineEducationRepositoryImpl::getListUserEducationSection()
{
    return m_dataSource.getListUserEducationSection();
}

QCoro::Task<EducationChapter> MagazineEducationRepositoryImpl::getEducationSectionDetail(QString id)
{
    return m_dataSource.getEducationSectionDetail(std::move(id));
}

QCoro::Task<UserEducationChapter>
MagazineEducationRepositoryImpl::getUserEducationSection(QString id)
{
    return m_dataSource.getUserEducationSection(std::move(id));
}

QCoro::Task<> MagazineEducationRepositoryImpl::setUserEducationSection(qint64 page, QString id,
                                                                       bool done)
{
    return m_dataSource.setUserEducationSection(page, std::move(id), done);
}

QCoro::Task<QString> MagazineEducationRepositoryImpl::getCancelReason()
{
    return m_dataSource.getEduCancelReason();
}

QCoro::Task<> MagazineEducationRepositoryImpl::updateCancelReason(QString reason)
{
    return m_dataSource.updateEduCancelReason(std::move(reason));
}

} // namespace tovra::magazine
