#pragma once

#include <optional>

namespace tovra {

/// A feature's navigator: `start` opens its entry screen; implementations add `toX` operations
/// and hold the navigation service.
template<class Argument> class CoreNavigator
{
public:
    virtual ~CoreNavigator() = default;
    virtual void start(std::optional<Argument> argument = {}) = 0;
};

} // namespace tovra
