// The savings pages against the sandbox: the home's totals and a fixed-term registration it
// picks up from the bus, and the flexible page's account.

#include "core/notification_center.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/data/sv_product_api_service.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "features/saving_product/domain/saving_profile_v2.h"
#include "features/saving_product/domain/sv_product_use_cases.h"
#include "features/saving_product/sv_product_injector.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_detail_screen.h"
#include "features/saving_product/ui/screen/main/saving_main_screen.h"
#include "features/saving_product/ui/screen/main/sv_over_view_card.h"
#include "features/saving_product/ui/widget/saving_detail_card.h"
#include "features/totp/data/totp_service.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/inputs/otp_input_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tovra::test {
namespace {

/// Counts the renew-method changes the application sends.
class CountingSettlement final : public saving_product::SavingUpdateSettlementUseCase
{
public:
    using SavingUpdateSettlementUseCase::SavingUpdateSettlementUseCase;
    // The count is a static shared by all instances because the container's factory makes a new
    // use case for each request; a plain member would start from zero in each of them.
    static int &sent()
    {
        static int count = 0;
        return count;
    }
    // A plain function that hands back the base class's task, so the count goes up when the call
    // is made, before its outcome is known. The change itself still reaches the sandbox.
    QCoro::Task<> call(QString id, QString settlementType) override
    {
        ++sent();
        return SavingUpdateSettlementUseCase::call(std::move(id), std::move(settlementType));
    }
};

class SavingsE2E : public PagesE2E
{
protected:
    // Puts CountingSettlement in the place of the application's own use case. Call it before
    // opening the savings pages, so that the use cases they ask the container for come from the
    // new factory.
    void countSettlements() const
    {
        Container &c = saving_product::svProductInjector();
        c.unregister<saving_product::SavingUpdateSettlementUseCase>();
        // The counting use case is given the container's own repository, so it sends its changes
        // the same way as the one it stands in for.
        c.registerFactory<saving_product::SavingUpdateSettlementUseCase>([&c] {
            return std::make_unique<CountingSettlement>(
                c.get<saving_product::SvProductRepository>());
        });
        // The static lasts as long as the process, so a count left by an earlier test has to be
        // cleared here.
        CountingSettlement::sent() = 0;
    }

