#pragma once

#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::daily_challenge {

/// After the time ran out: the failure dialog's actions with its own texts.
class QuestionTimeOffDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    explicit QuestionTimeOffDialog(NavigationServiceType &navigation, QWidget *parent = nullptr);
};

} // namespace tovra::daily_challenge
