#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra::market {

/// A title and, beside it, the information button or the question icon that calls `onHelp`.
[[nodiscard]] QWidget *analysisSectionHeader(const QString &title, bool questionIcon,
                                             std::function<void()> onHelp, QWidget *parent,
                                             bool large = false);

} // namespace tovra::market
