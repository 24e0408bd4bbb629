#pragma once

class QBoxLayout;
class QWidget;

namespace tovra::market {

/// Adds "Tất cả" and its arrow to a header line.
void addMarketSeeAll(QBoxLayout &line, QWidget *parent);

} // namespace tovra::market
