#pragma once

class QWidget;

namespace tovra::market {

struct StockDetalArgs;

/// The covered-warrant page of "/stockScreenV2" for arguments that carry warrant terms, built
/// over the market registry. Without a portfolio or watch lists wired in, the page shows an
/// empty wallet and no lists.
[[nodiscard]] QWidget *coveredWarrantPage(const StockDetalArgs &args);

} // namespace tovra::market
