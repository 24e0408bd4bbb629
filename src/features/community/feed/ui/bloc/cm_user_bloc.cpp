/*
 * Creates or updates the user's profile through the repository, behind a loading overlay, and
 * publishes the outcome as a state. On success the shared community user is set first, then the
 * overlay is hidden, and only then is the state emitted, so listeners already find the new
 * account. Failures hide the overlay and open a dialog.
 */
#include "features/community/feed/ui/bloc/cm_user_bloc.h"

#include "core/i18n.h"
#include "core/tracking_service.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>

namespace tovra::community {

CmUserBloc::CmUserBloc(NavigationServiceType &navigation, CmProfileRepository &repository,
                       QObject *parent)
    : CoreBloc(CmUserState{}, parent), m_navigation(navigation), m_repository(repository)
{
    on<CmCreateProfileEvent>([this](CmCreateProfileEvent event, Emitter emit) {
        return onCreate(event, std::move(emit));
    });
    on<CmUpdateUserProfileEvent>([this](CmUpdateUserProfileEvent event, Emitter emit) {
        return onUpdate(std::move(event), std::move(emit));
    });
}

// Equality of states ignores the profile, so the rising serial is what tells two updates in a row
// apart: serials 3 and 4 differ although kind and error match.
CmUserState CmUserBloc::next(CmUserStateKind kind, std::optional<CmProfile> profile, QString error)
{
    return {.kind = kind,
            .profile = std::move(profile),
            .error = std::move(error),
            .serial = ++m_serial};
}

QCoro::Task<> CmUserBloc::onCreate(CmCreateProfileEvent, Emitter emit)
{
    // The bloc may be destroyed during the await. The guarded pointer protects the emits, and the
    // local reference lets the overlay be hidden without reading a member.
    const QPointer<CmUserBloc> self(this);
    NavigationServiceType &navigation = m_navigation;
    emit(next(CmUserStateKind::loading));
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto task = m_repository.createProfileV2();
        const CmProfile profile = co_await std::move(task);
        cmUser().set(std::nullopt, profile.toAccount());
        navigation.hideLoading();
        if (self)
            emit(next(CmUserStateKind::loadSuccess, profile));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.hideLoading();
    // The retry may be pressed after the bloc is gone, hence the check; it queues a fresh event
    // instead of resuming this run.
    navigation.showExceptionDialog(failure, std::nullopt, i18n(QStringLiteral("Try again")),
                                   [self] {
                                       if (self)
                                           self->add(CmCreateProfileEvent{});
                                   });
    if (self)
        emit(next(CmUserStateKind::loadFailure, std::nullopt, exceptionText(failure)));
}

QCoro::Task<> CmUserBloc::onUpdate(CmUpdateUserProfileEvent event, Emitter emit)
{
    const QPointer<CmUserBloc> self(this);
    NavigationServiceType &navigation = m_navigation;
    navigation.showLoading();
    std::exception_ptr failure;
    try {
        auto task = m_repository.updateProfile(event.data);
        const CmProfile profile = co_await std::move(task);
        cmUser().set(std::nullopt, profile.toAccount());
        // The overlay goes before the listeners of the new state act.
        navigation.hideLoading();
        if (self)
            emit(next(CmUserStateKind::updateSuccess, profile));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    navigation.hideLoading();
    // No state is emitted here: an update never published a loading state, so the previous one
    // still holds.
    navigation.showExceptionDialog(failure);
}

} // namespace tovra::community
