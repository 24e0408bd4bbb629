#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <functional>

namespace tovra::feedback_center {

/// "Gửi góp ý thành công", with the way to the history and the way home.
class FeedbackSuccessDialog final : public DialogCard
{
    Q_OBJECT

public:
    FeedbackSuccessDialog(std::function<void()> toHistory, std::function<void()> toHome,
                          QWidget *parent = nullptr);
};

} // namespace tovra::feedback_center
