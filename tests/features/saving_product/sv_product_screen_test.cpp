/*
 * Checks the savings main screen by building it on a bloc from the test fakes, then reading its
 * labels by object name and clicking its controls. The fixture prepares an activated account and
 * the bloc's time window before each test; a test then sets the clock, or breaks the account,
 * before it constructs the screen. Clicks are judged by what the screen shows next or by the calls
 * that were recorded. `settle()` stands between an action and its check so that pending work can
 * finish.
 */
#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/screen/main/sv_over_view_card.h"
#include "features/saving_product/ui/screen/main/sv_product_screen.h"
#include "features/saving_product/ui/widget/sv_dialogs.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using fakes::settle;

// An absent label comes back as a marker text, so the comparison fails with a readable message
// instead of dereferencing null.
QString labelText(const QWidget &root, const char *name)
{
    const auto *label = root.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

/// Pixels of `picture` dark enough to read on white.
int darkInk(const QImage &picture)
{
    // Each pixel adds 0 or 1. The alpha test keeps transparent pixels out, since their colour can
    // read as black though nothing is drawn there.
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 170 && qAlpha(picture.pixel(x, y)) > 128;
    return dark;
}

class SvProductScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
        // The rate and the size configuration outlive the fixture, so they are set again before
        // each test.
        SavingRateConfig::flexiInterestRate = 4;
        SvProductProfile account;
        account.id = QStringLiteral("f1");
        account.status = SvProductStatus::Activate;
        account.interestAmount = 64'890;
        for (int i = 0; i < 5; ++i) {
            SvProductTransaction payment;
            payment.status = SvProductTransactionStatus::Completed;
            payment.amount = 1'500;
            payment.after = 2'000'000;
            // 17:00 UTC is midnight at UTC+7, so the newest payment, stamped 15 December, belongs
            // to 16 December there; the other four fall on the days before it.
            payment.updatedAt = QDateTime(QDate(2026, 12, 15 - i), QTime(17, 0), Qt::UTC);
            account.transactions.append(payment);
        }
        fixture.repository.account = account;
        fixture.repository.window = SvProductTimeChecking{QTime(8, 45), QTime(15, 30)};
        bloc = fixture.makeBloc();
        // Run to its end here, so that the window of 08:45 to 15:30 is in the bloc before a test
        // builds its screen.
        tovra::test::runTask(bloc->loadCheckingTime());
    }

    fakes::SavingBlocFixture fixture;
    tovra::test::RecordingNavigation navigation;
    // Declared last and so destroyed first, while the fixture it was made from still exists.
    std::unique_ptr<SvProductBloc> bloc;
};

TEST_F(SvProductScreenTest, ShowsTheAccountTheCashAndAtMostThreePayments)
{
    // 10:00 at UTC+7 lies inside the window, so the switch is live. It is also 16 December there,
    // which lets just one payment of 1.500 count as today's interest.
    tovra::test::FakeClock clock(
        QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch());
    SvProductScreen screen(*bloc, navigation);
    screen.resize(375, 812);
    // Added after the screen exists, so the principal label has to follow a later change of the
    // cash.
    fixture.cash.add(5'000'000);
    settle();
    screen.show();
    settle();

    EXPECT_EQ(labelText(screen, "sv_total_interest"), QStringLiteral("64.890đ"));
    EXPECT_EQ(labelText(screen, "sv_today_interest"), QStringLiteral("1.500đ"));
    EXPECT_EQ(labelText(screen, "sv_expected_interest"), QStringLiteral("520đ"));
    EXPECT_EQ(labelText(screen, "sv_principal"), QStringLiteral("5.000.000đ"));
    // The account holds five payments; the screen lists no more than three of them.
    EXPECT_EQ(screen.findChildren<QLabel *>(QStringLiteral("sv_history_balance")).size(), 3);
    EXPECT_TRUE(screen.card()->switchButton()->isOn());
    EXPECT_TRUE(screen.card()->switchButton()->isLive());
    screen.grab().save(tovra::test::screenshotFolder() + QStringLiteral("/sv_product_screen.png"));

    // The eye stands out on the white card, and a click on it hides the figures.
    auto *eye = screen.findChild<QWidget *>(QStringLiteral("sv_eye"));
    ASSERT_NE(eye, nullptr);
    EXPECT_GT(darkInk(eye->grab().toImage()), 8) << "the eye must show on white";
    // The click goes to the native window at the eye's position, so Qt picks the widget under the
    // pointer and a widget covering the eye would make the test fail. That needs a window that is
    // really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, tovra::test::windowPointOf(*eye));
    settle();
    EXPECT_EQ(labelText(screen, "sv_principal"), i18n(QStringLiteral("Hidden format")));
    EXPECT_GT(darkInk(eye->grab().toImage()), 8) << "the crossed eye too";
}

