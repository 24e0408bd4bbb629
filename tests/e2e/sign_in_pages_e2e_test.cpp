// The sign-in pages as a user drives them: the application against the in-process sandbox,
// fields typed key by key, buttons clicked, and the page that follows.

#include "core/i18n.h"
#include "e2e_pages.h"
#include "platform/services/authentication_service.h"
#include "widgets/controls/tovra_app_bar.h"

#include <QLabel>

#include <algorithm>

namespace tovra::test {
namespace {

const QString kPagesDemo = QStringLiteral("demo@tovra.vn");
// An account that is not verified yet, so signing in with it leads to the benefit simulator and
// not to the main tab bar.
const QString kPagesNew = QStringLiteral("new@tovra.vn");
const QString kPagesPassword = QStringLiteral("Tovra@2026");

// The tests start either signed out, with launch() alone, or signed in, with an address passed to
// it. What is typed goes through the real fields, so a button's state is checked as a result of
// the keys.
class SignInPagesE2E : public PagesE2E
{
protected:
    /// The benefit simulator alone on the stack; its app bar's back must leave a page behind:
    /// the root of a signed-in user, the main tab bar.
    void backFromTheBenefitsReturnsToTheRoot()
    {
        ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::BenefitInvestmentScreen"); }))
            << "on top: " << topPageName().toStdString();
        // With a single route there is nothing beneath to go back to, which is the case this
        // helper is about. The count is still one afterwards, so the tab bar has taken the
        // simulator's place and was not put on top of it.
        ASSERT_EQ(navigation().routeCount(), 1);
        AppBarBackButton *back = topPage()->findChild<AppBarBackButton *>();
        ASSERT_NE(back, nullptr);
        pagesTap(back);
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }))
            << "on top: " << topPageName().toStdString();
        EXPECT_EQ(navigation().routeCount(), 1);
        EXPECT_TRUE(topPage()->isVisible());
    }
};

TEST_F(SignInPagesE2E, LoginEnablesItsButtonOnceBothFieldsAreFilledAndOpensTheMainRoute)
{
    launch();
    open(QStringLiteral("login"));
    QWidget *page = topPage();
    QLineEdit *email = pagesField(page, QStringLiteral("loginEmailField"));
    QLineEdit *password = pagesField(page, QStringLiteral("loginPasswordField"));
    auto *button = page->findChild<RoundedTovraButton *>(QStringLiteral("loginButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());

    // The button is checked after each field, so the test shows that it takes both texts and not
    // just the last one typed.
    pagesType(email, kPagesDemo);
    EXPECT_FALSE(button->isEnabled()) << "an e-mail alone does not enable the log-in";
    pagesType(password, kPagesPassword);
    ASSERT_TRUE(button->isEnabled());

    pagesTap(button);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("main_tab_bar"); }))
        << "on top: " << topPageName().toStdString();
    EXPECT_EQ(navigation().routeCount(), 1) << "the main route replaces the whole stack";
    // The page alone would not show who is signed in, so the service's user is compared with the
    // typed address too.
    EXPECT_EQ(locator().get<AuthenticationService>().currentUser().value().email, kPagesDemo);
}

// An unverified user who signs in meets the benefit simulator, the only page; its back leads home.
TEST_F(SignInPagesE2E, TheBenefitsBackAfterSigningInReturnsToTheMainTabBar)
{
    launch();
    open(QStringLiteral("login"));
    QWidget *page = topPage();
    pagesType(pagesField(page, QStringLiteral("loginEmailField")), kPagesNew);
    pagesType(pagesField(page, QStringLiteral("loginPasswordField")), kPagesPassword);
    pagesTap(page->findChild<RoundedTovraButton *>(QStringLiteral("loginButton")));
    backFromTheBenefitsReturnsToTheRoot();
}

TEST_F(SignInPagesE2E, RegisterButtonFollowsTheTwoFieldsAndAValidFormOpensTheReferralStep)
{
    launch();
    open(QStringLiteral("/register"));
    QWidget *page = topPage();
    QLineEdit *email = pagesField(page, QStringLiteral("email"));
    QLineEdit *password = pagesField(page, QStringLiteral("password"));
    auto *button = page->findChild<RoundedTovraButton *>(QStringLiteral("registerButton"));
    ASSERT_NE(button, nullptr);

    // Enabled as soon as neither field is empty, whatever the rules say of their texts.
    struct Case
    {
        const char *email;
        const char *password;
        bool enabled;
    };
    // All four combinations of empty and filled. The last one has to stay last: it leaves
    // `someone@` and `x` in the fields with the button enabled, and that is the invalid form
    // tapped after the loop.
    const Case cases[] = {
        {"", "", false},
        {"someone@", "", false},
        {"", "x", false},
        {"someone@", "x", true},
    };
    for (const Case &c : cases) {
        email->clear();
        password->clear();
        pagesType(email, QString::fromUtf8(c.email));
        pagesType(password, QString::fromUtf8(c.password));
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.email << " / " << c.password;
    }

    // An invalid form sends nothing: the page stays.
    pagesTap(button);
    finishRequestsInFlight(); // whatever the tap sent has been answered
    // A page that stays gives nothing to wait for, so the name is compared only after the requests
    // have finished. Checked straight after the tap, it would pass even if the form had been sent.
    EXPECT_EQ(topPageName(), QStringLiteral("/register"));

    // An address other than the two accounts above, since this one is to be registered and not
    // signed in.
    const QString address = QStringLiteral("pages.new@tovra.vn");
    email->clear();
    password->clear();
    pagesType(email, address);
    pagesType(password, kPagesPassword);
    pagesTap(button);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/register_referral"); }))
        << "on top: " << topPageName().toStdString();
    EXPECT_EQ(locator().get<AuthenticationService>().currentUser().value().email, address);
}

