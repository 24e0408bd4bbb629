/*
 * Covers the document capture pages from their form fields up to the navigation between them.
 * Small widgets are driven through scripted pickers, the review form and the first capture page
 * through callbacks and recording navigators, and the camera pages through a camera that serves an
 * image file. The last two tests use the real NavigationService with a host widget, so that
 * dialogs and the page stack can be inspected. Much of the state is shared by the process, such as
 * the document values, the camera provider, the image services and the layout size. Tests that
 * change the first three put them back or clear them, and new tests should do the same.
 */
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "core/rx/subject.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/document_capture/ui/choose_type_nation.h"
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"
#include "features/ekyc/document_capture/ui/document_information_notifier.h"
#include "features/ekyc/document_capture/ui/take_camera_cubit.h"
#include "features/ekyc/document_capture/ui/take_document_camera_v2.h"
#include "features/ekyc/document_capture/ui/take_document_notifier.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_date_picker.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"
#include "platform/camera/camera_source.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/images/image_url_services.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace tovra::test {
namespace {

using account::Location;
using Level = ekyc::EkycInformationAddressContact::Level;
using Place = std::optional<Location>;

/// An opener whose picker answers what the test puts into `answer`, counting its openings.
struct ScriptedPicker
{
    // The returned opener points to this object, so the picker must outlive the block that holds
    // the opener.
    ekyc::EkycInformationAddressContact::OpenPicker opener()
    {
        return [this]() -> QCoro::Task<Place> {
            ++opened;
            // What is returned is a copy, so answer keeps its value for a later opening.
            const Place chosen = answer;
            co_return chosen;
        };
    }
    // Left empty, it plays a picker that is closed without a choice.
    Place answer;
    int opened = 0;
};

TEST(EkycInformationAddressContact, ANewProvinceClearsDistrictAndWardAndOpensTheDistrictPicker)
{
    ScriptedPicker province, district, ward;
    // Collects the reports of all three levels in one list, so their order can be checked and not
    // just their values.
    std::vector<std::pair<Level, Place>> reports;
    const auto report = [&reports](Level level) {
        // Makes one callback per level that tags the reported place with that level.
        return [&reports, level](Place place) { reports.emplace_back(level, place); };
    };
    // Starts with all three places chosen, so there is a district and a ward for the new province
    // to clear.
    ekyc::EkycInformationAddressContact block(
        {.province = {.value = Location{1, QStringLiteral("Hà Nội")},
                      .onChanged = report(Level::province),
                      .open = province.opener()},
         .district = {.value = Location{2, QStringLiteral("Hoàn Kiếm")},
                      .onChanged = report(Level::district),
                      .open = district.opener()},
         .ward = {.value = Location{20, QStringLiteral("Hàng Bạc")},
                  .onChanged = report(Level::ward),
                  .open = ward.opener()}});
    EXPECT_TRUE(block.selector(Level::ward)->isEnabled());

    province.answer = Location{79, QStringLiteral("Hồ Chí Minh")};
    block.openSelector(Level::province);
    // One choice leads to three reports: the new province, then an empty district, then an empty
    // ward.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() >= 3; }));
    ASSERT_EQ(reports.size(), 3U);
    EXPECT_EQ(reports[0].second->id, 79);
    EXPECT_EQ(reports[1], std::make_pair(Level::district, Place()));
    EXPECT_EQ(reports[2], std::make_pair(Level::ward, Place()));
    EXPECT_EQ(block.selectorText(Level::district), QString());
    // A ward needs a district, and the district has just been cleared.
    EXPECT_FALSE(block.selector(Level::ward)->isEnabled());
    EXPECT_EQ(district.opened, 0) << "the district picker waits 350 ms";

    // The district picker opens by itself and is closed without a choice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return district.opened == 1; }, 1000));
    // Lets the opened picker's empty answer arrive, so the checks below would notice a report
    // caused by it.
    test::drainEvents();
    EXPECT_EQ(reports.size(), 3U);
    EXPECT_TRUE(block.selectorText(Level::district).isEmpty());
    EXPECT_FALSE(block.selector(Level::ward)->isEnabled());
    block.openSelector(Level::ward);
    test::drainEvents();
    EXPECT_EQ(ward.opened, 0) << "a disabled selector ignores taps";
}

TEST(EkycInformationAddressContact, TheAddressPlaceholderFollowsTheFocus)
{
    ekyc::EkycInformationAddressContact block({});
    block.show();
    QLineEdit *line = block.contactEdit();
    EXPECT_EQ(line->placeholderText(), QStringLiteral("Địa chỉ cụ thể"));
    // The focus events are sent by hand, so the result does not depend on the window system really
    // giving the window the focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(line, &in);
    EXPECT_EQ(line->placeholderText(), QStringLiteral("Số nhà, tên đường, tên khu vực"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(line, &out);
    EXPECT_EQ(line->placeholderText(), QStringLiteral("Địa chỉ cụ thể"));
}

TEST(EkycInformationFields, ReportTheirStartingValueOnceAndAnEmptyDateStartsThePickerToday)
{
    QStringList texts;
    ekyc::EkycInformationTextField field(
        {.value = QStringLiteral("An"),
         .onChanged = [&texts](const QString &text) { texts.append(text); }});
    // The value has already been reported when the constructor returns, so a form gets it without
    // the user typing anything.
    EXPECT_EQ(texts, QStringList{QStringLiteral("An")});

    std::vector<std::optional<QDate>> dates;
    std::optional<QDate> startedAt;
    ekyc::EkycInformationDatePicker date(
        {.onChanged = [&dates](std::optional<QDate> d) { dates.push_back(d); },
         .openPicker = [&startedAt](QDate initial) -> QCoro::Task<std::optional<QDate>> {
             // Keeps the date the picker was asked to start from, which is today when the field is
             // empty.
             startedAt = initial;
             co_return QDate(2000, 2, 29);
         }});
    // An empty field also reports once at the start, with no date.
    ASSERT_EQ(dates.size(), 1U);
    EXPECT_FALSE(dates[0].has_value());
    EXPECT_TRUE(date.text().isEmpty());
    // The picker is a coroutine, so its answer is awaited through the text that appears in the
    // field.
    date.openPicker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !date.text().isEmpty(); }));
    EXPECT_EQ(startedAt, QDate::currentDate());
    // The chosen leap day is shown as day, month and year, and reported as a date.
    EXPECT_EQ(date.text(), QStringLiteral("29/02/2000"));
    EXPECT_EQ(dates.back(), QDate(2000, 2, 29));
}

