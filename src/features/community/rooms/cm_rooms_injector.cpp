/*
 * Puts factories for the room list and the create-room form into the community registry and
 * supplies what the form works with: navigation from the application's locator, repository and
 * storage from the community registry, a gallery picker and the page shown after a creation.
 * Registering builds no holder; the lambdas run when one is asked for. Resetting goes through the
 * installed providers instead of the registry, because they keep the form that is in use.
 */
#include "features/community/rooms/cm_rooms_injector.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_room_repository.h"
#include "features/community/data/cm_storage_service.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "features/community/rooms/ui/create_room/cm_create_room_screen.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra::community {

namespace {

std::shared_ptr<CmRoomRepository> injectedRoomRepository()
{
    return communityInjector().create<CmRoomRepository>();
}

QCoro::Task<std::optional<MediaFile>> pickRoomPicture()
{
    auto picking = MediaPicker::instance().pickImageFromGallery();
    std::optional<MediaFile> file = co_await std::move(picking);
    co_return file;
}

} // namespace

Container &CmRoomsInjector::container()
{
    return communityInjector();
}

QCoro::Task<> CmRoomsInjector::initDI()
{
    Container &c = container();
    c.registerFactory<CmRoomListBloc>(
        [] { return std::make_unique<CmRoomListBloc>(injectedRoomRepository()); });
    c.registerFactory<CmCreateRoomBloc>([] {
        // The success callback below captures this by reference, so the navigation service has to
        // outlive the form holder.
        NavigationServiceType &navigation = locator().get<NavigationServiceType>();
        return std::make_unique<CmCreateRoomBloc>(CmCreateRoomBloc::Deps{
            .navigation = navigation,
            .repository = injectedRoomRepository(),
            .storage = communityInjector().create<CmStorageService>(),
            .pickImage = &pickRoomPicture,
            .showSuccess = [&navigation](const QString &roomId) {
                // The submission calls this after it has popped to the root, so the success page
                // lies directly on the root page.
                launch(nullptr, navigation.pushPage(new CmCreateRoomSuccess(roomId)));
            }});
    });
    co_await c.allReady();
}

QCoro::Task<> CmRoomsInjector::resetDI()
{
    // The next account must not see the previous user's photos and values.
    if (CmRoomProviders *providers = installedCmRoomProviders())
        providers->resetCreateRoomForm();
    // Nothing is awaited here; this statement is what makes the function a coroutine and gives the
    // caller a task.
    co_return;
}

} // namespace tovra::community