TEST_F(SignInPagesE2E, ForgotPasswordSendsTheMailForAValidAddressAndReturns)
{
    launch();
    open(QStringLiteral("login"));
    // Opened on top of the login page, which is what the dialog's button returns to at the end.
    open(QStringLiteral("login/forgot_password"));
    QWidget *page = topPage();
    QLineEdit *email = pagesField(page, QStringLiteral("forgotPasswordEmail"));
    auto *send = page->findChild<RoundedTovraButton *>(QStringLiteral("forgotPasswordSend"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    pagesType(email, QStringLiteral("demo@"));
    EXPECT_FALSE(send->isEnabled()) << "a malformed address keeps the button disabled";
    pagesType(email, QStringLiteral("tovra.vn"));
    ASSERT_TRUE(send->isEnabled());

    pagesTap(send);
    // The dialog and the mail are waited for together, as one of them does not prove the other.
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr && mailCount(kPagesDemo) > 0; }))
        << "no confirmation and no mail";
    const auto texts = topOverlay()->findChildren<QLabel *>();
    // The label is compared with the translation of the key and not with fixed words, so a new
    // wording does not break the test.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](QLabel *label) {
        return label->text() == i18n(QStringLiteral("message_reset_password_send_to_email"));
    }));
    // Taken without a name, so this is the first button found in the overlay; a second button in
    // the dialog would call for a name here.
    auto *close = topOverlay()->findChild<QAbstractButton *>();
    pagesTap(close);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("login"); }))
        << "the dialog's button leads back to the login page; on top: "
        << topPageName().toStdString();
}

TEST_F(SignInPagesE2E, ReferralCodeHandedToThePageIsInTheFieldAndConfirmingOpensTheBenefits)
{
    launch(kPagesNew);
    open(QStringLiteral("/register_referral"), QStringLiteral("DEMO2026"));
    QWidget *page = topPage();
    QLineEdit *code = pagesField(page, QStringLiteral("referralCode"));
    auto *confirm = page->findChild<RoundedTovraButton *>(QStringLiteral("confirm"));
    ASSERT_NE(code, nullptr);
    ASSERT_NE(confirm, nullptr);
    // Nothing is typed in this test: the code passed with the route has to fill the field and
    // enable the button by itself.
    EXPECT_EQ(code->text(), QStringLiteral("DEMO2026"));
    ASSERT_TRUE(confirm->isEnabled());

    pagesTap(confirm);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::BenefitInvestmentScreen"); }))
        << "on top: " << topPageName().toStdString();
    EXPECT_EQ(navigation().routeCount(), 1) << "the verification flow starts on a cleared stack";
    backFromTheBenefitsReturnsToTheRoot();
}

TEST_F(SignInPagesE2E, EmailCodeFromTheMailboxVerifiesTheAddressAndOpensTheDocumentStep)
{
    launch(kPagesNew);
    open(QStringLiteral("/register/verify_email"));
    QWidget *page = topPage();
    const QString code = mailedCode(kPagesNew);
    // Asserted because the typing below splits the code in two, and the parts make up the whole
    // only when it has six digits: `482913` is typed as `48291` and then `3`.
    ASSERT_EQ(code.size(), 6);
    auto *confirm = page->findChild<RoundedTovraButton *>(QStringLiteral("confirm"));
    ASSERT_NE(confirm, nullptr);
    QLineEdit *cells = pagesField(page, QStringLiteral("code"));
    // Keys sent to a field that is hidden or disabled would be lost, so the typing waits for both
    // conditions.
    ASSERT_TRUE(pagesWaitFor([&] { return cells->isEnabled() && cells->isVisible(); }));
    pagesType(cells, code.left(5));
    EXPECT_FALSE(confirm->isEnabled()) << "five digits keep the button disabled";
    pagesType(cells, code.right(1));
    ASSERT_TRUE(pagesWaitFor([&] { return confirm->isEnabled(); }));

    pagesTap(confirm);
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/ekyc/take_document");
    })) << "on top: "
        << topPageName().toStdString();
}

} // namespace
} // namespace tovra::test
