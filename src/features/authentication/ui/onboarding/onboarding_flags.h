#pragma once

namespace tovra::account {
struct UserBackend;
}

namespace tovra::authentication {

/// The four steps of the checklist, in their order on the page.
enum class OnboardingStep { emailVerify, takeDocument, detectFace, answerQuestion };

/// What the checklist knows of the identity record; all false until the first record arrives.
struct OnboardingFlags
{
    bool isEmailVerified = false;
    bool isDocumentTaken = false;
    bool isFaceDetected = false;
    bool isQuestionDone = false;
    bool isEkycFailed = false;

    [[nodiscard]] static OnboardingFlags fromRecord(const account::UserBackend &record);

    [[nodiscard]] bool isDone(OnboardingStep step) const;
    /// Whether the row shows its arrow and opens its step on a tap.
    [[nodiscard]] bool canOpen(OnboardingStep step) const;
    /// The step the "complete now" button opens; none when the verification failed (it is
    /// submitted again instead).
    [[nodiscard]] bool nextStep(OnboardingStep &step) const;

    bool operator==(const OnboardingFlags &) const = default;
};

} // namespace tovra::authentication