// Plays a storage that knows no address for the path.
QCoro::Task<std::optional<QString>> noStoredAddress(QString)
{
    co_return std::nullopt;
}

QCoro::Task<QString> refusedDownload(QString)
{
    throw std::runtime_error("403 Permission denied");
    // Never reached, but it makes the function a coroutine, so the refusal arrives through the
    // task and not as an exception from the call.
    co_return QString();
}

// A card side whose stored picture cannot be had says so in its place instead of staying blank.
TEST(EkycIdCard, AStoredPictureThatFailsShowsThatItFailed)
{
    ImageUrlServices services;
    services.getImageFromCloudStorage = noStoredAddress;
    services.getDownloadURL = refusedDownload;
    // The services are shared by the whole process, and both ways to the picture are made to fail
    // so that neither can hide the other's failure.
    setImageUrlServices(services);
    ekyc::EkycIdCard card({.isFront = true,
                           .storagePath = QStringLiteral("users/u1/ekyc/front.jpg"),
                           .title = QStringLiteral("Mặt trước"),
                           .titleAtBottom = true});
    card.resize(340, 181);
    card.show();
    // The label exists as soon as the card is shown; it is its visibility that reports the
    // failure, hence the wait below.
    auto *failure = card.findChild<QLabel *>(QStringLiteral("ekycCardImageFailed"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(QTest::qWaitFor([failure] { return failure->isVisible(); }, 2000));
    EXPECT_EQ(failure->text(), i18n(QStringLiteral("image_load_failed")));
    // Removes the failing services, so they do not reach later tests.
    setImageUrlServices({});
}

TEST(ChooseTypeNation, TheSelectedKindIgnoresTapsAnotherClosesTheSheet50MsLater)
{
    SizeConfig::init(QSizeF(375, 812));
    RecordingNavigation navigation;
    ekyc::ChooseTypeNation sheet(account::DocumentType::cccd_chip, &navigation);
    // Were the first tap to close the sheet too, its pop would come first.
    sheet.row(account::DocumentType::cccd_chip)->click();
    // Gives a wrongly started close the chance to run before the check that nothing was popped.
    test::drainEvents();
    EXPECT_TRUE(navigation.pops.empty());

    sheet.row(account::DocumentType::cmnd)->click();
    EXPECT_EQ(sheet.selected(), account::DocumentType::cmnd) << "the highlight moves at once";
    // Choosing another kind changes the highlight during the click, while the sheet closes later.
    // The selection is therefore visible for a moment before the sheet goes.
    EXPECT_TRUE(navigation.pops.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigation.pops.empty(); }, 5000));
    // The cast throws if the pop carries another type, so this checks the type of the answer as
    // well as its value.
    EXPECT_EQ(std::any_cast<account::DocumentType>(navigation.pops.front()),
              account::DocumentType::cmnd);
    EXPECT_EQ(navigation.pops.size(), 1U);
}

