#pragma once

#include <QString>

#include <functional>

namespace tovra::market {

/// The community post whose shared order the user copies: carried from the stock page through
/// order entry to the order's result, which reports the placed order as its copy.
struct CopiedPost
{
    QString postId;
    /// Counts the placed order as a copy of the post.
    std::function<void(const QString &orderId)> reportCopy;
};

} // namespace tovra::market
