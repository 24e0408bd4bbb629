// The invitation to learn that greets a new user's home: only once the home is seen, never over
// a page that stands above it, and only after a sign-up of this very session.

#include "core/i18n.h"
#include "e2e_pages.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/ekyc/document_capture/ui/detect_face_camera_screen.h"
#include "features/ekyc/question/ui/answer_option_box.h"
#include "features/ekyc/question/ui/answer_question_screen.h"
#include "features/magazine/ui/education/edu_first_time_dialog.h"
#include "platform/camera/camera_source.h"
#include "screens/home/home_screen.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "support/identity_card_images.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/route_names.h"

#include <QPushButton>

namespace tovra::test {
namespace {

const QString kInvitationPassword = QStringLiteral("Tovra@2026");

class LearningInvitationE2E : public PagesE2E
{
protected:
    /// A person's click where `widget` is drawn, sent to its window.
    void clickOnWindow(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(pagesWaitFor([&] { return widget->isVisible(); }));
        ASSERT_TRUE(waitForTapToLand(*widget, widget->rect().center()));
        QTest::mouseClick(m_app->windowHandle(), Qt::LeftButton, {}, windowPointOf(*widget));
    }

    /// Clicks the field, then types where the focus went.
    void typeInto(QWidget *field, const QString &text)
    {
        clickOnWindow(field);
        ASSERT_TRUE(waitForKeysToLand(*m_app));
        pagesTypeIntoFocus(m_app.get(), text);
    }

    /// From the walkthrough a first start opens: its register button, the form, and no referral
    /// code; the benefits page follows, the stack cleared.
    void signUpThroughTheWindow(const QString &email)
    {
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("walkthrough"); }))
            << "on top: " << topPageName().toStdString();
        clickOnWindow(pagesButton(topPage(), i18n(QStringLiteral("register"))));
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/register"); }));
        QWidget *form = topPage();
        typeInto(pagesField(form, QStringLiteral("email")), email);
        typeInto(pagesField(form, QStringLiteral("password")), kInvitationPassword);
        clickOnWindow(form->findChild<RoundedTovraButton *>(QStringLiteral("registerButton")));
        ASSERT_TRUE(pagesWaitFor([&] {
            return topPageName() == QStringLiteral("/register_referral");
        })) << "on top: "
            << topPageName().toStdString();
        clickOnWindow(topPage()->findChild<QPushButton *>(QStringLiteral("skip")));
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::BenefitInvestmentScreen"); }))
            << "on top: " << topPageName().toStdString();
    }

    /// The invitations drawn in the window.
    [[nodiscard]] int invitationsShown() const
    {
        int shown = 0;
        for (const auto *dialog : m_app->findChildren<magazine::EducationFirstTimeUser *>())
            shown += dialog->isVisible() ? 1 : 0;
        return shown;
    }

    /// Waits until the home has run its guide rule: it asked for the tour with the invitation
    /// or for the search tour; the loop then runs a while for what that started.
    [[nodiscard]] bool homeChoseItsGuide() const
    {
        const auto &tabs = locator().get<screens::MainTabBarViewModel>();
        const bool chose = pagesWaitFor(
            [&] {
                return m_app->findChild<screens::HomeScreen *>() &&
                       (tabs.showFirstTimeTour() || tabs.showSearchTour());
            },
            20000);
        QTest::qWait(500);
        drainEvents(20);
        return chose;
    }
};

