/*
 * Walks a newly registered user through identity verification on the application's pages, from the
 * mailed code over both card sides, the identity form, the face picture and the questionnaire to
 * the signed agreement. The camera is replaced by a queue of picture files, so the order of the
 * files has to match the order in which the camera pages open. Each step waits for the page or
 * state it needs before the next input, and the record is read back twice: after the face step for
 * the captured values, and at the end for the completed status.
 */
#include "core/i18n.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "ekyc_walk_steps.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"
#include "features/ekyc/document_capture/ui/document_extract_screen.h"
#include "features/ekyc/document_capture/ui/ekyc_choose_location_bottom_sheet.h"
#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"
#include "features/ekyc/document_capture/ui/take_document_camera_v2.h"
#include "features/ekyc/document_capture/ui/take_document_screen.h"
#include "features/ekyc/document_capture/ui/take_document_v2_screen.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_check_box_title.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_address_contact.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_information_text_field.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"
#include "platform/camera/camera_source.h"
#include "support/identity_card_images.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/navigation/route_names.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <deque>

namespace tovra::test {
namespace {

// Registers the account, goes into the cache and selects the mailed code; with differing values
// the walk would wait for another user's code.
const QString kCaptureWalkEmail = QStringLiteral("capture.walk@tovra.vn");

class EkycWalkCaptureE2E : public PagesE2E
{
protected:
    /// The picture files a user picks, one per camera page, in order.
    void pickPictures(const std::vector<QString> &paths)
    {
        // Replaces whatever is left of an earlier list, so a second call starts again from its own
        // first file.
        m_picked.assign(paths.begin(), paths.end());
        // The callback captures this fixture and reads its queue, so the provider may only be
        // asked for a picture while the fixture is alive.
        locator().registerSingleton<CameraProvider>(
            std::make_unique<ImageFileCameraProvider>([this] {
                // front() on an empty deque is undefined, so a request beyond the list gets a null
                // path instead.
                if (m_picked.empty())
                    return QString();
                // Copied before pop_front(), which destroys the element that front() refers to.
                const QString next = m_picked.front();
                m_picked.pop_front();
                return next;
            }));
    }

