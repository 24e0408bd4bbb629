/*
 * Runs TakeDocumentCubit against scripted collaborators and checks the state it builds from a
 * stored record, card photos, edits and saves. CaptureFixture wires its dependencies to lambdas
 * that log into the fixture's own members, so a test sets the script, calls the cubit, then reads
 * both state() and those logs. A test pushes a record into the subject and calls getDataUser()
 * before anything else. Uploads and saves are coroutines nobody awaits here, so their results are
 * checked after settle(), while the guide's delay passes only when the fake clock is advanced.
 */
#include "core/rx/subject.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>

namespace tovra::test {
namespace {

using account::DocumentType;
using account::Location;
using account::UserBackend;
using ekyc::ExtractBackOutPut;
using ekyc::ExtractFrontOutPut;
using ekyc::TakeDocumentCubit;

/// The capture state over scripted collaborators.
struct CaptureFixture
{
    // The lambdas capture this, so the fixture must stay at one address for as long as the cubit
    // lives; the tests keep it as a local and neither copy nor move it. The body runs after all
    // members are initialized, including those declared below the cubit.
    CaptureFixture()
    {
        TakeDocumentCubit::Deps deps;
        deps.recordStream = [this] { return records.stream(); };
        // This lambda returns the member coroutine's task instead of using co_return itself. A
        // coroutine lambda reaches its captures through the closure object, which may be gone by
        // the time it resumes; a member coroutine keeps the fixture pointer in its own frame.
        deps.extractFront = [this]() -> QCoro::Task<ekyc::DocumentExtractFront> {
            return frontReading();
        };
        deps.extractBack = [this](DocumentType kind) -> QCoro::Task<ekyc::DocumentExtractBack> {
            askedKinds.push_back(kind);
            return backReading();
        };
        deps.uploadImage = [this](ekyc::EkycUploadImageDto dto) { return upload(dto); };
        deps.updateUserBackend = [this](UserBackend record) { return save(record); };
        // Stands for a user who picks no kind. With no captures, this lambda can be a coroutine
        // itself without depending on the closure's lifetime.
        deps.chooseKind = [](DocumentType) -> QCoro::Task<std::optional<DocumentType>> {
            co_return std::nullopt;
        };
        deps.openGuide = [this] { ++guides; };
        deps.toDetectFace = [this] { ++faceSteps; };
        // Reads the member at call time, so the age check counts from the fixture's fixed year and
        // gives the same result whatever the real date is.
        deps.currentYear = [this] { return year; };
        deps.showMessage = [this](QString message) { messages.append(message); };
        // Keeps the retry callback instead of running it, so a test can first change the script,
        // for example clear saveFails, and then call retry() itself.
        deps.showError = [this](std::exception_ptr, std::function<void()> again) {
            retry = std::move(again);
        };
        // The added suffix shows which path went to the upload: "/tmp/f.png" must arrive as
        // "/tmp/f.png.jpg", while the state keeps the path it was given.
        deps.compressImage = [](QString path) -> QString { return path + QStringLiteral(".jpg"); };
        cubit = std::make_unique<TakeDocumentCubit>(std::move(deps));
    }

    // The id "999" differs from the number the photos carry, so a test can tell which of the two
    // ended up in the state. Fields not named here keep their defaults.
    QCoro::Task<ekyc::DocumentExtractFront> frontReading()
    {
        co_return ekyc::DocumentExtractFront{.id = QStringLiteral("999"),
                                             .name = QStringLiteral("NGUYỄN VĂN AN"),
                                             .domicile = QStringLiteral("Hà Nội")};
    }
    QCoro::Task<ekyc::DocumentExtractBack> backReading()
    {
        co_return ekyc::DocumentExtractBack{.dateOfIssue = QDate(2021, 4, 20),
                                            .placeOfIssue = QStringLiteral("Cục Cảnh sát")};
    }
    // The request is logged before the throw, so a failed upload still counts in uploads. The
    // exception is stored in the task and reaches whoever awaits it. An empty storedPath scripts
    // the other failure, an upload that returns no path.
    QCoro::Task<QString> upload(ekyc::EkycUploadImageDto dto)
    {
        uploads.push_back(dto);
        if (uploadFails)
            throw std::runtime_error("storage down");
        const QString path = storedPath; // co_return of a member would move it
        co_return path;
    }
    // Logs before failing, as upload() does, so one failed save followed by one good retry leaves
    // two entries in saved.
    QCoro::Task<> save(UserBackend record)
    {
        saved.push_back(record);
        if (saveFails)
            throw std::runtime_error("backend down");
        co_return;
    }