TEST(ChooseTypeNation, ItsCloseCrossSitsAtTheRight)
{
    SizeConfig::init(QSizeF(540, 1080));
    RecordingNavigation navigation;
    ekyc::ChooseTypeNation sheet(account::DocumentType::cccd_chip, &navigation);
    sheet.resize(540, 400);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto *close = sheet.findChild<QWidget *>(QStringLiteral("close"));
    ASSERT_NE(close, nullptr);
    // The centre of the cross is converted to the sheet's coordinates and must lie in the right
    // quarter, beyond 405 of 540.
    EXPECT_GT(close->mapTo(&sheet, close->rect().center()).x(), sheet.width() * 3 / 4);
}

/// The first generation's review form over scripted collaborators; its shared values start
/// afresh.
struct ReviewFixture
{
    // The record is what the backend knows about the user, and the document is what was read from
    // the card; both are empty unless a test sets them.
    explicit ReviewFixture(account::UserBackend record = {}, ekyc::DocumentExtractV2 document = {})
    {
        // The form's values are static, so they are cleared before the notifier is built and again
        // in the destructor.
        ekyc::DocumentInformationNotifier::clear();
        ekyc::DocumentInformationNotifier::Deps deps;
        deps.currentRecord = record;
        deps.updateUserBackend = [this](account::UserBackend r) -> QCoro::Task<> {
            saved.push_back(r);
            co_return;
        };
        deps.toDetectFace = [this] { ++face; };
        deps.backToOnboarding = [this] { ++onboarding; };
        // A fixed year keeps the age cases below valid whenever the test is run.
        deps.currentYear = [] { return 2026; };
        deps.showMessage = [this](QString message) { messages.append(message); };
        notifier = std::make_unique<ekyc::DocumentInformationNotifier>(std::move(document),
                                                                       std::move(deps));
    }
    ~ReviewFixture() { ekyc::DocumentInformationNotifier::clear(); }

    /// Every field filled but the birth date and the phone.
    void fill(QDate birth, const QString &phone)
    {
        notifier->setFullName(QStringLiteral("NGUYỄN VĂN AN"));
        notifier->setBirthDay(birth);
        // Despite its name this is a setter: true ticks the male choice and false takes it away.
        notifier->isSelectMale(true);
        notifier->setIdNumber(QStringLiteral("001099012345"));
        notifier->setDateOfIssue(QDate(2021, 4, 20));
        notifier->setPlaceOfIssue(QStringLiteral("Cục Cảnh sát"));
        notifier->setContactPhone(phone);
        notifier->setContactAddress(QStringLiteral("12 Hàng Bạc"));
        notifier->setProvince(Location{1, QStringLiteral("Hà Nội")});
        notifier->setDistrict(Location{2, QStringLiteral("Hoàn Kiếm")});
        notifier->setWard(Location{20, QStringLiteral("Hàng Bạc")});
    }

