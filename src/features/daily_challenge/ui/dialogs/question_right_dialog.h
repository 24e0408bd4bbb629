#pragma once

#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::daily_challenge {

/// After a right answer: "Về Sảnh nhiệm vụ" returns to the challenge screen.
class QuestionRightDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    explicit QuestionRightDialog(NavigationServiceType &navigation, QWidget *parent = nullptr);
};

} // namespace tovra::daily_challenge