    // A record complete enough for next() to save it, so a test can blank or change one field and
    // know that this field caused the result. It sets no documentType, which leaves the cubit to
    // choose the kind.
    static UserBackend record()
    {
        UserBackend r;
        r.no = QStringLiteral("001099000001");
        r.fullName = QStringLiteral("Trần Thị B");
        r.dateOfBirth = QDate(1990, 1, 2);
        r.gender = QStringLiteral("Nữ");
        r.dateOfIssue = QDate(2020, 5, 6);
        r.placeOfIssue = QStringLiteral("Hà Nội");
        r.phone = QStringLiteral("+84912345678");
        r.addressContact = QStringLiteral("1 Tràng Tiền");
        r.province = Location{1, QStringLiteral("Hà Nội"), {}};
        r.district = Location{2, QStringLiteral("Hoàn Kiếm"), {}};
        r.ward = Location{20, QStringLiteral("Hàng Bạc"), {}};
        return r;
    }

    // Runs the queued events so that started upload and save coroutines can finish; call it before
    // checking their outcome.
    static void settle() { test::drainEvents(); }

    // Members are destroyed in reverse order, so the cubit goes before the subject it listens to
    // and the clock. Keep both declared above it.
    FakeClock fakeClock;
    rx::BehaviorSubject<UserBackend> records;
    std::unique_ptr<TakeDocumentCubit> cubit;
    std::vector<DocumentType> askedKinds;
    std::vector<ekyc::EkycUploadImageDto> uploads;
    std::vector<UserBackend> saved;
    QStringList messages;
    std::function<void()> retry;
    QString storedPath = QStringLiteral("users/u1/ekyc/front_1.jpg");
    bool uploadFails = false;
    bool saveFails = false;
    int guides = 0;
    int faceSteps = 0;
    int year = 2026;
};

// The form is filled by the time getDataUser() returns, with no event draining, while the guide
// waits for the clock: 299 ms leaves the count at 0 and one more makes it 1.
TEST(TakeDocumentCubit, LoadsTheRecordAndOpensTheGuideAfter300Ms)
{
    CaptureFixture f;
    UserBackend r = CaptureFixture::record();
    f.records.add(r);
    f.cubit->getDataUser();
    const auto &s = f.cubit->state();
    EXPECT_EQ(s.documentType, DocumentType::cccd_chip);
    // The stored "+84912345678" loses its +84 prefix in the form. The kind above is the chip card
    // because the record names none.
    EXPECT_EQ(s.phoneNumber, QStringLiteral("912345678"));
    EXPECT_EQ(s.documentExtract->front->name, QStringLiteral("Trần Thị B"));
    EXPECT_EQ(s.contract, QStringLiteral("1 Tràng Tiền"));
    f.fakeClock.advance(std::chrono::milliseconds(299));
    EXPECT_EQ(f.guides, 0);
    f.fakeClock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(f.guides, 1);
}

// Records may say "male" or "female"; the form's boxes tick on "Nam" and "Nữ", so an untouched
// form would otherwise fail the gender check.
TEST(TakeDocumentCubit, AStoredGenderTicksItsBoxWhateverItsSpelling)
{
    const struct
    {
        const char *stored;
        const char *shown;
    } cases[] = {{"male", "Nam"}, {"FEMALE", "Nữ"}, {"nam", "Nam"}, {"Nữ", "Nữ"}, {"", ""}};
    for (const auto &c : cases) {
        CaptureFixture f;
        UserBackend r = CaptureFixture::record();
        // Decoded as UTF-8 because "Nữ" holds a letter outside Latin-1; QLatin1String would turn
        // its bytes into other characters and the case would fail.
        r.gender = QString::fromUtf8(c.stored);
        f.records.add(r);
        f.cubit->getDataUser();
        EXPECT_EQ(f.cubit->state().documentExtract->gender, QString::fromUtf8(c.shown)) << c.stored;
    }
}

TEST(TakeDocumentCubit, FrontPhotoDatesReadPerKind)
{
    struct Case
    {
        DocumentType kind;
        const char *birth;
        const char *expiry;
    };
    for (const Case &c : {Case{DocumentType::cccd, "15/08/1995", "15/08/2035"},
                          Case{DocumentType::cmnd_12, "15/08/1995", "15/08/2035"},
                          Case{DocumentType::cmnd, "15-08-1995", "15-08-2035"}}) {
        // A new fixture for each kind, so a date read for one card cannot satisfy the checks of
        // the next. Both cccd and cmnd_12 read 15/08/1995, while cmnd reads 15-08-1995, and all
        // give 15 August 1995.
        CaptureFixture f;
        UserBackend r = CaptureFixture::record();
        r.documentType = c.kind;
        f.records.add(r);
        f.cubit->getDataUser();
        f.cubit->takeFrontCameraCompleted(QStringLiteral("/tmp/front.png"),
                                          ExtractFrontOutPut{c.kind, QStringLiteral("001099012345"),
                                                             QLatin1String(c.birth),
                                                             QLatin1String(c.expiry)});
        const auto &front = *f.cubit->state().documentExtract->front;
        EXPECT_EQ(front.dateOfBirth, QDate(1995, 8, 15)) << c.birth;
        EXPECT_EQ(front.dateOfExpiry, QDate(2035, 8, 15)) << c.expiry;
        EXPECT_EQ(front.nationNumber, QStringLiteral("001099012345"));
        EXPECT_EQ(f.cubit->state().frontLocalPath, QStringLiteral("/tmp/front.png"));
    }
}

TEST(TakeDocumentCubit, PhotosWithoutReadingOrWithAnUnreadableDateRecordNothing)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    // Must be a copy, not a reference as in other tests: a reference would follow the cubit's
    // state and the later comparison would prove nothing.
    const auto before = f.cubit->state();
    EXPECT_FALSE(f.cubit->takeFrontCameraCompleted(QStringLiteral("/tmp/f.png"), std::nullopt));
    EXPECT_FALSE(f.cubit->takeBackCameraCompleted(QStringLiteral("/tmp/b.png"), std::nullopt));
    // cccd_chip reads slashes; a dash date does not parse.
    EXPECT_FALSE(f.cubit->takeFrontCameraCompleted(
        QStringLiteral("/tmp/f.png"),
        ExtractFrontOutPut{DocumentType::cccd_chip, QStringLiteral("001099012345"),
                           QStringLiteral("15-08-1995"), std::nullopt}));
    EXPECT_EQ(f.cubit->state(), before);
    EXPECT_TRUE(f.uploads.empty());
}

TEST(TakeDocumentCubit, BackIssueDateOnlyFromAChipCard)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    // An empty path makes the upload count as failed. Otherwise the scripted back reading, also
    // dated 20 April 2021, could satisfy the last check without the photo's own date being read.
    f.storedPath.clear(); // keep the server's reading out of this test
    f.cubit->takeBackCameraCompleted(QStringLiteral("/tmp/b.png"),
                                     ExtractBackOutPut{DocumentType::cccd, QStringLiteral("2021")});
    EXPECT_EQ(f.cubit->state().documentExtract->back->dateOfIssue, QDate(2020, 5, 6));
    f.cubit->takeBackCameraCompleted(
        QStringLiteral("/tmp/b.png"),
        ExtractBackOutPut{DocumentType::cccd_chip, QStringLiteral("20/04/2021")});
    EXPECT_EQ(f.cubit->state().documentExtract->back->dateOfIssue, QDate(2021, 4, 20));
}