    std::unique_ptr<ekyc::DocumentInformationNotifier> notifier;
    std::vector<account::UserBackend> saved;
    QStringList messages;
    int face = 0;
    int onboarding = 0;
};

TEST(DocumentInformationNotifier, AgeByCalendarYearAndThePhoneAsTyped)
{
    using Field = ekyc::DocumentInformationNotifier::Field;
    const struct
    {
        // The age is the difference of the years alone. 2026 less 2008 is 18, so even a birth date
        // of 31 December 2008 passes, while 2026 less 2009 is 17 and is refused.
        QDate birth;
        // Nine and ten digits are accepted, and the eight of the last row are an error.
        QString phone;
        bool phoneError;
        bool saves;
    } cases[] = {
        {QDate(2008, 12, 31), QStringLiteral("912345678"), false, true},
        {QDate(2008, 1, 1), QStringLiteral("0912345678"), false, true},
        {QDate(2009, 1, 1), QStringLiteral("912345678"), false, false},
        {QDate(1990, 5, 5), QStringLiteral("91234567"), true, false},
    };
    for (const auto &c : cases) {
        ReviewFixture review;
        review.fill(c.birth, c.phone);
        review.notifier->onNext();
        test::drainEvents();
        const std::string label =
            c.birth.toString(Qt::ISODate).toStdString() + " " + c.phone.toStdString();
        EXPECT_EQ(review.notifier->isError(Field::phone), c.phoneError) << label;
        // Fatal, because the first saved record is read below.
        ASSERT_EQ(review.saved.size(), c.saves ? 1U : 0U) << label;
        if (c.saves) {
            // The country code goes in front of the text as typed, so "912345678" becomes
            // "+84912345678" and a leading zero is kept.
            EXPECT_EQ(review.saved[0].phone, QStringLiteral("+84") + c.phone) << label;
            EXPECT_EQ(review.face, 1) << label;
        } else if (!c.phoneError) {
            // The refusal for age comes as a message and not as an error on the phone field.
            EXPECT_EQ(review.messages, QStringList{i18n(QStringLiteral("tovra_under_18"))});
        }
    }
}

TEST(DocumentInformationNotifier, NamTwiceLeavesNoGenderAndTheValuesOutliveTheForm)
{
    using Field = ekyc::DocumentInformationNotifier::Field;
    ReviewFixture review;
    review.fill(QDate(1995, 8, 15), QStringLiteral("912345678"));
    // After fill() the male choice is set, so this passes false, like a second tap on the same
    // choice. That leaves the gender open instead of switching to the other one.
    review.notifier->isSelectMale(!ekyc::DocumentInformationNotifier::isMale());
    review.notifier->onNext();
    EXPECT_TRUE(review.notifier->isError(Field::gender));
    EXPECT_TRUE(review.saved.empty());

    // A second form of the same run starts from the shared values.
    ekyc::DocumentInformationNotifier again(ekyc::DocumentExtractV2{}, {});
    EXPECT_EQ(ekyc::DocumentInformationNotifier::contactPhone(), QStringLiteral("912345678"));
    EXPECT_EQ(ekyc::DocumentInformationNotifier::ward()->name, QStringLiteral("Hàng Bạc"));
}

TEST(DocumentInformationNotifier, ARecordWithAFacePhotoReturnsToTheHubAfterTheSave)
{
    account::UserBackend record;
    // With a face photo on record the face step is not needed, so the save is followed by a return
    // to the hub.
    record.facePhoto = QStringLiteral("users/u1/ekyc/face.jpg");
    record.frontImage = QStringLiteral("users/u1/ekyc/front.jpg");
    ReviewFixture review(record);
    review.fill(QDate(1995, 8, 15), QStringLiteral("912345678"));
    review.notifier->onNext();
    test::drainEvents();
    ASSERT_EQ(review.saved.size(), 1U);
    // The form was given no document and so has no image of its own; the record's image must not
    // be overwritten with an empty one.
    EXPECT_EQ(review.saved[0].frontImage, record.frontImage) << "an empty image falls back";
    EXPECT_EQ(review.onboarding, 1);
    EXPECT_EQ(review.face, 0);
}

