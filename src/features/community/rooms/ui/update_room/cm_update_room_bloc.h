#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_room.h"
#include "platform/device/media_picker.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

class CmRoomBloc;
class CmRoomRepository;
class CmStorageService;

struct CmUpdateRoomState
{
    /// The room as it was when the page opened.
    CmRoom room;
    QString roomAvatarPath;
    QString roomBannerPath;
    QString roomDescription;
    QString ownerEducation;
    QString ownerProfession;
    QString ownerWorkingPlace;
    QString ownerExp;
    QString ownerDescription;

    bool operator==(const CmUpdateRoomState &) const = default;

    [[nodiscard]] static CmUpdateRoomState of(const CmRoom &room);
    /// Something changed, the introduction has three characters and the experience is given.
    [[nodiscard]] bool canUpdate() const;
};

namespace update_room {

struct CmUploadRoomAvatarEvent
{};
struct CmUploadRoomBannerEvent
{};
struct CmEditRoomDescriptionEvent
{
    QString text;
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
struct CmSubmitRoomUpdateEvent
{};
using CmUpdateRoomEvent =
    std::variant<CmUploadRoomAvatarEvent, CmUploadRoomBannerEvent, CmEditRoomDescriptionEvent,
                 CmEditOwnerEducationEvent, CmEditOwnerProfessionEvent,
                 CmEditOwnerWorkingPlaceEvent, CmEditOwnerExpYearCountEvent,
                 CmEditOwnerDescriptionEvent, CmSubmitRoomUpdateEvent>;

} // namespace update_room

/// The owner's edit of one room, for one opening of the page. A save uploads only the changed
/// pictures and hands the new values to the room's holder.
class CmUpdateRoomBloc final : public CoreBloc<update_room::CmUpdateRoomEvent, CmUpdateRoomState>
{
    Q_OBJECT

public:
    struct Deps
    {
        NavigationServiceType &navigation;
        CmRoomBloc &roomBloc;
        std::shared_ptr<CmRoomRepository> repository;
        std::shared_ptr<CmStorageService> storage;
        std::function<QCoro::Task<std::optional<MediaFile>>()> pickImage;
    };

    CmUpdateRoomBloc(CmRoom room, Deps deps, QObject *parent = nullptr);
    ~CmUpdateRoomBloc() override;

private:
    [[nodiscard]] QCoro::Task<> pickPicture(bool banner, Emitter emit);
    [[nodiscard]] QCoro::Task<> save(Emitter emit);
    template<class E> void onEdit(QString CmUpdateRoomState::*field);

    NavigationServiceType &m_navigation;
    QPointer<CmRoomBloc> m_roomBloc;
    std::shared_ptr<CmRoomRepository> m_repository;
    std::shared_ptr<CmStorageService> m_storage;
    std::function<QCoro::Task<std::optional<MediaFile>>()> m_pickImage;
};

} // namespace tovra::community
