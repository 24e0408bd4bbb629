#pragma once

#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

namespace tovra::daily_challenge {

/// What the three statistics mean; loads nothing.
class DailyChallengeDetailDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    explicit DailyChallengeDetailDialog(QWidget *parent = nullptr);
};

} // namespace tovra::daily_challenge