/// The first-generation page's holder over a record stream and a recording navigator.
class FirstGenerationNavigator final : public ekyc::TakeDocumentNavigator
{
public:
    // The argument is kept as an optional, so a test can tell false from no argument at all.
    void start(std::optional<bool> argument) override { starts.push_back(argument); }
    void startAndReplace() override {}
    QCoro::Task<std::optional<account::DocumentType>>
    openChooseTypeNation(account::DocumentType) override
    {
        co_return std::nullopt;
    }
    void openGuide() override { ++guides; }
    void toDocumentInformation(ekyc::DocumentExtractV2 document) override
    {
        reviewed.push_back(document);
    }

    std::vector<std::optional<bool>> starts;
    std::vector<ekyc::DocumentExtractV2> reviewed;
    int guides = 0;
};

TEST(TakeDocumentNotifier, KeepsTheLastNonEmptySidesAndContinuesOnlyWithBoth)
{
    // The card sides are static and may still hold values from an earlier page.
    ekyc::TakeDocumentNotifier::clear();
    rx::BehaviorSubject<account::UserBackend> records;
    FirstGenerationNavigator navigator;
    int closed = 0;
    ekyc::TakeDocumentNotifier page({.navigator = &navigator,
                                     .records = records.stream(),
                                     .closePage = [&closed] { ++closed; }});
    account::UserBackend record;
    record.frontImage = QStringLiteral("users/u1/ekyc/front.jpg");
    record.no = QStringLiteral("001099012345");
    records.add(record);
    // Just the front is known so far, so the button is disabled and onNext() opens no review.
    EXPECT_FALSE(page.isEnableNextButton());
    page.onNext();
    EXPECT_TRUE(navigator.reviewed.empty());

    // The second record has a back but no front. The empty front must not erase the one from the
    // first record, so after this both sides are present.
    record.frontImage.clear();
    record.backImage = QStringLiteral("users/u1/ekyc/back.jpg");
    records.add(record);
    EXPECT_EQ(ekyc::TakeDocumentNotifier::frontImage(), QStringLiteral("users/u1/ekyc/front.jpg"));
    ASSERT_TRUE(page.isEnableNextButton());
    EXPECT_EQ(ekyc::TakeDocumentNotifier::documentType(), account::DocumentType::cmnd);
    page.onNext();
    ASSERT_EQ(navigator.reviewed.size(), 1U);
    // The review's document takes its number from the record's no field.
    EXPECT_EQ(navigator.reviewed[0].front->nationNumber, QStringLiteral("001099012345"));

    // A card tap opens the capture that takes pictures here: the second generation.
    page.openCamera(true);
    ASSERT_EQ(navigator.starts.size(), 1U);
    EXPECT_EQ(navigator.starts[0], false);
    // The guide opens a little after the capture page, not during the tap, so it is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.guides == 1; }, 1000));
    EXPECT_EQ(closed, 0);
    page.dispose();
    // The sides outlive the page, so they are cleared once more for the tests that follow.
    ekyc::TakeDocumentNotifier::clear();
}

TEST(TakeDocumentNotifier, FromTheAccountACardTapOnlySaysItIsNotSupported)
{
    // The message is compared with its Vietnamese text below, so the tables must be loaded first.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    ekyc::TakeDocumentNotifier::clear();
    rx::BehaviorSubject<account::UserBackend> records;
    FirstGenerationNavigator navigator;
    QStringList messages;
    ekyc::TakeDocumentNotifier page(
        {.navigator = &navigator,
         .records = records.stream(),
         .fromAccount = true,
         .showMessage = [&messages](QString message) { messages.append(message); }});
    for (const bool front : {true, false})
        page.openCamera(front);
    // Two entries, one message for each side that was tapped.
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Tạm thời chưa hỗ trợ.")));
    EXPECT_TRUE(navigator.starts.empty());
    page.dispose();
    ekyc::TakeDocumentNotifier::clear();
}