// Follows one photo through all its steps: the local reading goes into the state, the compressed
// file is uploaded, the returned path is stored and the server's reading is merged over the form.
// The name changes to the server's, but the number stays the photo's.
TEST(TakeDocumentCubit, UploadStoresThePathThenMergesTheServerReading)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    f.cubit->takeFrontCameraCompleted(QStringLiteral("/tmp/f.png"),
                                      ExtractFrontOutPut{DocumentType::cccd_chip,
                                                         QStringLiteral("001099012345"),
                                                         QStringLiteral("15/08/1995"),
                                                         {}});
    f.settle();
    ASSERT_EQ(f.uploads.size(), 1U);
    EXPECT_EQ(f.uploads[0].path, QStringLiteral("/tmp/f.png.jpg"));
    EXPECT_EQ(f.uploads[0].type, ekyc::EkycUploadType::front);
    const auto &s = f.cubit->state();
    EXPECT_FALSE(s.isUploadFront);
    EXPECT_EQ(s.documentExtract->frontImage, f.storedPath);
    EXPECT_EQ(s.documentExtract->front->name, QStringLiteral("NGUYỄN VĂN AN"));
    EXPECT_EQ(s.documentExtract->front->domicile, QStringLiteral("Hà Nội"));
    // The absent key replaces too; the server's number is not used.
    EXPECT_EQ(s.documentExtract->front->permanentAddress, QString());
    EXPECT_EQ(s.documentExtract->front->nationNumber, QStringLiteral("001099012345"));

    // This photo carries no issue date, so the 20 April 2021 checked below can only come from the
    // server's reading, which is asked for with the card's kind.
    f.cubit->takeBackCameraCompleted(QStringLiteral("/tmp/b.png"),
                                     ExtractBackOutPut{DocumentType::cccd_chip, {}});
    f.settle();
    ASSERT_EQ(f.askedKinds.size(), 1U);
    EXPECT_EQ(f.askedKinds[0], DocumentType::cccd_chip);
    EXPECT_EQ(f.cubit->state().documentExtract->back->dateOfIssue, QDate(2021, 4, 20));
    EXPECT_EQ(f.cubit->state().documentExtract->back->placeOfIssue, QStringLiteral("Cục Cảnh sát"));
}

