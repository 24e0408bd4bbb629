#pragma once

#include <QWidget>

#include <functional>

namespace tovra::screens {

/// The page's placeholder while the home loads: header, total assets, then on a panel the
/// shortcuts, a section title and the volatile stocks.
class HomeSkeleton final : public QWidget
{
    Q_OBJECT

public:
    /// `totalAssetsSkeleton` gives the total-assets card's placeholder; a plain box without it.
    explicit HomeSkeleton(const std::function<QWidget *(QWidget *parent)> &totalAssetsSkeleton,
                          QWidget *parent = nullptr);
};

} // namespace tovra::screens
