#pragma once

#include <QtGlobal>

namespace tovra::screens {

/// The unreceived awards as the gift badge counts them, until the awards feature provides its
/// stream and answer.
struct HomeAwardsResponse
{
    qint64 total = 0;
    bool operator==(const HomeAwardsResponse &) const = default;
};

} // namespace tovra::screens
