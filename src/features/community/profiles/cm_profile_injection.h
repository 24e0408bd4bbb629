#pragma once

namespace tovra {
class Container;
}

namespace tovra::community {

/// Profiles, follow, joining and the profile editor in the community registry.
void registerCommunityProfiles(Container &container);

} // namespace tovra::community
