/*
 * Holds the rules and the flow of the create-room form. Events either produce a changed copy of
 * the state or start a coroutine, for picking a picture or for submitting. "Next" walks through
 * the steps in enum order and on the photo step turns into the submission, which uploads the
 * pictures, creates the room, announces it and returns to the root page. The validity rules live
 * on the state, so the screen can ask them without the bloc.
 */
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/domain/cm_room_tracking.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QRegularExpression>

#include <stdexcept>

namespace tovra::community {

namespace {

constexpr int kRoomMaxTopics = 3;

// Both bounds are inclusive and outer spaces do not count: " ab " has length 2 and fails a minimum
// of 3.
bool roomLengthBetween(const QString &text, int low, int high)
{
    const qsizetype length = text.trimmed().size();
    return length >= low && length <= high;
}

CmCreateRoomState createRoomWithStep(CmCreateRoomState state, CmCreateRoomStep step)
{
    state.step = step;
    return state;
}

} // namespace

// The names go to the tracking and also into the object name of the screen's step page, so a
// rename changes both.
QString cmCreateRoomStepName(CmCreateRoomStep step)
{
    switch (step) {
    case CmCreateRoomStep::room:
        return QStringLiteral("room");
    case CmCreateRoomStep::topic:
        return QStringLiteral("topic");
    case CmCreateRoomStep::owner:
        return QStringLiteral("owner");
    case CmCreateRoomStep::photo:
        return QStringLiteral("photo");
    }
    return {};
}

bool CmCreateRoomState::validForTopicStep() const
{
    return roomLengthBetween(roomName, 3, 30) && roomLengthBetween(roomDescription, 3, 1000);
}

bool CmCreateRoomState::validForOwnerStep() const
{
    return !topics.isEmpty() && topics.size() <= kRoomMaxTopics;
}

// Experience is required: toInt() fails on an empty text, which leaves ok false. "0" passes.
bool CmCreateRoomState::validForPhotoStep() const
{
    bool ok = false;
    const int years = ownerExp.toInt(&ok);
    return ok && years >= 0;
}

bool CmCreateRoomState::validToSubmit() const
{
    // A banner is either a picked file or a default address. The earlier steps' rules are asked
    // again, so the form is complete as a whole.
    return !roomAvatarPath.isEmpty() &&
           (!roomBannerPath.isEmpty() || !roomBannerDefaultUrl.isEmpty()) && validForTopicStep() &&
           validForOwnerStep() && validForPhotoStep();
}

bool CmCreateRoomState::validForStep() const
{
    // The rules are named after the step they lead to, not the one they check: on the topic step
    // validForOwnerStep() decides, by the number of topics.
    switch (step) {
    case CmCreateRoomStep::room:
        return validForTopicStep();
    case CmCreateRoomStep::topic:
        return validForOwnerStep();
    case CmCreateRoomStep::owner:
        return validForPhotoStep();
    case CmCreateRoomStep::photo:
        return validToSubmit();
    }
    return false;
}

std::optional<QString> cmFilterExperience(const QString &text)
{
    // An empty string is an accepted edit and differs from nullopt, which refuses it; this lets
    // the user clear the field.
    if (text.isEmpty())
        return QString();
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    // toInt() also fails on digits too long for an int. The number is written back without leading
    // zeros: "007" becomes "7", while "100" is refused.
    bool ok = false;
    const int years = text.toInt(&ok);
    if (!ok || years > 99)
        return std::nullopt;
    return QString::number(years);
}

// One handler for the plain text fields: the member pointer says which field takes the event's
// text. The event type must have a `text` member.
template<class E> void CmCreateRoomBloc::onEdit(QString CmCreateRoomState::*field)
{
    onSync<E>([field](const E &event, const Emitter &emit) {
        CmCreateRoomState next = emit.state();
        next.*field = event.text;
        emit(std::move(next));
    });
}

CmCreateRoomBloc::CmCreateRoomBloc(Deps deps, QObject *parent)
    : CoreBloc(CmCreateRoomState{}, parent), m_deps(std::move(deps))
{
    onSync<CmMoveToNextStepEvent>([this](const CmMoveToNextStepEvent &, const Emitter &emit) {
        const CmCreateRoomStep step = emit.state().step;
        CmRoomTracking::trackActionTapContinueCreateRoom(cmCreateRoomStepName(step));
        if (step == CmCreateRoomStep::photo) {
            add(CmSubmitRoomEvent{});
            return;
        }
        // Relies on the enum's order: room (0) leads to topic (1). The photo step has returned
        // above, so the sum never passes the last value.
        emit(createRoomWithStep(emit.state(), CmCreateRoomStep(quint8(step) + 1)));
    });
    onSync<CmMoveToPrevStepEvent>([this](const CmMoveToPrevStepEvent &, const Emitter &emit) {
        const CmCreateRoomStep step = emit.state().step;
        // There is no step before the first, so back leaves the page; the entered values stay in
        // the state.
        if (step == CmCreateRoomStep::room) {
            m_deps.navigation.pop();
            return;
        }
        emit(createRoomWithStep(emit.state(), CmCreateRoomStep(quint8(step) - 1)));
    });
    onEdit<CmEditRoomNameEvent>(&CmCreateRoomState::roomName);
    onEdit<CmEditRoomDescriptionEvent>(&CmCreateRoomState::roomDescription);
    onEdit<CmEditOwnerEducationEvent>(&CmCreateRoomState::ownerEducation);
    onEdit<CmEditOwnerProfessionEvent>(&CmCreateRoomState::ownerProfession);
    onEdit<CmEditOwnerWorkingPlaceEvent>(&CmCreateRoomState::ownerWorkingPlace);
    onEdit<CmEditOwnerExpYearCountEvent>(&CmCreateRoomState::ownerExp);
    onEdit<CmEditOwnerDescriptionEvent>(&CmCreateRoomState::ownerDescription);
    onSync<CmToggleTopicEvent>([](const CmToggleTopicEvent &event, const Emitter &emit) {
        CmCreateRoomState next = emit.state();
        // Removal is tried first, so a chosen topic can be dropped even at the limit. A fourth
        // topic is ignored and no state is emitted.
        if (next.topics.contains(event.topic))
            next.topics.removeAll(event.topic);
        else if (next.topics.size() >= kRoomMaxTopics)
            return;
        else
            next.topics.append(event.topic);
        emit(std::move(next));
    });
    on<CmUploadRoomAvatarEvent>([this](CmUploadRoomAvatarEvent, Emitter emit) {
        return pickPicture(false, std::move(emit));
    });
    on<CmUploadRoomBannerEvent>([this](CmUploadRoomBannerEvent, Emitter emit) {
        return pickPicture(true, std::move(emit));
    });
    onSync<CmSelectDefaultRoomBannerEvent>(
        [](const CmSelectDefaultRoomBannerEvent &event, const Emitter &emit) {
            // Choosing a default banner drops the picked file; pickPicture() does the reverse, so
            // the two are never set together.
            CmCreateRoomState next = emit.state();
            next.roomBannerDefaultUrl = event.url;
            next.roomBannerPath.clear();
            emit(std::move(next));
        });
    on<CmSubmitRoomEvent>(
        [this](CmSubmitRoomEvent, Emitter emit) { return submit(std::move(emit)); });
}

CmCreateRoomBloc::~CmCreateRoomBloc()
{
    close();
}

void CmCreateRoomBloc::reset()
{
    // A default state also brings the step back to the first one; the dependencies stay as they
    // are.
    emitState(CmCreateRoomState{});
}

QCoro::Task<> CmCreateRoomBloc::pickPicture(bool banner, Emitter emit)
{
    NavigationServiceType &navigation = m_deps.navigation;
    // Dependencies are taken into the coroutine's frame up front, so nothing after a suspension
    // reads them through `this`.
    const auto pick = m_deps.pickImage;
    std::optional<MediaFile> file;
    std::exception_ptr error;
    // A catch block may not contain co_await, so the outcome is noted here and the dialog is shown
    // after the try.
    bool refused = false;
    try {
        auto task = pick();
        file = co_await std::move(task);
    } catch (const MediaPickerException &) {
        refused = true;
    } catch (...) {
        error = std::current_exception();
    }
    if (refused) {
        // The desktop has no settings page of its own to open; the answer changes nothing.
        auto asking = navigation.showConfirmDialog(
            i18n(QStringLiteral("cm_create_room_photo_access")), std::nullopt,
            i18n(QStringLiteral("cm_create_room_open_settings")),
            i18n(QStringLiteral("cm_create_room_cancel")));
        co_await std::move(asking);
        co_return;
    }
    if (error) {
        navigation.showExceptionDialog(error);
        co_return;
    }
    if (!file || emit.isDone())
        co_return;
    // Read after the wait, not before it, so edits made while the picker was open are kept.
    CmCreateRoomState next = emit.state();
    if (banner) {
        next.roomBannerPath = file->path;
        next.roomBannerDefaultUrl.clear();
    } else {
        next.roomAvatarPath = file->path;
    }
    emit(std::move(next));
}

QCoro::Task<> CmCreateRoomBloc::submit(Emitter emit)
{
    NavigationServiceType &navigation = m_deps.navigation;
    const std::shared_ptr<CmRoomRepository> repository = m_deps.repository;
    const std::shared_ptr<CmStorageService> storage = m_deps.storage;
    const auto showSuccess = m_deps.showSuccess;
    // A snapshot: later changes to the form do not reach the request being sent.
    const CmCreateRoomState form = emit.state();
    navigation.showLoading();
    std::exception_ptr error;
    CmRoomBasics room;
    try {
        // Thrown inside the try, so a missing account or profile takes the same way out as a
        // failed upload: loading is hidden and the error shown.
        if (!cmUser().userInfo() || !cmUser().profile())
            throw std::runtime_error("create room: no account record or community profile");
        const QString userId = cmUser().id();
        // Both uploads start at once and are joined before the room is created.
        auto avatarTask = storage->uploadRoomAvatar(form.roomAvatarPath, userId);
        std::optional<QCoro::Task<QString>> bannerTask;
        // A default banner already has its address, so there is a file to upload only without one.
        if (form.roomBannerDefaultUrl.isEmpty())
            bannerTask = storage->uploadRoomBanner(form.roomBannerPath, userId);
        const QString avatarUrl = co_await std::move(avatarTask);
        QString bannerUrl = form.roomBannerDefaultUrl;
        if (bannerTask) {
            QCoro::Task<QString> &pending = *bannerTask;
            bannerUrl = co_await std::move(pending);
        }
        CmCreateRoomData data{.name = form.roomName.trimmed(),
                              .introduction = form.roomDescription.trimmed(),
                              .topics = form.topics,
                              .academicDegree = form.ownerEducation.trimmed(),
                              .job = form.ownerProfession.trimmed(),
                              .workPlace = form.ownerWorkingPlace.trimmed(),
                              .experience = form.ownerExp + QStringLiteral(" năm"),
                              .aboutHost = form.ownerDescription.trimmed(),
                              .avatarUrl = avatarUrl,
                              .bannerUrl = bannerUrl};
        auto creating = repository->createRoom(std::move(data));
        room = co_await std::move(creating);
        // Runs only once the creation has succeeded, since a failure above jumps to the catch.
        cmUser().updateOwningRoomStatus(room.id);
    } catch (...) {
        error = std::current_exception();
    }
    // Reached on success and on failure alike, before any dialog or page appears.
    navigation.hideLoading();
    if (error) {
        // The form stays on the photo step: "next" repeats the whole submission.
        navigation.showExceptionDialog(error);
        co_return;
    }
    NotificationCenter::post(kCmDidCreateRoom, QVariant::fromValue(room));
    // The form page has to go before the success page comes; in the other order this would remove
    // the success page as well.
    navigation.popToRoot();
    if (showSuccess)
        showSuccess(room.id);
}

} // namespace tovra::community
