#pragma once

#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

namespace tovra {
class NavigationServiceType;
}

namespace tovra::daily_challenge {

/// After a wrong answer: "Ôn kiến thức" closes with true; "Về Sảnh nhiệm vụ" returns to the
/// challenge screen.
class QuestionFailureDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    explicit QuestionFailureDialog(NavigationServiceType &navigation, QWidget *parent = nullptr);

    /// The frame of this dialog and of the time-off one, which differ only in their texts.
    [[nodiscard]] static Args argsFor(NavigationServiceType &navigation, QString title,
                                      QStringList lines);
};

} // namespace tovra::daily_challenge
