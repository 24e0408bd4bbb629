/*
 * Runs the face step of the identity check over scripted collaborators. A photo passed to
 * usePhoto() is uploaded, the stored path goes to the face check, and a passed check leads to
 * saving the record and then to the questionnaire or back to the hub. FaceFixture supplies these
 * steps as coroutines, with flags that make one of them fail and with lists and counters that show
 * which ones ran. The status and the local photo are static in the notifier, so the fixture resets
 * them before and after each run. Results may be read only after settle() has let the coroutines
 * finish.
 */
#include "features/ekyc/document_capture/ui/detect_face_notifier.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tovra::test {
namespace {

using ekyc::DetectFaceNotifier;
using ekyc::DetectFaceStatusType;

/// The face step over scripted collaborators; the run's status starts afresh.
struct FaceFixture
{
    // By default the user's record is empty, so no face photo is known yet.
    explicit FaceFixture(account::UserBackend record = {})
    {
        // Comes before the notifier is built, since a status left by an earlier test would
        // otherwise carry over into this one.
        DetectFaceNotifier::reset();
        DetectFaceNotifier::Deps deps;
        deps.currentRecord = record;
        // The callbacks capture this, so the fixture must not be copied or moved while the
        // notifier can still call them.
        deps.uploadImage = [this](ekyc::EkycUploadImageDto dto) { return upload(dto); };
        deps.detectFace = [this](QString address) { return check(address); };
        deps.updateUserBackend = [this](account::UserBackend r) { return save(r); };
        deps.toAnswersQuestion = [this] { ++questionnaire; };
        deps.backToOnboarding = [this] { ++onboarding; };
        deps.showMessage = [this](QString message, QString, std::function<void()> action) {
            messages.append(message);
            // Kept so that a test can call it later, as the user would by pressing the message's
            // button.
            retry = std::move(action);
        };
        // Counts when the overlay is shown; calls that hide it add nothing.
        deps.setLoading = [this](bool shown) { loadingShown += shown ? 1 : 0; };
        deps.showError = [this](std::exception_ptr) { ++errorsShown; };
        notifier = std::make_unique<DetectFaceNotifier>(std::move(deps));
    }
    ~FaceFixture() { DetectFaceNotifier::reset(); }

    // Throwing inside a coroutine puts the exception into the task, so the notifier meets it where
    // it awaits the result, as with a real failed upload.
    QCoro::Task<QString> upload(ekyc::EkycUploadImageDto dto)
    {
        EXPECT_EQ(dto.type, ekyc::EkycUploadType::face);
        if (uploadFails)
            throw std::runtime_error("storage unreachable");
        const QString path = stored; // co_return of a member would move it
        co_return path;
    }
    QCoro::Task<> check(QString address)
    {
        // Noted before the possible failure, so a rejected photo counts as checked, while one that
        // never got a path does not.
        checked.append(address);
        if (rejects)
            throw std::runtime_error("no face");
        // Makes this function a coroutine. Without it the exception above would leave the call
        // itself instead of arriving through the task.
        co_return;
    }
    QCoro::Task<> save(account::UserBackend record)
    {
        // Failed attempts are recorded too, which is why a failed save followed by a good retry
        // leaves two entries.
        saved.push_back(record);
        if (saveFails)
            throw std::runtime_error("backend down");
        co_return;
    }
    static void settle() { test::drainEvents(); }