TEST_F(SvProductScreenTest, UnsubscribingOutsideTheWindowExplainsIt)
{
    // 20:00 at UTC+7 is past the window's end at 15:30.
    tovra::test::FakeClock clock(
        QDateTime(QDate(2026, 12, 16), QTime(20, 0), QTimeZone(7 * 3600)).toMSecsSinceEpoch());
    SvProductScreen screen(*bloc, navigation);
    settle();
    EXPECT_FALSE(screen.card()->switchButton()->isLive());
    screen.card()->switchButton()->click();
    screen.unsubscribeButton()->click();
    settle();
    // The calls are joined into one text, so a fragment is enough to match. Neither click may lead
    // to an account action.
    EXPECT_FALSE(fixture.calls.join(QLatin1Char(' ')).contains(QStringLiteral("action")));
    EXPECT_TRUE(navigation.calls.join(QLatin1Char(' ')).contains(QStringLiteral("dialog")))
        << navigation.calls.join(QLatin1Char('|')).toStdString();
}

// A load that fails shows "Thử lại" instead of the card's empty figures; trying again brings the
// account back.
TEST_F(SvProductScreenTest, AFailedLoadOffersToTryAgain)
{
    // Set before the screen is built, so that its very first load fails.
    fixture.repository.brokenAccount = true;
    SvProductScreen screen(*bloc, navigation);
    screen.resize(375, 812);
    screen.show();
    settle();
    EXPECT_FALSE(screen.card()->isVisible());
    // `isVisible()` is true only if the parents are shown too, which is why the screen was shown
    // before these checks.
    auto *retry = screen.findChild<RoundedTovraButton *>();
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->args().title, QStringLiteral("Thử lại"));

    fixture.repository.brokenAccount = false;
    QTest::mouseClick(retry, Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen.card()->isVisible());
    // The same pointer is read again after the reload: the button is expected to be hidden, not
    // deleted.
    EXPECT_FALSE(retry->isVisible());
    EXPECT_EQ(labelText(screen, "sv_total_interest"), QStringLiteral("64.890đ"));
}

TEST(SvDialogs, PicturesOfTheDialogs)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    fakes::SavingBlocFixture fixture;
    auto bloc = fixture.makeBloc();
    // The dialogs have no parent, so the loop deletes each one itself, and does so while `bloc`,
    // handed to one of them, is alive.
    const std::pair<const char *, QWidget *> dialogs[] = {
        {"sv_active_success", new SvActiveSuccessDialog()},
        {"sv_create_failure", new SvCreateFailure()},
        {"sv_unsubscribe_confirm", new SvUnSubScribeConfirm(*bloc)},
        {"sv_unsubscribe_failure", new SvUnsubscribeFailure()},
        {"sv_tutorial", new SvTutorialDialog()},
    };
    for (const auto &[name, dialog] : dialogs) {
        dialog->adjustSize();
        dialog->show();
        settle();
        // An EXPECT rather than an ASSERT, so a picture that cannot be saved still lets the loop
        // delete this dialog and go on to the next.
        EXPECT_TRUE(dialog->grab().save(tovra::test::screenshotFolder() + QLatin1Char('/') +
                                        QLatin1String(name) + QStringLiteral(".png")));
        delete dialog;
    }
}

} // namespace
} // namespace tovra::saving_product
