/*
 * Sets the contract between the course's screens and its storage. The parts and a chapter's
 * content are the same for every user, while the progress and the cancel reason belong to the
 * signed-in one.
 */
#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/magazine/domain/model/education_chapter.h"
#include "features/magazine/domain/model/education_section.h"
#include "features/magazine/domain/model/user_education_section.h"

#include <QCoroTask>
#include <QList>

namespace tovra::magazine {

/// The course and the signed-in user's progress, as the course's screens read and write them.
class MagazineEducationRepository
{
public:
    virtual ~MagazineEducationRepository() = default;
    [[nodiscard]] virtual QCoro::Task<QList<EducationSection>> getListEducationSections() = 0;
    [[nodiscard]] virtual rx::Stream<QList<UserEducationChapter>>
    getListUserEducationSectionStream() = 0;
    // A single reading of the records that the stream above keeps delivering.
    [[nodiscard]] virtual QCoro::Task<QList<UserEducationChapter>>
    getListUserEducationSection() = 0;
    [[nodiscard]] virtual QCoro::Task<EducationChapter> getEducationSectionDetail(QString id) = 0;
    [[nodiscard]] virtual QCoro::Task<UserEducationChapter> getUserEducationSection(QString id) = 0;
    // Page and done are written together, so a caller changing one has to pass the current value
    // of the other too.
    [[nodiscard]] virtual QCoro::Task<> setUserEducationSection(qint64 page, QString id,
                                                                bool done) = 0;
    [[nodiscard]] virtual QCoro::Task<QString> getCancelReason() = 0;
    [[nodiscard]] virtual QCoro::Task<> updateCancelReason(QString reason) = 0;
};

// Carries the kind in its return type, chosen by the pointer's type; a pointer to an
// implementation converts and picks it too.
PerRequest registryKind(const MagazineEducationRepository *);

} // namespace tovra::magazine