TEST(TakeDocumentCameraV2, MaskBandsOnPortraitAndWideLayouts)
{
    // Width divided by height of the opening in the mask. On the portrait page the side bands are
    // 16, the opening is 390 - 32 = 358 wide and about 225.76 high, and the bands above and below
    // get about 309.12 each.
    const double ratio = 1.585772508336421;
    const auto portrait = ekyc::TakeDocumentCameraV2::maskFor(QSizeF(390, 844), 16);
    EXPECT_DOUBLE_EQ(portrait.horizontal, 16);
    EXPECT_NEAR(2 * portrait.vertical + (390 - 32) / ratio, 844, 1e-9);
    // Here the height is the limit: the opening is 400 - 32 = 368 high and about 583.56 wide,
    // which leaves about 208.22 on either side.
    const auto wide = ekyc::TakeDocumentCameraV2::maskFor(QSizeF(1000, 400), 16);
    EXPECT_DOUBLE_EQ(wide.vertical, 16);
    EXPECT_NEAR(2 * wide.horizontal + (400 - 32) * ratio, 1000, 1e-9);
}

TEST(EkycCameraPage, TakesHoldsRetakesAndHandsOverOnePicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("face.png"));
    QImage face(120, 160, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    ASSERT_TRUE(face.save(file, "PNG"));
    // The page finds its camera through the locator, so the provider must be registered before the
    // page is built. It answers with the image file instead of a device's picture.
    locator().registerSingleton<CameraProvider>(
        std::make_unique<ImageFileCameraProvider>([file] { return file; }));
    RecordingNavigation navigation;
    QStringList used;
    ekyc::DetectFaceCameraScreen page(navigation,
                                      [&used](const QString &path) { used.append(path); });
    page.resize(390, 844);
    page.show();
    auto *shutter = page.findChild<QPushButton *>(QStringLiteral("shutter"));
    // The shutter appears once the camera is ready, which takes some turns of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shutter->isVisible(); }, 5000));

    page.usePicture();
    EXPECT_TRUE(used.isEmpty()) << "nothing is handed over before a picture is held";
    page.takePicture();
    page.takePicture(); // a second press while the first is taken
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.hasPicture(); }, 5000));
    EXPECT_FALSE(shutter->isVisible());
    // Retaking drops the held picture at once and brings the shutter back, without a new wait for
    // the camera.
    page.reTakePicture();
    EXPECT_FALSE(page.hasPicture());
    EXPECT_TRUE(shutter->isVisible());
    page.takePicture();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.hasPicture(); }, 5000));
    page.usePicture();
    ASSERT_EQ(used.size(), 1);
    // The handed-over file is read back; its size of 120 by 160 shows that the picture was neither
    // cropped nor turned on its side.
    EXPECT_TRUE(QImage(used.front()).size() == face.size());
    // Handing over also closes the page, and does so once.
    EXPECT_EQ(navigation.calls.count(QStringLiteral("pop")), 1);
    // The locator is shared, so a provider left here would meet the registration of the next test.
    locator().unregister<CameraProvider>();
}

TEST(EkycCameraPage, WithoutACameraOffersTheSettingsAndCloses)
{
    // An empty path makes the provider act as a device without a camera.
    locator().registerSingleton<CameraProvider>(
        std::make_unique<ImageFileCameraProvider>([] { return QString(); }));
    RecordingNavigation navigation;
    ekyc::DetectFaceCameraScreen page(navigation, {});
    // The page is not even shown: it looks for the camera by itself, offers the dialog and then
    // closes.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return navigation.calls.contains(QStringLiteral("pop")); }, 5000));
    ASSERT_NE(navigation.lastDialog(RecordingNavigation::Dialog::Kind::confirm), nullptr);
    EXPECT_FALSE(page.hasPicture());
    locator().unregister<CameraProvider>();
}

