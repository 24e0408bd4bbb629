/*
 * Holds the form for editing a room and saves it. The state keeps the room as it was on opening
 * beside the edited values, so canUpdate() can compare the two. Edit events each replace one text
 * field, and picking a picture stores just its local path. Saving uploads the picked pictures,
 * sends the whole form to the repository, passes the same data to the room's bloc and closes the
 * page. Both coroutines work on local copies after they suspend, as the bloc may be gone by then.
 */
#include "features/community/rooms/ui/update_room/cm_update_room_bloc.h"

#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/rooms/ui/room/cm_room_bloc.h"
#include "widgets/navigation/navigation_service_type.h"

#include <stdexcept>

namespace tovra::community {

// Without an owner record the four fields taken from it stay empty. That includes the experience,
// so canUpdate() stays false until one is entered.
CmUpdateRoomState CmUpdateRoomState::of(const CmRoom &room)
{
    CmUpdateRoomState state{
        .room = room, .roomDescription = room.aboutRoom, .ownerDescription = room.aboutOwner};
    if (room.owner) {
        state.ownerEducation = room.owner->academicDegree;
        state.ownerProfession = room.owner->job;
        state.ownerWorkingPlace = room.owner->workPlace;
        state.ownerExp = room.owner->expYearCount();
    }
    return state;
}

bool CmUpdateRoomState::canUpdate() const
{
    // Without a host record the owner fields count as changed.
    const bool unchanged =
        roomAvatarPath.isEmpty() && roomBannerPath.isEmpty() && roomDescription == room.aboutRoom &&
        room.owner && ownerEducation == room.owner->academicDegree &&
        ownerProfession == room.owner->job && ownerWorkingPlace == room.owner->workPlace &&
        ownerExp == room.owner->expYearCount() && ownerDescription == room.aboutOwner;
    // The comparison is by value, not by whether an edit took place: changing "abc" to "abcd"
    // allows saving, and typing it back to "abc" forbids it again.
    return !unchanged && roomDescription.size() >= 3 && !ownerExp.isEmpty();
}

// One handler serves all text events; the member pointer says which field it writes. It copies the
// current state first, so the other edits are kept. E needs a `text` member.
template<class E> void CmUpdateRoomBloc::onEdit(QString CmUpdateRoomState::*field)
{
    onSync<E>([field](const E &event, const Emitter &emit) {
        CmUpdateRoomState next = emit.state();
        next.*field = event.text;
        emit(std::move(next));
    });
}

CmUpdateRoomBloc::CmUpdateRoomBloc(CmRoom room, Deps deps, QObject *parent)
    : CoreBloc(CmUpdateRoomState::of(room), parent)
    , m_navigation(deps.navigation)
    , m_roomBloc(&deps.roomBloc)
    , m_repository(std::move(deps.repository))
    , m_storage(std::move(deps.storage))
    , m_pickImage(std::move(deps.pickImage))
{
    on<update_room::CmUploadRoomAvatarEvent>(
        [this](update_room::CmUploadRoomAvatarEvent, Emitter emit) {
            return pickPicture(false, std::move(emit));
        });
    on<update_room::CmUploadRoomBannerEvent>(
        [this](update_room::CmUploadRoomBannerEvent, Emitter emit) {
            return pickPicture(true, std::move(emit));
        });
    onEdit<update_room::CmEditRoomDescriptionEvent>(&CmUpdateRoomState::roomDescription);
    onEdit<update_room::CmEditOwnerEducationEvent>(&CmUpdateRoomState::ownerEducation);
    onEdit<update_room::CmEditOwnerProfessionEvent>(&CmUpdateRoomState::ownerProfession);
    onEdit<update_room::CmEditOwnerWorkingPlaceEvent>(&CmUpdateRoomState::ownerWorkingPlace);
    onEdit<update_room::CmEditOwnerExpYearCountEvent>(&CmUpdateRoomState::ownerExp);
    onEdit<update_room::CmEditOwnerDescriptionEvent>(&CmUpdateRoomState::ownerDescription);
    on<update_room::CmSubmitRoomUpdateEvent>(
        [this](update_room::CmSubmitRoomUpdateEvent, Emitter emit) {
            return save(std::move(emit));
        });
}

CmUpdateRoomBloc::~CmUpdateRoomBloc()
{
    // Closes the bloc while its members still exist, before their destruction begins.
    close();
}

QCoro::Task<> CmUpdateRoomBloc::pickPicture(bool banner, Emitter emit)
{
    // Taken before the first suspension: nothing below the co_await touches `this`, and the copied
    // callable lives in the coroutine's frame.
    NavigationServiceType &navigation = m_navigation;
    const auto pick = m_pickImage;
    std::optional<MediaFile> file;
    std::exception_ptr error;
    try {
        auto task = pick();
        file = co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        navigation.showExceptionDialog(error);
        co_return;
    }
    // No file means that nothing was picked, so the former choice stays. A closed bloc must not
    // emit any more.
    if (!file || emit.isDone())
        co_return;
    // The state is read after the wait, not before it, so text typed or a picture chosen in the
    // meantime is not overwritten.
    CmUpdateRoomState next = emit.state();
    (banner ? next.roomBannerPath : next.roomAvatarPath) = file->path;
    emit(std::move(next));
}

QCoro::Task<> CmUpdateRoomBloc::save(Emitter emit)
{
    NavigationServiceType &navigation = m_navigation;
    // The shared pointers keep both services alive until the save ends, and the QPointer turns
    // null if the room's bloc is deleted first. `form` is a snapshot, so one save sends one
    // consistent set of values.
    const std::shared_ptr<CmRoomRepository> repository = m_repository;
    const std::shared_ptr<CmStorageService> storage = m_storage;
    const QPointer<CmRoomBloc> roomBloc = m_roomBloc;
    const CmUpdateRoomState form = emit.state();
    navigation.showLoading();
    std::exception_ptr error;
    try {
        // Thrown inside the try block so that this case also hides the loading indicator and shows
        // the error dialog.
        if (!cmUser().userInfo())
            throw std::runtime_error("update room: no account record");
        const QString userId = cmUser().id();
        // QCoro tasks start running when they are created, so with two new pictures both uploads
        // are under way before the first one is awaited.
        std::optional<QCoro::Task<QString>> avatarTask;
        std::optional<QCoro::Task<QString>> bannerTask;
        if (!form.roomAvatarPath.isEmpty())
            avatarTask = storage->uploadRoomAvatar(form.roomAvatarPath, userId);
        if (!form.roomBannerPath.isEmpty())
            bannerTask = storage->uploadRoomBanner(form.roomBannerPath, userId);
        // A picture that was not replaced keeps its present address, as the update sends both
        // addresses in any case.
        QString avatarUrl = form.room.avatarUrl;
        QString bannerUrl = form.room.bannerUrl;
        if (avatarTask) {
            QCoro::Task<QString> &pending = *avatarTask;
            avatarUrl = co_await std::move(pending);
        }
        if (bannerTask) {
            QCoro::Task<QString> &pending = *bannerTask;
            bannerUrl = co_await std::move(pending);
        }
        // Free texts lose their outer blanks here, not while typing. The experience gets its unit
        // appended: "5" is sent as "5 năm".
        CmUpdateRoomData data{.roomId = form.room.id,
                              .introduction = form.roomDescription.trimmed(),
                              .academicDegree = form.ownerEducation.trimmed(),
                              .job = form.ownerProfession.trimmed(),
                              .workPlace = form.ownerWorkingPlace.trimmed(),
                              .experience = form.ownerExp + QStringLiteral(" năm"),
                              .aboutHost = form.ownerDescription.trimmed(),
                              .avatarUrl = avatarUrl,
                              .bannerUrl = bannerUrl};
        // `data` stays in the frame until the update has finished and is moved from afterwards, so
        // a call that refers to it finds it intact. The room's bloc hears of the new values only
        // after the repository has succeeded.
        auto updating = repository->updateRoom(data);
        co_await std::move(updating);
        if (roomBloc)
            roomBloc->add(CmUpdateRoomDataEvent{std::move(data)});
    } catch (...) {
        error = std::current_exception();
    }
    // Reached on success and on failure, before the dialog or the pop. After an error the page
    // stays open with its edits, so the user can save again.
    navigation.hideLoading();
    if (error) {
        navigation.showExceptionDialog(error);
        co_return;
    }
    navigation.pop();
}

} // namespace tovra::community
