#pragma once

namespace tovra {
class Container;
}

namespace tovra::community {

/// Rooms, their lists and the create-room form in the community registry.
void registerCommunityRooms(Container &container);

} // namespace tovra::community