    /// Smart OTP set up on this device with the PIN 123456, as the user would.
    void enrolSmartOtp(const QString &email)
    {
        // The service is initialised before it is used, and the one hash it makes of the PIN is
        // both saved on the device and handed to the e-mail confirmation page.
        totp::TotpService &service = totp::totpInjector().get<totp::TotpService>();
        runTask(service.init());
        const QString pinHash = runTask(service.hashPinCode(QStringLiteral("123456")));
        service.saveHashPin(pinHash);
        // Taken before the page is opened, because opening it is what sends the code. The number
        // lets mailedCode tell the new mail from older ones to the same address: with one mail
        // there already, the code wanted is in the second.
        const int mailsBefore = mailCount(email);
        open(QStringLiteral("/totp/verify"),
             totp::EmailConfirmTotpArguments{.pinHash = pinHash, .email = email});
        const QString code = mailedCode(email, mailsBefore);
        QWidget *cells = topPage()->findChild<QWidget *>(QStringLiteral("code"));
        ASSERT_NE(cells, nullptr);
        ASSERT_TRUE(pagesWaitFor([&] { return cells->isVisible(); }));
        // The tap comes first because the digits are typed into whatever has the focus, not into a
        // named field.
        pagesTap(cells);
        pagesTypeIntoFocus(topPage(), code);
        pagesTap(topPage()->findChild<QPushButton *>(QStringLiteral("confirm")));
        ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("totp_success"); }));
        navigation().popToRoot();
    }

    /// The renew card's chip of `title`, then "Lưu thay đổi".
    void changeRenew(QWidget *detail, const QString &title)
    {
        pagesTap(detail->findChild<QWidget *>(QStringLiteral("fixed_detail_change")));
        QAbstractButton *chip = nullptr;
        // The chips are found by their text among all the buttons below the detail. Hidden ones
        // are passed over, so the wait also covers the time until the tap above has brought the
        // chips into view.
        ASSERT_TRUE(pagesWaitFor([&] {
            for (QAbstractButton *b : detail->findChildren<QAbstractButton *>())
                if (b->text() == title && b->isVisible())
                    chip = b;
            return chip != nullptr;
        }));
        chip->click();
        pagesTap(detail->findChild<QWidget *>(QStringLiteral("fixed_detail_action")));
    }

    // Asks the backend through a service of its own instead of reading a page, so it shows what
    // was really stored. The answer is turned into the same text as the chips carry and can be
    // compared with their titles.
    [[nodiscard]] static QString renewOf(const QString &id)
    {
        auto reader =
            saving_product::svProductInjector().create<saving_product::SvProductApiService>();
        return saving_product::svRenewText(
            runTask(reader->getSavingFixedProfile(id)).settlementType);
    }

    // A null root or a missing label gives an empty text. The waits can therefore poll while a
    // page is still being built, and the failure messages can print the result without a check.
    [[nodiscard]] static QString labelText(const QWidget *root, const char *name)
    {
        const auto *label = root ? root->findChild<QLabel *>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(SavingsE2E, TheHomeShowsTheSavingsAndFollowsARegistration)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/saving_main"));
    // The seeded contract of 20,000,000 đ and the active flexible account.
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("20.000.000đ");
    })) << labelText(topPage(), "saving_fixed_amount").toStdString();
    // The flexible account holds all of the demo user's cash: nothing free to prefill.
    EXPECT_TRUE(
        topPage()->findChild<QLineEdit *>(QStringLiteral("saving_amount"))->text().isEmpty());

    // Loads the plans before the registration below, which names its plan by
    // SavingRateConfig::fixedPlanId.
    runTask(saving_product::svProductInjector()
                .get<saving_product::SvProductRepository>()
                .getSavingConfig());

    auto registering =
        saving_product::svProductInjector().create<saving_product::SavingRegisterUseCase>();
    runTask(registering->call({QStringLiteral("FixedTerm"),
                               saving_product::SavingRateConfig::fixedPlanId,
                               QStringLiteral("RenewPrincipal"), 5'000'000}));
    // The registration went straight through the use case and no page took part, so the test posts
    // the event itself. The home answers by showing the new total: 20,000,000 and 5,000,000 make
    // 25,000,000.
    NotificationCenter::post(QStringLiteral("savingDidChangeProfile"));
    EXPECT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("25.000.000đ");
    })) << labelText(topPage(), "saving_fixed_amount").toStdString();
}

TEST_F(SavingsE2E, TheFlexiblePageShowsTheAccountAndItsPayments)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/sv_product"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "sv_total_interest") == QStringLiteral("64.890đ");
    })) << labelText(topPage(), "sv_total_interest").toStdString();
    // Found by name as a QAbstractButton and cast down without a check, so the name `sv_switch`
    // must stay on an SvSwitch. A null pointer stays null through the cast, and the assertion
    // below still catches a missing switch.
    auto *toggle = static_cast<saving_product::SvSwitch *>(
        topPage()->findChild<QAbstractButton *>(QStringLiteral("sv_switch")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(topPage()->findChildren<QLabel *>(QStringLiteral("sv_history_balance")).size(), 3);
}

TEST_F(SavingsE2E, TheTermsShowTheSandboxsSavingsContract)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/new_sv_product/rule"));
    PdfPane *pane = topPage()->findChild<PdfPane *>();
    ASSERT_NE(pane, nullptr);
    // The text can be read only once the document is shown. This wait is given a longer limit than
    // the others, and the state is printed as a number if it runs out.
    ASSERT_TRUE(pagesWaitFor([&] { return pane->state() == PdfPane::State::shown; }, 15000))
        << int(pane->state());
    EXPECT_TRUE(pane->pageText(0).contains(QStringLiteral("TÍCH LŨY")))
        << pane->pageText(0).toStdString();
}