    std::unique_ptr<DetectFaceNotifier> notifier;
    // The path a successful upload answers with; empty plays an upload that yields no place for
    // the photo.
    QString stored = QStringLiteral("users/u1/ekyc/face_1.jpg");
    bool rejects = false;
    bool uploadFails = false;
    bool saveFails = false;
    QStringList checked;
    QStringList messages;
    std::vector<account::UserBackend> saved;
    std::function<void()> retry;
    int questionnaire = 0;
    int onboarding = 0;
    int loadingShown = 0;
    int errorsShown = 0;
};

TEST(DetectFaceNotifier, APassedCheckStoresThePhotoAndGoesToTheQuestionnaire)
{
    FaceFixture f;
    // Without a photo there is nothing to continue with.
    EXPECT_FALSE(f.notifier->isEnableNextButton());
    f.notifier->usePhoto(QStringLiteral("/tmp/face.png"));
    f.settle();
    // The check gets the stored path, not the local file name; the local one is kept for
    // localFacePhoto().
    EXPECT_EQ(f.checked, QStringList{f.stored});
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(f.saved.size(), 1U);
    EXPECT_EQ(f.saved[0].facePhoto, f.stored);
    EXPECT_EQ(DetectFaceNotifier::statusType(), DetectFaceStatusType::success);
    EXPECT_EQ(DetectFaceNotifier::localFacePhoto(), QStringLiteral("/tmp/face.png"));
    EXPECT_EQ(f.questionnaire, 1);
}

TEST(DetectFaceNotifier, AnEmptyStoredPathOrARejectedPhotoFails)
{
    // Two causes lead to the same failed status. With an empty path the run stops before the
    // check, and with a rejected photo it stops at the check; neither saves anything.
    for (const bool emptyPath : {true, false}) {
        FaceFixture f;
        if (emptyPath)
            f.stored.clear();
        else
            f.rejects = true;
        f.notifier->usePhoto(QStringLiteral("/tmp/face.png"));
        f.settle();
        EXPECT_EQ(DetectFaceNotifier::statusType(), DetectFaceStatusType::failed) << emptyPath;
        EXPECT_TRUE(f.saved.empty());
        EXPECT_EQ(f.checked.isEmpty(), emptyPath) << "an unstored photo is not checked";
        // Continue is enabled and offers the camera again instead of moving on.
        EXPECT_TRUE(f.notifier->isEnableNextButton());
        f.notifier->onNext();
        // The message belongs to onNext(), which in the failed state shows it in place of the
        // questionnaire.
        EXPECT_EQ(f.messages.size(), 1);
        EXPECT_EQ(f.questionnaire, 0);
    }
}

TEST(DetectFaceNotifier, APhotoThatCouldNotBeUploadedSaysWhyInsteadOfCallingTheFaceInvalid)
{
    FaceFixture f;
    f.uploadFails = true;
    f.notifier->usePhoto(QStringLiteral("/tmp/face.png"));
    f.settle();
    EXPECT_EQ(f.errorsShown, 1);
    // A failed upload says nothing about the face, so the status returns to stand-by and the error
    // goes to showError instead.
    EXPECT_EQ(DetectFaceNotifier::statusType(), DetectFaceStatusType::standBy);
    EXPECT_TRUE(f.checked.isEmpty());
    EXPECT_TRUE(f.saved.empty());
    EXPECT_EQ(f.questionnaire, 0);
}

TEST(DetectFaceNotifier, AKnownPhotoIsNotWrittenAndAVerifiedUserReturnsToTheHub)
{
    // This record already has a face photo and its check is pending, so a new photo is accepted
    // without writing the record again, and the flow returns to onboarding.
    account::UserBackend record;
    record.facePhoto = QStringLiteral("gs://b/user/u1/face.jpg");
    record.ekycStatus = account::EkycStatus::pending;
    FaceFixture f(record);
    // The scheme and bucket are cut off, leaving the part from "/user" on.
    EXPECT_EQ(f.notifier->storagePath(), QStringLiteral("/user/u1/face.jpg"));
    f.notifier->usePhoto(QStringLiteral("/tmp/face.png"));
    f.settle();
    EXPECT_TRUE(f.saved.empty());
    EXPECT_EQ(f.onboarding, 1);
    EXPECT_EQ(f.questionnaire, 0);
}

TEST(DetectFaceNotifier, AFailedStoreGoesBackToStandByAndItsRetryShowsTheOverlay)
{
    FaceFixture f;
    f.saveFails = true;
    f.notifier->usePhoto(QStringLiteral("/tmp/face.png"));
    f.settle();
    EXPECT_EQ(DetectFaceNotifier::statusType(), DetectFaceStatusType::standBy);
    ASSERT_TRUE(f.retry);
    // The first run finishes without the overlay; the retry below is what shows it.
    EXPECT_EQ(f.loadingShown, 0);
    f.saveFails = false;
    f.retry();
    f.settle();
    EXPECT_EQ(f.loadingShown, 1);
    EXPECT_EQ(DetectFaceNotifier::statusType(), DetectFaceStatusType::success);
    // One entry from the save that failed and one from the retry.
    EXPECT_EQ(f.saved.size(), 2U);
}

TEST(EkycStoragePath, TakesThePartFromTheFirstUserMarkerToTheNext)
{
    EXPECT_EQ(ekyc::ekycStoragePath(QString()), QString());
    // The marker includes its leading slash, so a path that merely begins with "users/" has none
    // and gives an empty result.
    EXPECT_EQ(ekyc::ekycStoragePath(QStringLiteral("users/u1/x.jpg")), QString());
    EXPECT_EQ(ekyc::ekycStoragePath(QStringLiteral("https://h/o/user/u1/a.jpg")),
              QStringLiteral("/user/u1/a.jpg"));
    // The first marker starts at index 1 and the second at index 8, and the text between them is
    // "/user/a".
    EXPECT_EQ(ekyc::ekycStoragePath(QStringLiteral("x/user/a/user/b")), QStringLiteral("/user/a"));
}

} // namespace
} // namespace tovra::test
