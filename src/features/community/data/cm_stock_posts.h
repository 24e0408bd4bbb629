#pragma once

#include "features/community/data/cm_post.h"

#include <QCoroTask>
#include <QList>

namespace tovra::community {

/// The few posts that the community search finds for a stock, kept per symbol for the rest of
/// the run: one successful search per symbol.
class CmStockPosts
{
public:
    static constexpr int kSize = 5;

    [[nodiscard]] static QCoro::Task<QList<CmPost>> getCmPosts(QString symbol);
    /// Forgets every symbol (tests).
    static void clear();
};

} // namespace tovra::community