    // Writes PNG because it is lossless: the recogniser gets the pixels exactly as they were
    // drawn. A failed save is reported but does not stop the test, and the path is returned either
    // way.
    [[nodiscard]] QString savedPicture(const QImage &image, const QString &name) const
    {
        const QString path = m_data.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    /// Closes the guide sheet the capture pages open by themselves.
    void closeGuide()
    {
        // The sheet opens some time after its page. Popping before it is there would act on the
        // page itself.
        ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }))
            << "the guide did not open";
        navigation().pop();
        // Waits until the sheet is gone, so that the next tap reaches the page below it.
        ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));
    }

    /// One side on its camera page: the picture file is recognised, taken by the countdown and
    /// used; the capture screen then shows it stored.
    void captureSide(bool front)
    {
        // This pointer is kept to check at the end that the walk came back to this same screen and
        // not to a new one.
        auto *screen = qobject_cast<ekyc::TakeDocumentV2Screen *>(topPage());
        ASSERT_NE(screen, nullptr);
        pagesTap(screen->card(front));
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::TakeDocumentCameraV2"); }));
        auto *camera = qobject_cast<ekyc::TakeDocumentCameraV2 *>(topPage());
        // Nothing is tapped to take the picture, as the countdown does it. The limit of 60000 ms
        // has to cover recognition as well as the countdown.
        ASSERT_TRUE(pagesWaitFor([&] { return camera->hasPicture(); }, 60000))
            << "the " << (front ? "front" : "back") << " was never recognised and taken";
        pagesTap(pagesButton(camera, i18n(QStringLiteral("use"))));
        // Being back on the screen is not enough, since the upload may still be running; the
        // card's status text tells when it is done. The text is compared literally, so a change of
        // its wording has to be made here too. The card is looked up on each poll, which also
        // holds if the screen replaces it meanwhile.
        ASSERT_TRUE(pagesWaitFor([&] {
            return topPage() == screen &&
                   screen->card(front)->args().status == QStringLiteral("Tải ảnh lên thành công");
        })) << "the "
            << (front ? "front" : "back") << " was not stored";
    }

    /// Picks `name` on the place sheet on top; done once `address` shows it (the pick arrives
    /// after the sheet has slid away).
    void choosePlace(const ekyc::EkycInformationAddressContact *address, const QString &name)
    {
        // Set anew on each poll, because the top overlay may at first be missing or be something
        // other than a place sheet. Once the wait succeeds it is not null.
        ekyc::EkycChooseLocationBottomSheet *sheet = nullptr;
        ASSERT_TRUE(pagesWaitFor([&] {
            sheet = qobject_cast<ekyc::EkycChooseLocationBottomSheet *>(topOverlay());
            return sheet && sheet->list()->isVisible() && sheet->list()->count() > 0;
        })) << "the place sheet for "
            << name.toStdString() << " did not show its list";
        // Its search field leads with the search icon.
        const auto *search = sheet->findChild<QLineEdit *>(QStringLiteral("locationSearch"));
        ASSERT_NE(search, nullptr);
        // The icon belongs to an action of the line edit, so it is searched among the actions and
        // not among child widgets.
        EXPECT_TRUE(std::any_of(search->actions().cbegin(), search->actions().cend(),
                                [](const QAction *action) { return !action->icon().isNull(); }))
            << "no search icon";
        // A prefix match lets an entry carry more text after the name, but exactly one entry may
        // start with it; two would make the pick ambiguous.
        const auto items = sheet->list()->findItems(name, Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1) << name.toStdString();
        QListWidget *list = sheet->list();
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(items.first()).center());
        // Compares with this sheet and not with nullptr, because the sheet for the next level may
        // already be on top when this one has closed.
        ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != sheet; }));
        ASSERT_TRUE(pagesWaitFor([&] {
            const auto labels = address->findChildren<QLabel *>();
            return std::any_of(labels.cbegin(), labels.cend(),
                               [&](const QLabel *label) { return label->text() == name; });
        })) << name.toStdString()
            << " was not taken";
    }

    // Paths not handed out yet; the front one goes to the next request.
    std::deque<QString> m_picked;
};

