#pragma once

#include "features/daily_challenge/domain/model/daily_challenge_public_time.h"
#include "features/daily_challenge/ui/dialogs/question_dialog_frame.h"

#include <optional>

namespace tovra::daily_challenge {

/// The notice shown outside the public window: come back on the window's start date, or
/// tomorrow when no window is known.
class DailyChallengePublicDialog final : public QuestionDialogFrame
{
    Q_OBJECT

public:
    explicit DailyChallengePublicDialog(const std::optional<DailyChallengePublic> &window,
                                        QWidget *parent = nullptr);

    /// "dd/MM/yyyy" of the window's start, or of the device time 24 hours on.
    [[nodiscard]] static QString returnDate(const std::optional<DailyChallengePublic> &window);
};

} // namespace tovra::daily_challenge
