#pragma once

class QWidget;

namespace tovra::market {

// The shimmering placeholders of the market's screens while they load.

/// Five index cards of three bars each.
[[nodiscard]] QWidget *makeLiveMarketIndexSkeleton(QWidget *parent);
/// Twelve pills of random widths (100 to 150 design units, new at every build).
[[nodiscard]] QWidget *makeMarketPlaceSectorSkeleton(QWidget *parent);
/// Four news rows of the market tab.
[[nodiscard]] QWidget *makeMarketPlaceNewsSkeleton(QWidget *parent);
/// Five card placeholders of the news screen, separated by dividers.
[[nodiscard]] QWidget *makeNewsLoadingList(QWidget *parent);

} // namespace tovra::market
