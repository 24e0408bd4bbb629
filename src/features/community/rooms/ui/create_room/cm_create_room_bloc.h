#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "platform/device/media_picker.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomRepository;
class CmStorageService;

enum class CmCreateRoomStep : quint8 { room, topic, owner, photo };
/// The step's name, also the analytics "step".
[[nodiscard]] QString cmCreateRoomStepName(CmCreateRoomStep step);

struct CmCreateRoomState
{
    CmCreateRoomStep step = CmCreateRoomStep::room;
    QString roomName;
    QString roomDescription;
    /// In the order of choice; three at most.
    QStringList topics;
    QString ownerEducation;
    QString ownerProfession;
    QString ownerWorkingPlace;
    /// Empty or the digits of a whole number from 0 to 99.
    QString ownerExp;
    QString ownerDescription;
    QString roomAvatarPath;
    /// Never set together with `roomBannerDefaultUrl`.
    QString roomBannerPath;
    QString roomBannerDefaultUrl;

    bool operator==(const CmCreateRoomState &) const = default;

    [[nodiscard]] bool validForTopicStep() const;
    [[nodiscard]] bool validForOwnerStep() const;
    [[nodiscard]] bool validForPhotoStep() const;
    [[nodiscard]] bool validToSubmit() const;
    /// The rule of the current step.
    [[nodiscard]] bool validForStep() const;
};

struct CmMoveToNextStepEvent
{};
struct CmMoveToPrevStepEvent
{};
struct CmEditRoomNameEvent
{
    QString text;
};
struct CmEditRoomDescriptionEvent
{
    QString text;
};
struct CmToggleTopicEvent
{
    QString topic;
};
struct CmEditOwnerEducationEvent
{
    QString text;
};
struct CmEditOwnerProfessionEvent
{
    QString text;
};
struct CmEditOwnerWorkingPlaceEvent
{
    QString text;
};
struct CmEditOwnerExpYearCountEvent
{
    QString text;
};
struct CmEditOwnerDescriptionEvent
{
    QString text;
};
struct CmUploadRoomAvatarEvent
{};
struct CmUploadRoomBannerEvent
{};
struct CmSelectDefaultRoomBannerEvent
{
    QString url;
};
/// Added only by the holder itself, on "next" from the photo step.
struct CmSubmitRoomEvent
{};
using CmCreateRoomEvent =
    std::variant<CmMoveToNextStepEvent, CmMoveToPrevStepEvent, CmEditRoomNameEvent,
                 CmEditRoomDescriptionEvent, CmToggleTopicEvent, CmEditOwnerEducationEvent,
                 CmEditOwnerProfessionEvent, CmEditOwnerWorkingPlaceEvent,
                 CmEditOwnerExpYearCountEvent, CmEditOwnerDescriptionEvent, CmUploadRoomAvatarEvent,
                 CmUploadRoomBannerEvent, CmSelectDefaultRoomBannerEvent, CmSubmitRoomEvent>;

/// The four-step create-room form, one for the application: it keeps its step and values when
/// the page closes and after a creation; a logout empties it.
class CmCreateRoomBloc final : public CoreBloc<CmCreateRoomEvent, CmCreateRoomState>
{
    Q_OBJECT

public:
    struct Deps
    {
        NavigationServiceType &navigation;
        std::shared_ptr<CmRoomRepository> repository;
        std::shared_ptr<CmStorageService> storage;
        /// The photo library; none when cancelled.
        std::function<QCoro::Task<std::optional<MediaFile>>()> pickImage;
        /// Shown after the creation, on the root page.
        std::function<void(const QString &roomId)> showSuccess;
    };

    explicit CmCreateRoomBloc(Deps deps, QObject *parent = nullptr);
    ~CmCreateRoomBloc() override;

    /// Back to the empty form on the room step (logout).
    void reset();

private:
    [[nodiscard]] QCoro::Task<> pickPicture(bool banner, Emitter emit);
    [[nodiscard]] QCoro::Task<> submit(Emitter emit);
    template<class E> void onEdit(QString CmCreateRoomState::*field);

    Deps m_deps;
};

PerRequest registryKind(const CmCreateRoomBloc *);

/// The experience field's filter: empty, or a whole number 0 to 99 in plain decimal form;
/// none refuses the edit.
[[nodiscard]] std::optional<QString> cmFilterExperience(const QString &text);

} // namespace tovra::community