TEST_F(EkycWalkCaptureE2E, ANewUserCapturesDocumentAndFaceFromPictureFilesAndCompletesTheRecord)
{
    launch();
    // A card of its own: the values below can only come from reading these pictures.
    IdentityCardText card;
    card.number = QStringLiteral("036090007788");
    card.name = QStringLiteral("LÊ MINH QUANG");
    // Written day first: 21/06/1990 has to come back from the record as QDate(1990, 6, 21).
    card.birthday = QStringLiteral("21/06/1990");
    card.expiry = QStringLiteral("21/06/2030");
    // Both numbers are valid months, so a reading that swaps them would give 9 May instead of the
    // expected 5 September 2023.
    card.issued = QStringLiteral("05/09/2023");
    const QString front = savedPicture(identityCardFront(card), QStringLiteral("front.png"));
    const QString back = savedPicture(identityCardBack(card), QStringLiteral("back.png"));
    const QString face = savedPicture(identityPortrait(), QStringLiteral("face.png"));
    // The walk opens the camera for the front, then the back, then the face. Another order would
    // offer a page the wrong picture.
    pickPictures({front, back, face});

    // This device showed the invitation to learn already, and no sign-up of an earlier test in
    // this process counts: the home the walk returns to opens no dialog over the questions,
    // which would hold the keys typed into them.
    authentication::lastSignInType = authentication::SignInType::login;
    runTask(CacheService::shared().cacheShowedGuide());
    // Registered a moment ago: the e-mail code opens the document step.
    runTask(platformClients().identity->createUserWithEmailAndPassword(
        kCaptureWalkEmail, QStringLiteral("Tovra@2026")));
    runTask(CacheService::shared().cacheEmail(kCaptureWalkEmail));
    runTask(locator().get<AppChangeNotifier>().fetchUserData());
    open(QStringLiteral("/register/verify_email"));
    const QString code = mailedCode(kCaptureWalkEmail);
    ASSERT_EQ(code.size(), 6);
    QLineEdit *cells = pagesField(topPage(), QStringLiteral("code"));
    // Keys typed into a hidden or disabled field would be lost.
    ASSERT_TRUE(pagesWaitFor([&] { return cells->isEnabled() && cells->isVisible(); }));
    pagesType(cells, code);
    auto *confirm = topPage()->findChild<RoundedTovraButton *>(QStringLiteral("confirm"));
    ASSERT_TRUE(pagesWaitFor([&] { return confirm->isEnabled(); }));
    pagesTap(confirm);
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kEkycTakeDocument); }));
    closeGuide();

    // Nothing stored yet: Continue waits, a card opens the capture with picture files.
    auto *firstGeneration = qobject_cast<ekyc::TakeDocumentScreen *>(topPage());
    ASSERT_NE(firstGeneration, nullptr);
    EXPECT_FALSE(firstGeneration->continueButton()->isEnabled());
    // Tapping a card here only leads to the second capture screen, whose own cards open the
    // camera.
    pagesTap(firstGeneration->card(true));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::TakeDocumentV2Screen"); }));
    closeGuide();
    auto *capture = qobject_cast<ekyc::TakeDocumentV2Screen *>(topPage());
    EXPECT_FALSE(capture->continueButton()->isEnabled());
    captureSide(true);
    captureSide(false);
    // The same button was disabled before the two sides were taken, so this shows that the stored
    // pictures enable it.
    ASSERT_TRUE(pagesWaitFor([&] { return capture->continueButton()->isEnabled(); }));
    // The server reads each side after storing it; the form shows what it had read by then.
    finishRequestsInFlight();

    // The form holds what the card showed; the user adds the contact details and confirms.
    pagesTap(capture->continueButton());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::DocumentExtractScreen"); }));
    auto *form = qobject_cast<ekyc::DocumentExtractScreen *>(topPage())->form();
    EXPECT_EQ(form->field(QStringLiteral("idNumber"))->lineEdit()->text(),
              QStringLiteral("036090007788"));
    // Polled, unlike the number above, because the server's reading may reach the form after the
    // page has opened.
    ASSERT_TRUE(pagesWaitFor([&] {
        return form->field(QStringLiteral("fullName"))->lineEdit()->text() ==
               QStringLiteral("LÊ MINH QUANG");
    })) << "the server's reading did not reach the form";
    // The argument true stands for the choice that the record later holds as "Nam".
    pagesTap(form->gender(true));
    // Typed without a leading zero or country code: 912345678 is expected in the record as
    // +84912345678.
    pagesType(form->field(QStringLiteral("phone"))->lineEdit(), QStringLiteral("912345678"));
    using Level = ekyc::EkycInformationAddressContact::Level;
    // Only the province selector is tapped. The sheets for the two lower levels follow by
    // themselves after each pick, so the places must be chosen from the widest to the narrowest.
    pagesTap(form->address()->selector(Level::province));
    choosePlace(form->address(), QStringLiteral("Hà Nội"));
    choosePlace(form->address(), QStringLiteral("Hoàn Kiếm"));
    choosePlace(form->address(), QStringLiteral("Hàng Bạc"));
    pagesType(form->address()->contactEdit(), QStringLiteral("12 Hang Bac"));
    // Everything else is filled in by now, so the missing tick is what keeps the button disabled.
    EXPECT_FALSE(form->continueButton()->isEnabled()) << "Continue before the tick";
    pagesTap(form->confirmBox());
    ASSERT_TRUE(pagesWaitFor([&] { return form->continueButton()->isEnabled(); }));
    pagesTap(form->continueButton());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QLatin1String(routes::kEkycDetectFace);
    })) << "on top: "
        << topPageName().toStdString()
        << (form && form->notice()->isVisible() ? " (the form reports missing fields)" : "");

    // The face: a picked portrait, taken with the shutter and used.
    pagesTap(topPage()->findChild<QPushButton *>(QStringLiteral("facePhoto")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::DetectFaceCameraScreen"); }));
    auto *faceCamera = qobject_cast<ekyc::DetectFaceCameraScreen *>(topPage());
    QPushButton *shutter = faceCamera->findChild<QPushButton *>(QStringLiteral("shutter"));
    ASSERT_TRUE(pagesWaitFor([&] { return shutter->isVisible(); }));
    pagesTap(shutter);
    ASSERT_TRUE(pagesWaitFor([&] { return faceCamera->hasPicture(); }));
    pagesTap(pagesButton(faceCamera, i18n(QStringLiteral("use"))));
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPageName() == QLatin1String(routes::kEkycAnswerQuestion); }, 20000))
        << "the face step did not lead to the questionnaire; on top: "
        << topPageName().toStdString();

    // What the pages wrote into the record.
    const account::UserBackend captured =
        runTask(ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>()->call());
    EXPECT_EQ(captured.no, QStringLiteral("036090007788"));
    EXPECT_EQ(captured.fullName, QStringLiteral("LÊ MINH QUANG"));
    EXPECT_EQ(captured.dateOfBirth, QDate(1990, 6, 21));
    EXPECT_EQ(captured.dateOfIssue, QDate(2023, 9, 5));
    EXPECT_EQ(captured.gender, QStringLiteral("Nam"));
    EXPECT_EQ(captured.phone, QStringLiteral("+84912345678"));
    // Fatal, because the next line dereferences the optional.
    ASSERT_TRUE(captured.ward.has_value());
    EXPECT_EQ(captured.ward->name, QStringLiteral("Hàng Bạc"));
    // For the pictures it is checked only that the record refers to one, not what it shows.
    EXPECT_FALSE(captured.frontImage.isEmpty());
    EXPECT_FALSE(captured.backImage.isEmpty());
    EXPECT_FALSE(captured.facePhoto.isEmpty());

    // Questionnaire and agreement as every user answers them; the review completes the record.
    QString inputQuestion;
    ekycWalkAnswerQuestionnaire(qobject_cast<ekyc::AnswerQuestionScreen *>(topPage()),
                                QStringLiteral("Cong ty Mau"), &inputQuestion);
    // A fatal assertion inside the helper returns from the helper alone, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    auto *questionnaire = qobject_cast<ekyc::AnswerQuestionScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return questionnaire->continueButton()->isEnabled(); }));
    pagesTap(questionnaire->continueButton());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kEkycUsageAgreement); }));
    auto *agreement = qobject_cast<ekyc::UsageAgreementScreen *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] {
        return agreement->pdfPane()->state() == PdfPane::State::shown &&
               agreement->agreeButton()->isEnabled();
    })) << "the contract preview never showed";
    pagesTap(agreement->agreeButton());
    // The loading count must be back at zero too, so that the clock is moved only after the
    // confirmation has finished.
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QLatin1String(routes::kEkycCongratulationFinish) &&
               navigation().loadingCount() == 0;
    }));
    // Moves the server's clock forward so that the review passes without real waiting.
    shiftSandboxClock(m_server, 3500);
    // Read again through the use case, since the earlier copy keeps the status from before the
    // review.
    const account::UserBackend reviewed =
        runTask(ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>()->call());
    EXPECT_EQ(reviewed.ekycStatus, account::EkycStatus::complete);
}

} // namespace
} // namespace tovra::test