TEST(TakeDocumentCubit, AnEmptyStoredPathOrAFailedUploadIsAFailure)
{
    // The first pass returns an empty path without throwing and the second throws. Both must clear
    // the uploading flag, store no image path and keep the record's name.
    for (const bool throws : {false, true}) {
        CaptureFixture f;
        UserBackend r = CaptureFixture::record();
        f.records.add(r);
        f.cubit->getDataUser();
        f.storedPath.clear();
        f.uploadFails = throws;
        f.cubit->takeFrontCameraCompleted(
            QStringLiteral("/tmp/f.png"),
            ExtractFrontOutPut{DocumentType::cccd_chip, QStringLiteral("001099012345"), {}, {}});
        f.settle();
        const auto &s = f.cubit->state();
        EXPECT_FALSE(s.isUploadFront) << throws;
        EXPECT_EQ(s.documentExtract->frontImage, QString()) << throws;
        EXPECT_EQ(s.documentExtract->front->name, QStringLiteral("Trần Thị B"))
            << "no server reading after a failed upload";
    }
}

TEST(TakeDocumentCubit, ANewProvinceClearsTheDistrictAndWard)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    f.cubit->updateProvince(Location{79, QStringLiteral("Hồ Chí Minh"), {}});
    EXPECT_FALSE(f.cubit->state().district.has_value());
    EXPECT_FALSE(f.cubit->state().ward.has_value());
    // The record was otherwise complete, so the cleared district and ward are what make the form
    // invalid.
    EXPECT_TRUE(f.cubit->isErrorAll());
    f.cubit->updateDistrict(Location{760, QStringLiteral("Quận 1"), {}});
    f.cubit->updateWard(Location{7600, QStringLiteral("Bến Nghé"), {}});
    // Moving from district 760 to 769 drops ward 7600, the same rule one level down.
    f.cubit->updateDistrict(Location{769, QStringLiteral("Thủ Đức"), {}});
    EXPECT_FALSE(f.cubit->state().ward.has_value());
    // The same province again keeps what was chosen under it.
    f.cubit->updateWard(Location{7690, QStringLiteral("Thảo Điền"), {}});
    f.cubit->updateProvince(Location{79, QStringLiteral("Hồ Chí Minh"), {}});
    EXPECT_TRUE(f.cubit->state().ward.has_value());
}

