#pragma once

#include <memory>

namespace tovra::community {

class CmProfileBloc;
class CmProfilePostsBloc;
class CmUserFollowCubit;

/// The profiles' application-wide state holders, each created from the community registry at
/// its first read and kept until the application ends (logout included).
class CmProfileProviders
{
public:
    CmProfileProviders();
    ~CmProfileProviders();
    CmProfileProviders(const CmProfileProviders &) = delete;
    CmProfileProviders &operator=(const CmProfileProviders &) = delete;

    [[nodiscard]] CmProfileBloc &profileBloc();
    [[nodiscard]] CmProfilePostsBloc &profilePostsBloc();
    [[nodiscard]] CmUserFollowCubit &followCubit();

private:
    std::unique_ptr<CmProfileBloc> m_profile;
    std::unique_ptr<CmProfilePostsBloc> m_profilePosts;
    std::unique_ptr<CmUserFollowCubit> m_follow;
};

} // namespace tovra::community
