#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra::market {

/// A bold section title of the stock page's tabs, with the information button beside it when
/// `onInfo` is given.
[[nodiscard]] QWidget *stockSectionTitle(const QString &text, std::function<void()> onInfo,
                                         QWidget *parent);

} // namespace tovra::market
