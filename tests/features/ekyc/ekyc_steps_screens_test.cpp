// Writes PNGs of the verification step pages when TOVRA_SCREENSHOT_DIR is set; skipped otherwise.
#include "core/i18n.h"
#include "ekyc_steps_fakes.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_screen.h"
#include "features/ekyc/congratulation/ui/ekyc_confetti_view.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"
#include "features/ekyc/verify_phone/ui/input_phone_notifier.h"
#include "features/ekyc/verify_phone/ui/input_phone_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_notifier.h"
#include "features/ekyc/verify_phone/ui/verify_phone_code_view.h"
#include "features/ekyc/verify_phone/ui/verify_phone_screen.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/picture_checks.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

// Fixture for the picture tests. Each test builds a page from the fakes, brings it into the state
// worth seeing and passes it to save().
class EkycStepsScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = qEnvironmentVariable("TOVRA_SCREENSHOT_DIR");
        // Skipping returns from SetUp and keeps the test body from running, so no translations are
        // loaded and no page is built when no folder is given.
        if (m_dir.isEmpty())
            GTEST_SKIP() << "TOVRA_SCREENSHOT_DIR not set";
        loadTranslations(QStringLiteral("vi"));
        SizeConfig::init(QSizeF(540, 1080));
    }

    // Shows the page at a fixed size, lets it settle and writes it under the given name. Both
    // checks are non-fatal, so a blank picture is still written and can be looked at, and later
    // pages of the same test are still taken.
    void save(QWidget &page, const QString &name)
    {
        page.resize(540, 1080);
        page.show();
        tovra::test::settleForPicture(400);
        const QImage picture = page.grab().toImage();
        EXPECT_TRUE(tovra::test::showsSomething(picture)) << name.toStdString() << " is blank";
        EXPECT_TRUE(picture.save(m_dir + u'/' + name + QStringLiteral(".png")));
    }

    QString m_dir;
    // Declared before the two members below because they bind to it while being constructed, and
    // members are initialised in declaration order.
    test::Journal journal;
    test::StepsNavigation navigation{journal};
    test::StepsNavigators navigators{journal};
};

TEST_F(EkycStepsScreens, VerifyPhonePages)
{
    test::FakePhoneVerification phone(journal);
    auto current = std::make_shared<test::FakeCurrentUserBackend>();
    current->record = account::UserBackend{};
    // This number has ten digits but is not accepted, so pressing continue leaves the page on the
    // input step with its error showing.
    current->record->phone = QStringLiteral("0212345678");
    VerifyPhoneScreen screen({navigators, navigation, phone, current,
                              std::make_shared<test::FakeUpdateUserBackend>(journal)},
                             {});
    screen.inputView()->continueButton()->click();
    save(screen, QStringLiteral("ekyc_verify_phone_1_invalid"));
    screen.inputView()->notifier()->setText(QStringLiteral("0912345678"));
    screen.inputView()->continueButton()->click();
    // The code view does not exist until the number has been accepted. The fatal check stops the
    // test before the null view would be used below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.codeView() != nullptr; }, 5000));
    screen.codeView()->notifier()->setCode(QStringLiteral("123"));
    // Submits through the notifier with an incomplete code of three digits, without going through
    // the page's button, and with no completion callback.
    screen.codeView()->notifier()->onSubmit({});
    save(screen, QStringLiteral("ekyc_verify_phone_2_code"));
}

TEST_F(EkycStepsScreens, UsageAgreement)
{
    // Removes its folder when destroyed. It is declared before the screens, so it is destroyed
    // after them and the PDF exists as long as they do.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("contract.pdf"));
    {
        // The inner scope ends the painter first and the writer after it, so the PDF is finished
        // before the notifier is asked for its path.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(18);
        painter.setFont(font);
        painter.drawText(QRectF(0, 300, writer.width(), 400), Qt::AlignHCenter,
                         QStringLiteral("HỢP ĐỒNG MỞ TÀI KHOẢN"));
        font.setPointSize(10);
        painter.setFont(font);
        // Baselines run from 1000 to 1000 + 29 * 250 = 8250. At the writer's default of 1200 dots
        // per inch a 10 point font is about 167 units high, so a step of 250 keeps the lines
        // apart.
        for (int i = 0; i < 30; ++i)
            painter.drawText(
                QPointF(400, 1000 + i * 250),
                QStringLiteral("Điều %1. Nội dung điều khoản của hợp đồng.").arg(i + 1));
    }
    auto *holder = new UsageAgreementNotifier(
        UsageAgreementNotifier::Deps{navigators,
                                     navigation,
                                     std::make_shared<test::FakeConfirmComplete>(journal),
                                     std::make_shared<test::FakeCurrentUserBackend>(),
                                     std::make_shared<test::FakeGetUserBackend>(journal),
                                     std::make_shared<test::FakeGetUserInfo>(journal),
                                     std::make_shared<test::FakeSignContract>(journal),
                                     {},
                                     [pdf]() -> QCoro::Task<QString> { co_return pdf; }});
    UsageAgreementScreen screen(holder, {});
    save(screen, QStringLiteral("ekyc_usage_agreement"));

    // The same dependencies with a preview that cannot be produced, for the picture of the error
    // state.
    auto *failing = new UsageAgreementNotifier(
        UsageAgreementNotifier::Deps{navigators,
                                     navigation,
                                     std::make_shared<test::FakeConfirmComplete>(journal),
                                     std::make_shared<test::FakeCurrentUserBackend>(),
                                     std::make_shared<test::FakeGetUserBackend>(journal),
                                     std::make_shared<test::FakeGetUserInfo>(journal),
                                     std::make_shared<test::FakeSignContract>(journal),
                                     {},
                                     []() -> QCoro::Task<QString> {
                                         throw std::runtime_error("Error parsing asset file!");
                                         // Never reached, but it makes the lambda a coroutine. The
                                         // exception is then stored in the returned task and
                                         // appears when the task is awaited. Without it the lambda
                                         // would be a plain function and throw at the call itself.
                                         co_return QString();
                                     }});
    UsageAgreementScreen failed(failing, {});
    save(failed, QStringLiteral("ekyc_usage_agreement_failed"));
}

TEST_F(EkycStepsScreens, CongratulationFinish)
{
    auto current = std::make_shared<test::FakeCurrentUserBackend>();
    // The page needs a record. With none, its notifier counts as loading and the picture would
    // show just the indicator.
    current->record = account::UserBackend{};
    CongratulationFinishEkycScreen screen(
        new CongratulationFinishEkycNotifier(navigators, current));
    save(screen, QStringLiteral("ekyc_congratulation_finish"));
}

} // namespace
} // namespace tovra::ekyc