// The fixed-term total ties the steps together: 20,000,000 seeded, 5,000,000 registered and
// 2,000,000 withdrawn leave 23,000,000. Smart OTP is set up at the start because the withdrawal
// ends by asking for its PIN.
TEST_F(SavingsE2E, AContractIsRegisteredItsRenewChangedTwiceAndWithdrawnEarly)
{
    const QString email = QStringLiteral("demo@tovra.vn");
    launch(email);
    enrolSmartOtp(email);
    countSettlements();
    open(QStringLiteral("/saving_main"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("20.000.000đ");
    }));

    // The home screen loads the plans; then register through the estimate and the
    // confirmation, and open the list from the success dialog.
    runTask(saving_product::svProductInjector()
                .get<saving_product::SvProductRepository>()
                .getSavingConfig());
    open(QStringLiteral("/saving_est"), qint64(10'000'000));
    QLineEdit *amount = pagesField(topPage(), QStringLiteral("saving_amount"));
    ASSERT_NE(amount, nullptr);
    // The page was opened with 10,000,000, so the field is emptied first; otherwise the typed
    // digits would join the amount already in it.
    amount->clear();
    pagesType(amount, QStringLiteral("5000000"));
    pagesTap(topPage()->findChild<QWidget *>(QStringLiteral("saving_button")));
    // The estimate and the confirmation both call their button `saving_button`. Without this wait
    // the second tap could land on the estimate again.
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/saving_fixed_register");
    })) << "on top: "
        << topPageName().toStdString();
    pagesTap(topPage()->findChild<QWidget *>(QStringLiteral("saving_button")));
    ImageModalDialog *success = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // findChild looks only below an object and never at the object itself. The overlay may
        // hold the dialog or be the dialog, so both are tried, and with no overlay at all the
        // result stays null.
        success = topOverlay() ? topOverlay()->findChild<ImageModalDialog *>() : nullptr;
        if (!success)
            success = qobject_cast<ImageModalDialog *>(topOverlay());
        return success != nullptr;
    }));
    success->confirmButton()->click();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/saving_fixed_list"); }))
        << topPageName().toStdString();
    // The seeded contract and the one just registered. The count is asserted because the next step
    // takes the last card.
    const auto cards = topPage()->findChildren<QWidget *>(QStringLiteral("saving_contract_card"));
    ASSERT_EQ(cards.size(), 2);

    // The savings home lies beneath: it alone sends the change.
    pagesTap(cards.last()->findChild<ShadowDefaultCard *>());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/saving_fixed_detail"); }));
    changeRenew(topPage(), QStringLiteral("Không gia hạn"));
    ASSERT_TRUE(pagesWaitFor([&] { return CountingSettlement::sent() == 1; }));
    // Goes back to the savings home that is already on the stack, so its bloc is the one that
    // handled the change.
    navigation().popToPath(QStringLiteral("/saving_main"));
    auto *home = qobject_cast<QWidget *>(topPage());
    const auto &profile = static_cast<saving_product::SavingMainScreen *>(home)->bloc().profile();
    // The new contract is the last one here, just as its card was the last in the list. The id is
    // kept because the rest of the test opens the contract by it.
    const QString id = profile->fixedContracts.last()->id;
    // The home's own profile has to follow the change first; after that renewOf checks that the
    // backend holds the same value.
    ASSERT_TRUE(pagesWaitFor([&] {
        return profile->fixedContracts.last()->settlementType == saving_product::SvRenew::NoRenew;
    }));
    EXPECT_EQ(renewOf(id), QStringLiteral("Không gia hạn"));

    // Opened by id with no savings home: the detail sends it itself.
    navigation().popToRoot();
    open(QStringLiteral("/saving_fixed_detail_fcm"), id);
    QWidget *detail = nullptr;
    // This page is given only an id, so the detail is not there at once and is searched for until
    // it appears.
    ASSERT_TRUE(pagesWaitFor([&] {
        detail = topPage()->findChild<QWidget *>(QStringLiteral("saving_fixed_detail"));
        return detail != nullptr;
    }));
    changeRenew(detail, QStringLiteral("Chỉ tiền gốc"));
    ASSERT_TRUE(pagesWaitFor([&] { return CountingSettlement::sent() == 2; }));
    // Polled, unlike the first change, because the counter goes up before the request has been
    // answered and the backend may still hold the old value for a moment.
    ASSERT_TRUE(pagesWaitFor([&] { return renewOf(id) == QStringLiteral("Chỉ tiền gốc"); }));

    // Early withdrawal from the detail: the withdraw screen, the confirmation, Smart OTP.
    navigation().popToRoot();
    // The home is opened beneath the detail this time, since the withdrawal is expected to end on
    // it.
    open(QStringLiteral("/saving_main"));
    open(QStringLiteral("/saving_fixed_detail_fcm"), id);
    // `detail` still points into the page that popToRoot took away, so it is set anew from the
    // page now on top.
    ASSERT_TRUE(pagesWaitFor([&] {
        detail = topPage()->findChild<QWidget *>(QStringLiteral("saving_fixed_detail"));
        return detail != nullptr;
    }));
    // The same button that saved the renew change in changeRenew starts the withdrawal when no
    // change is being made.
    pagesTap(detail->findChild<QWidget *>(QStringLiteral("fixed_detail_action")));
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/withdraw_input"); }));
    QLineEdit *withdrawn = pagesField(topPage(), QStringLiteral("withdrawAmountField"));
    ASSERT_NE(withdrawn, nullptr);
    pagesType(withdrawn, QStringLiteral("2000000"));
    pagesTap(topPage()->findChild<QWidget *>(QStringLiteral("withdrawNext")));
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/saving_withdral_confirm"); }));
    // The amount received equals the amount typed: nothing is taken off for withdrawing early.
    EXPECT_EQ(static_cast<saving_product::SavingDetailCard *>(
                  topPage()->findChild<QWidget *>(QStringLiteral("saving_detail_card")))
                  ->value(QStringLiteral("Thực nhận")),
              QStringLiteral("2.000.000đ"));
    pagesTap(pagesButton(topPage(), QStringLiteral("Rút tiền")));
    ImageModalDialog *warning = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        warning = topOverlay() ? topOverlay()->findChild<ImageModalDialog *>() : nullptr;
        if (!warning)
            warning = qobject_cast<ImageModalDialog *>(topOverlay());
        return warning != nullptr;
    }));
    // In this warning the cancel button is the one that goes on with the withdrawal, as the PIN
    // page that follows shows.
    warning->cancelButton()->click();
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/totp/confirm"); }))
        << topPageName().toStdString();
    OtpInputView *pin = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        pin = topPage()->findChild<OtpInputView *>();
        return pin && pin->isVisible();
    }));
    pagesTap(pin);
    pagesTypeIntoFocus(topPage(), QStringLiteral("123456"));
    // No button is tapped after the PIN: the sixth digit alone moves on to the code page.
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/totp/code_detail"); }))
        << topPageName().toStdString();
    pagesTap(topPage()->findChild<QWidget *>(QStringLiteral("totpConfirmTransaction")));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QStringLiteral("/saving_main"); }))
        << topPageName().toStdString();
    ASSERT_TRUE(pagesWaitFor([&] {
        return labelText(topPage(), "saving_fixed_amount") == QStringLiteral("23.000.000đ");
    })) << labelText(topPage(), "saving_fixed_amount").toStdString();

    // The history's fixed-term tab lists the early withdrawal.
    open(QStringLiteral("/sv_product/history"), 1);
    ASSERT_TRUE(pagesWaitFor([&] {
        for (const QLabel *tag :
             topPage()->findChildren<QLabel *>(QStringLiteral("fixed_transaction_tag")))
            if (tag->text() == QStringLiteral("Rút trước hạn"))
                return true;
        return false;
    }));
}

} // namespace
} // namespace tovra::test
