#pragma once

#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

namespace tovra::daily_challenge {

/// Before the question: "Bắt đầu" closes and runs the start action; "Không" only closes.
class QuestionReadyDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    QuestionReadyDialog(std::function<void()> start, qint64 seconds, QWidget *parent = nullptr);
};

} // namespace tovra::daily_challenge
