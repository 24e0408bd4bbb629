/*
 * Condenses an identity record into booleans and answers from them alone which checklist steps are
 * finished, which can be opened and which comes next. fromRecord() reads the record once; the
 * queries afterwards use the stored flags and change none of them. A later change of the record
 * therefore shows up after a new fromRecord() call.
 */
#include "features/authentication/ui/onboarding/onboarding_flags.h"

#include "features/account/data/user_backend.h"

namespace tovra::authentication {

OnboardingFlags OnboardingFlags::fromRecord(const account::UserBackend &record)
{
    // A failed status counts as answered too: ekycStatus failed sets isQuestionDone and
    // isEkycFailed together.
    return OnboardingFlags{
        .isEmailVerified = record.emailVerified,
        .isDocumentTaken =
            !record.no.isEmpty() && !record.frontImage.isEmpty() && !record.backImage.isEmpty(),
        .isFaceDetected = !record.facePhoto.isEmpty(),
        .isQuestionDone = record.ekycStatus != account::EkycStatus::incomplete,
        .isEkycFailed = record.ekycStatus == account::EkycStatus::failed,
    };
}

bool OnboardingFlags::isDone(OnboardingStep step) const
{
    switch (step) {
    case OnboardingStep::emailVerify:
        return isEmailVerified;
    case OnboardingStep::takeDocument:
        return isDocumentTaken;
    case OnboardingStep::detectFace:
        return isFaceDetected;
    case OnboardingStep::answerQuestion:
        return isQuestionDone;
    }
    return false;
}

bool OnboardingFlags::canOpen(OnboardingStep step) const
{
    switch (step) {
    case OnboardingStep::emailVerify:
        return !isEmailVerified;
    case OnboardingStep::takeDocument:
        return true;
    case OnboardingStep::detectFace:
        return isDocumentTaken && isEmailVerified;
    case OnboardingStep::answerQuestion:
        return isEmailVerified && isDocumentTaken && isFaceDetected;
    }
    return false;
}

// The questionnaire's own flag is not consulted: a pending verification opens it again.
bool OnboardingFlags::nextStep(OnboardingStep &step) const
{
    // Returns before step is written, so the caller must test the result before using it.
    if (isEkycFailed)
        return false;
    // The e-mail outranks the document: with a document taken but no verified e-mail the third
    // branch picks emailVerify.
    if (isEmailVerified && isDocumentTaken && isFaceDetected)
        step = OnboardingStep::answerQuestion;
    else if (isDocumentTaken && isEmailVerified)
        step = OnboardingStep::detectFace;
    else if (!isEmailVerified)
        step = OnboardingStep::emailVerify;
    else
        step = OnboardingStep::takeDocument;
    return true;
}

} // namespace tovra::authentication
