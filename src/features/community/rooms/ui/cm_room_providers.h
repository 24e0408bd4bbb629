#pragma once

#include <memory>

namespace tovra::community {

class CmRoomListBloc;
class CmCreateRoomBloc;
class CmRoomTopicFilterNotifier;

/// The rooms' application-wide state holders, each created from the community registry at its
/// first read and kept until the application ends (logout included).
class CmRoomProviders
{
public:
    CmRoomProviders();
    ~CmRoomProviders();
    CmRoomProviders(const CmRoomProviders &) = delete;
    CmRoomProviders &operator=(const CmRoomProviders &) = delete;

    [[nodiscard]] CmRoomListBloc &roomListBloc();
    /// The one create-room form of the run.
    [[nodiscard]] CmCreateRoomBloc &createRoomBloc();
    [[nodiscard]] CmRoomTopicFilterNotifier &roomTopicFilter();
    /// At logout: the create-room form starts empty again; the holder stays.
    void resetCreateRoomForm();

private:
    std::unique_ptr<CmRoomListBloc> m_roomList;
    std::unique_ptr<CmCreateRoomBloc> m_createRoom;
    std::unique_ptr<CmRoomTopicFilterNotifier> m_topicFilter;
};

/// The providers the application installed; the room screens read them.
void setCmRoomProviders(CmRoomProviders *providers);
[[nodiscard]] CmRoomProviders &cmRoomProviders();
/// None before the application installed them.
[[nodiscard]] CmRoomProviders *installedCmRoomProviders();

} // namespace tovra::community