TEST(TakeCameraCubit, TheUnusablePictureDialogClosesByItsCrossAndByItsButton)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    SizeConfig::init(QSizeF(540, 1080));
    QWidget host;
    host.resize(540, 1080);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    NavigationService navigation;
    navigation.setHost(&host);
    // Without animations a closed dialog leaves the stack without a transition to wait for.
    navigation.setAnimationsEnabled(false);
    navigation.setRootRoute([] { return QString::fromLatin1(routes::kMainTabBar); });
    navigation.routeTable().registerPage(RouteKey<void>(routes::kMainTabBar),
                                         [] { return new QWidget; });
    // The root page takes position 0, so an open dialog makes the route count 2 and closing it
    // brings the count back to 1.
    launch(nullptr, navigation.pushLink(QString::fromLatin1(routes::kMainTabBar)));
    ekyc::TakeCameraCubit prompts(navigation);
    // Looks the dialog up anew on each call, because each opening creates another widget. The root
    // is excluded by top > 0, and the null result makes it usable as a condition while waiting.
    const auto dialog = [&]() -> ekyc::TakeImageFailure * {
        const int top = navigation.routeCount() - 1;
        QWidget *shown = top > 0 ? navigation.routeWidget(top) : nullptr;
        return shown ? shown->findChild<ekyc::TakeImageFailure *>() : nullptr;
    };
    const auto press = [&](QWidget *control) {
        ASSERT_TRUE(waitForTapToLand(*control, control->rect().center()));
        // The click goes to the window at the control's position, not to the control itself, so it
        // arrives only if nothing else lies on top there.
        QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                          windowPointOf(*control));
    };

    prompts.openTakeImageFailure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->isVisible(); }));
    QStringList texts;
    // The texts are gathered without regard to their order or to which label holds them.
    for (QLabel *label : dialog()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Ảnh chụp nhận diện không hợp lệ")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Vui lòng chụp lại")));
    press(dialog()->findChild<QWidget *>(QStringLiteral("takeImageFailureClose")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation.routeCount() == 1; }));

    prompts.openTakeImageFailure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() && dialog()->isVisible(); }));
    RoundedTovraButton *ok = nullptr;
    // Finds the button by its title; ok stays null if no title matches, which the check below
    // reports.
    for (RoundedTovraButton *button : dialog()->findChildren<RoundedTovraButton *>())
        ok = button->args().title == QStringLiteral("Đồng ý") ? button : ok;
    ASSERT_NE(ok, nullptr);
    EXPECT_GE(ok->height(), 48);
    press(ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation.routeCount() == 1; }));
    // The host is taken back before it and the navigation are destroyed at the end of the test.
    navigation.setHost(nullptr);
}

// The profile update's card step ends by pushing the face step above the checklist; opened from
// the account, no checklist lies below, and the face page's back must still leave a page: the root.
TEST(DocumentCaptureNavigators, TheCardStepWithoutAChecklistBelowKeepsTheRootUnderTheFacePage)
{
    QWidget host;
    host.resize(375, 812);
    host.show();
    NavigationService navigation;
    navigation.setHost(&host);
    navigation.setAnimationsEnabled(false);
    navigation.setRootRoute([] { return QString::fromLatin1(routes::kMainTabBar); });
    // The face page is registered too, because a route must have a page before it can be pushed.
    for (const char *name : {routes::kMainTabBar, routes::kUserInformationScreen,
                             routes::kUpdateAccountScreen, routes::kEkycDetectFace})
        navigation.routeTable().registerPage(RouteKey<void>(name), [] { return new QWidget; });
    // Builds a stack of three: the root, the user information and the account update, with no
    // checklist among them.
    for (const char *name :
         {routes::kMainTabBar, routes::kUserInformationScreen, routes::kUpdateAccountScreen})
        launch(nullptr, navigation.pushLink(QString::fromLatin1(name)));

    ekyc::DocumentInformationNavigatorImpl(navigation).toDetectFace();
    // Three pages have become two: both account pages are gone, and the face page lies directly on
    // the root.
    ASSERT_EQ(navigation.routeCount(), 2);
    EXPECT_EQ(navigation.routeName(0), QString::fromLatin1(routes::kMainTabBar));
    EXPECT_EQ(navigation.routeName(1), QString::fromLatin1(routes::kEkycDetectFace));
    navigation.pop();
    ASSERT_EQ(navigation.routeCount(), 1);
    EXPECT_EQ(navigation.routeName(0), QString::fromLatin1(routes::kMainTabBar));
    // The root must also be shown again, not merely be present in the stack.
    EXPECT_TRUE(navigation.routeWidget(0)->isVisible());
    navigation.setHost(nullptr);
}

} // namespace
} // namespace tovra::test
