#pragma once

#include <functional>

class QWidget;

namespace tovra::premium {

/// The confirmation of the VIP subscription: "Đồng ý" closes it and runs `onConfirm`,
/// "Suy nghĩ lại" only closes it.
[[nodiscard]] QWidget *makeConfirmUpgradeDialog(std::function<void()> onConfirm);

} // namespace tovra::premium