TEST(TakeDocumentCubit, ALaterRecordKeepsUnsavedEditsAndOneAfterASaveReplacesThem)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    f.cubit->updateFullName(QStringLiteral("Tên đã sửa"));
    f.cubit->updatePhoneNumber(QStringLiteral("0987654321"));
    // Differs from the first record in two fields: the name, which the user has edited, and the
    // place of issue, which the user has not. Only the second may come through before a save.
    UserBackend later = CaptureFixture::record();
    later.fullName = QStringLiteral("Tên từ máy chủ");
    later.placeOfIssue = QStringLiteral("Đà Nẵng");
    f.records.add(later);
    EXPECT_EQ(f.cubit->state().documentExtract->front->name, QStringLiteral("Tên đã sửa"));
    EXPECT_EQ(f.cubit->state().phoneNumber, QStringLiteral("0987654321"));
    EXPECT_EQ(f.cubit->state().documentExtract->back->placeOfIssue, QStringLiteral("Đà Nẵng"));

    f.cubit->next();
    f.settle();
    ASSERT_EQ(f.saved.size(), 1U);
    EXPECT_EQ(f.saved[0].fullName, QStringLiteral("Tên đã sửa"));
    EXPECT_EQ(f.saved[0].phone, QStringLiteral("+840987654321"));
    // The same record as before the save now replaces the name, because a successful save ends the
    // protection of earlier edits.
    f.records.add(later);
    EXPECT_EQ(f.cubit->state().documentExtract->front->name, QStringLiteral("Tên từ máy chủ"));

    // Closed: records are no longer handled.
    f.cubit->close();
    UserBackend gone = later;
    gone.fullName = QStringLiteral("Không đến");
    f.records.add(gone);
    EXPECT_EQ(f.cubit->state().documentExtract->front->name, QStringLiteral("Tên từ máy chủ"));
}

TEST(TakeDocumentCubit, NextChecksCompletenessAgeAndRetriesAFailedSave)
{
    CaptureFixture f;
    UserBackend r = CaptureFixture::record();
    r.placeOfIssue.clear();
    f.records.add(r);
    f.cubit->getDataUser();
    f.cubit->next();
    EXPECT_TRUE(f.cubit->state().isShowError);
    EXPECT_TRUE(f.saved.empty());

    f.cubit->updatePlaceOfIssue(QStringLiteral("Hà Nội"));
    // Born on 31 December 18 years back passes; 17 years back does not.
    f.cubit->updateBirthDay(QDate(2009, 1, 1));
    f.cubit->next();
    EXPECT_EQ(f.messages.size(), 1);
    f.cubit->updateBirthDay(QDate(2008, 12, 31));
    f.saveFails = true;
    f.cubit->next();
    f.settle();
    ASSERT_EQ(f.saved.size(), 1U);
    // Stops the test here if no callback was kept, since calling an empty std::function throws.
    // The face step must also still be at 0, as it follows a successful save only.
    ASSERT_TRUE(f.retry);
    EXPECT_EQ(f.faceSteps, 0);
    f.saveFails = false;
    f.retry();
    f.settle();
    ASSERT_EQ(f.saved.size(), 2U);
    // The retry sends the same record again, not a rebuilt one that differs, and it carries the
    // chip kind although the stored record had none.
    EXPECT_EQ(f.saved[1], f.saved[0]);
    EXPECT_EQ(f.saved[1].documentType, DocumentType::cccd_chip);
    EXPECT_EQ(f.faceSteps, 1);
}

TEST(TakeDocumentCubit, PhoneRule)
{
    CaptureFixture f;
    f.records.add(CaptureFixture::record());
    f.cubit->getDataUser();
    // Nine digits pass, as do ten with a leading zero; eight digits or an empty number fail. All
    // other fields are complete, so isErrorAll() depends on the phone alone.
    for (const auto &[phone, valid] :
         {std::pair{"912345678", true}, {"0912345678", true}, {"91234567", false}, {"", false}}) {
        f.cubit->updatePhoneNumber(QLatin1String(phone));
        EXPECT_EQ(f.cubit->isErrorAll(), !valid) << phone;
    }
}

} // namespace
} // namespace tovra::test
