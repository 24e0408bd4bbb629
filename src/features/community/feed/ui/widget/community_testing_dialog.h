#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>

namespace tovra::community {

/// Tells that a community feature is not ready yet; the cross and "Đồng ý" both run `onClose`.
class CommunityTestingDialog final : public DialogCard
{
    Q_OBJECT

public:
    explicit CommunityTestingDialog(std::function<void()> onClose, QWidget *parent = nullptr);
};

} // namespace tovra::community