// The face step leads a new user to the questions with the tab bar put beneath them: its home
// loads there unseen and waits; back on the home, the invitation shows, once.
TEST_F(LearningInvitationE2E, ANewUsersInvitationWaitsUnderTheQuestionsAndGreetsTheHomeOnce)
{
    launch();
    signUpThroughTheWindow(QStringLiteral("invitation.questions@tovra.vn"));
    if (HasFatalFailure())
        return;

    const QString face = m_data.filePath(QStringLiteral("face.png"));
    ASSERT_TRUE(identityPortrait().save(face, "PNG"));
    locator().registerSingleton<CameraProvider>(
        std::make_unique<ImageFileCameraProvider>([face] { return face; }));
    // The face step as the checklist opens it; its photo is a picked picture file.
    open(QLatin1String(routes::kEkycDetectFace));
    clickOnWindow(topPage()->findChild<QPushButton *>(QStringLiteral("facePhoto")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::DetectFaceCameraScreen"); }));
    auto *camera = qobject_cast<ekyc::DetectFaceCameraScreen *>(topPage());
    clickOnWindow(camera->findChild<QPushButton *>(QStringLiteral("shutter")));
    ASSERT_TRUE(pagesWaitFor([&] { return camera->hasPicture(); }));
    clickOnWindow(pagesButton(camera, i18n(QStringLiteral("use"))));
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPageName() == QLatin1String(routes::kEkycAnswerQuestion); }, 20000))
        << "on top: " << topPageName().toStdString();
    ASSERT_EQ(navigation().routeName(0), QStringLiteral("main_tab_bar"))
        << "no tab bar beneath the questions";

    ASSERT_TRUE(homeChoseItsGuide()) << "the home beneath never ran its guide rule";
    EXPECT_TRUE(locator().get<screens::MainTabBarViewModel>().showFirstTimeTour())
        << "a sign-up of this session is greeted";
    EXPECT_EQ(invitationsShown(), 0) << "the invitation stands over the questions";
    // The questions take the person's clicks.
    auto *questions = qobject_cast<ekyc::AnswerQuestionScreen *>(topPage());
    ASSERT_NE(questions, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return !questions->optionBoxes().isEmpty(); }));
    ekyc::AnswerOptionBox *first = questions->optionBoxes().front();
    QTest::mouseClick(m_app->windowHandle(), Qt::LeftButton, {},
                      first->mapTo(m_app.get(), QPoint(24, 24)));
    EXPECT_TRUE(pagesWaitFor([&] { return first->isSelected(); }));

    // The face step's snack bar has gone by the time the person turns back.
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() == nullptr; }));
    clickOnWindow(questions->findChild<AppBarBackButton *>());
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }))
        << "on top: " << topPageName().toStdString();
    ASSERT_TRUE(pagesWaitFor([&] { return invitationsShown() == 1; }))
        << "the home was seen without its invitation";
    QWidget *close = nullptr;
    for (QWidget *cross : m_app->findChildren<QWidget *>(QStringLiteral("firstTimeClose")))
        if (cross->isVisible())
            close = cross;
    clickOnWindow(close);
    ASSERT_TRUE(pagesWaitFor([&] { return invitationsShown() == 0; }));
    // Nothing more is on its way: the home, seen again and again, does not invite again.
    QTest::qWait(1000);
    drainEvents(20);
    EXPECT_EQ(invitationsShown(), 0);
    EXPECT_EQ(topOverlay(), nullptr);
}

// A sign-up, a logout and the next user in the same run: that user, on a device that showed the
// invitation already, is not taken for one who has just signed up.
TEST_F(LearningInvitationE2E, TheNextUserAfterASignUpAndALogoutIsNotGreetedAsNew)
{
    launch();
    signUpThroughTheWindow(QStringLiteral("invitation.logout@tovra.vn"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(authentication::lastSignInType, authentication::SignInType::signup);

    ASSERT_TRUE(runTask(locator().get<AppChangeNotifier>().logout()));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("login"); }))
        << "on top: " << topPageName().toStdString();
    // This device showed the invitation before; the next session is signed in as a start-up
    // restores one, through no form.
    runTask(CacheService::shared().cacheShowedGuide());
    signIn(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("main_tab_bar"));

    ASSERT_TRUE(homeChoseItsGuide()) << "the home never ran its guide rule";
    EXPECT_FALSE(locator().get<screens::MainTabBarViewModel>().showFirstTimeTour())
        << "greeted as one who has just signed up";
    EXPECT_EQ(invitationsShown(), 0);
}

} // namespace
} // namespace tovra::test
