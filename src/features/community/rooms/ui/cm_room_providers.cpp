/*
 * Keeps the rooms' state holders behind one installed, non-owning pointer. The application
 * installs its instance first; screens then reach the holders through it, and the destructor
 * withdraws the pointer.
 */
#include "features/community/rooms/ui/cm_room_providers.h"

#include "features/community/community_injector.h"
#include "features/community/rooms/ui/create_room/cm_create_room_bloc.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/community/rooms/ui/room/cm_room_topics.h"

namespace tovra::community {

namespace {

CmRoomProviders *s_installed = nullptr;

} // namespace

// Constructor and destructor are defined here because the header merely declares the held classes,
// and unique_ptr needs them complete.
CmRoomProviders::CmRoomProviders() = default;

CmRoomProviders::~CmRoomProviders()
{
    // Another instance may have been installed since; that one must stay.
    if (s_installed == this)
        s_installed = nullptr;
}

CmRoomListBloc &CmRoomProviders::roomListBloc()
{
    return cmLazyHolder(m_roomList);
}

CmCreateRoomBloc &CmRoomProviders::createRoomBloc()
{
    return cmLazyHolder(m_createRoom);
}

CmRoomTopicFilterNotifier &CmRoomProviders::roomTopicFilter()
{
    if (!m_topicFilter)
        m_topicFilter = std::make_unique<CmRoomTopicFilterNotifier>();
    return *m_topicFilter;
}

void CmRoomProviders::resetCreateRoomForm()
{
    // A form that was never opened has nothing to empty, and createRoomBloc() would build one just
    // for this.
    if (m_createRoom)
        m_createRoom->reset();
}

void setCmRoomProviders(CmRoomProviders *providers)
{
    s_installed = providers;
}

CmRoomProviders &cmRoomProviders()
{
    // The assertion is dropped in release builds, so code that can run before the installation
    // asks installedCmRoomProviders() instead.
    Q_ASSERT(s_installed);
    return *s_installed;
}

CmRoomProviders *installedCmRoomProviders()
{
    return s_installed;
}

} // namespace tovra::community
