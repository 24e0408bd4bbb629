// A deposit through the real pages against the sandbox: the amount, the confirmation, the
// payment information with the gateway's accounts, the transfer arriving, the balance and the
// open detail of the order.

#include "core/registry/container.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/account_detail_screen.h"
#include "features/deposit_withdraw/ui/add_account_screen.h"
#include "features/deposit_withdraw/ui/choose_bank_sheet.h"
#include "features/deposit_withdraw/ui/deposit_guide_pager.h"
#include "features/deposit_withdraw/ui/deposit_information_parts.h"
#include "features/deposit_withdraw/ui/deposit_information_screen.h"
#include "features/deposit_withdraw/ui/deposit_input_screen.h"
#include "features/deposit_withdraw/ui/dividend_detail_screen.h"
#include "features/deposit_withdraw/ui/dw_detail_screen.h"
#include "features/deposit_withdraw/ui/user_accounts_screen.h"
#include "features/deposit_withdraw/ui/withdraw_confirm_sheet.h"
#include "features/deposit_withdraw/ui/withdraw_input_screen.h"
#include "order_flow_steps.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/figure_label.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/exception_dailog.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"

#include "core/i18n.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>

namespace tovra::test {
namespace {

// Runs deposits, withdrawals, bank accounts and rights registration through the app's real pages
// against a sandbox server. The tests launch the app as kFlowTrader, open a route, tap and type,
// and use pagesWaitFor for what arrives later, since pages load and requests finish
// asynchronously. Results are then compared with the sandbox ledger or with a fresh use-case call,
// not only with the screen. Two helpers carry the server's side of an order: submitWithMailedCode
// confirms a withdrawal with the mailed code, and completeTransfer lets the bank's part happen
// while a detail page is open. Tests that listen to NotificationCenter subscribe before the
// triggering step and unsubscribe afterwards, because the callbacks write into local vectors.
class MoneyE2E : public OrderFlowPages
{
protected:
    // Matches the whole text of a label, not a part of it, and looks at descendants of root only.
    // QLabel and FigureLabel are searched separately, so an amount is found whichever of the two
    // draws it. Visibility is not considered: a hidden label with the text counts too.
    [[nodiscard]] static bool showsText(const QWidget *root, const QString &text)
    {
        const auto labels = root->findChildren<QLabel *>();
        const auto figures = root->findChildren<FigureLabel *>();
        return std::any_of(labels.begin(), labels.end(),
                           [&](const QLabel *label) { return label->text() == text; }) ||
               std::any_of(figures.begin(), figures.end(),
                           [&](const FigureLabel *figure) { return figure->text() == text; });
    }

    /// The bank's transfer arrives: later than the detail opened, as it does for a user. The
    /// detail hears only of messages made after it opened by the app's network-corrected
    /// clock, which under load can run a few hundred milliseconds ahead of the server's.
    void completeTransfer(const char *kind, qint64 id) const
    {
        // The clock has to move before the money does, so that the transfer's message gets the
        // later time. With the app 300 ms ahead, a detail opened at server time 10.0 s counts from
        // 10.3 s; a message made at 10.1 s would be passed over, while the 2000 ms shift stamps it
        // 12.1 s.
        postSandboxControl(m_server, QStringLiteral("/__sandbox/clock"),
                           nlohmann::ordered_json{{"shiftMs", 2000}});
        postSandboxControl(m_server, QStringLiteral("/__sandbox/money"),
                           nlohmann::ordered_json{{"kind", kind}, {"id", id}});
    }

    /// Sends the withdrawal of the confirmation sheet with the code the sandbox mailed.
    void submitWithMailedCode(deposit_withdraw::WithdrawConfirmBottomSheet *confirm)
    {
        // Counted before the tap that triggers the mail, so that mailedCode can tell the new
        // message from those already in the trader's mailbox.
        const int mailsBefore = mailCount(kFlowTrader);
        pagesTap(confirm->findChild<QWidget *>(QStringLiteral("withdrawSubmit")));
        ekyc::EmailVerifyOtpBottomSheet *codeSheet = nullptr;
        // A fatal assertion in this helper returns from the helper alone; the calling test carries
        // on to its own next wait.
        ASSERT_TRUE(pagesWaitFor([&] {
            // The sheet can sit inside the top overlay or be the overlay itself, so both are
            // tried. The pointer is assigned anew on every poll and never carries over from an
            // earlier overlay.
            codeSheet = topOverlay() ? topOverlay()->findChild<ekyc::EmailVerifyOtpBottomSheet *>()
                                     : nullptr;
            if (!codeSheet)
                codeSheet = qobject_cast<ekyc::EmailVerifyOtpBottomSheet *>(topOverlay());
            return codeSheet != nullptr;
        })) << "the e-mail code sheet did not open";
        const QString code = mailedCode(kFlowTrader, mailsBefore);
        // The code is typed once the sheet's notifier holds a timer value, which is not yet there
        // when the sheet first appears.
        EXPECT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
        pagesType(codeSheet->codeField()->field(), code);
        // The sheet may be gone once the code is typed. The overlay is checked first, so with
        // nothing open the button is neither looked at nor tapped.
        if (topOverlay() && codeSheet->confirmButton()->isVisible())
            pagesTap(codeSheet->confirmButton());
    }

    // Runs pending events before grabbing the app, so that the picture has the latest state. The
    // result of save() is not looked at: a picture that cannot be written does not fail the test.
    void snap(const char *name) const
    {
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }
};

// Follows one order from the amount to the credited balance. The same deposit is seen on the
// payment information, found again in the history as pending, and then watched on its detail page
// while the transfer completes.
TEST_F(MoneyE2E, DepositOfAHundredThousandIsCreditedAndTheOpenDetailShowsItCompleted)
{
    launch(kFlowTrader);
    // The final check is relative to this figure, so the test does not depend on how much the demo
    // account starts with.
    const qint64 cashBefore = ledger()["cash"].get<qint64>();

    open(QStringLiteral("/dw/deposit_input"));
    auto *input = qobject_cast<deposit_withdraw::DepositInputScreen *>(topPage());
    ASSERT_NE(input, nullptr);
    // Only digits are typed; the field itself adds the grouping dots and the currency sign,
    // turning 100000 into 100.000đ.
    pagesType(input->amountField(), QStringLiteral("100000"));
    EXPECT_EQ(input->amountField()->text(), QStringLiteral("100.000đ"));
    ASSERT_TRUE(input->nextButton()->isEnabled());
    // The picture waits for the button's 200 ms fade to its enabled fill.
    EXPECT_TRUE(pagesWaitFor([&] {
        // Samples one pixel at half the width and four rows from the top, near the edge and away
        // from the centre of the button. It equals the effective fill only when the fade has
        // ended.
        const QImage drawn = input->nextButton()->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, 4) == input->nextButton()->effectiveFillColor();
    }));
    snap("money_deposit_input");
    pagesTap(input->nextButton());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/deposit_pre_order"); }));
    snap("money_deposit_pre_order");
    pagesTap(pagesButton(topPage(), QStringLiteral("Xác nhận")));

    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/deposit_information"); }));
    auto *information = qobject_cast<deposit_withdraw::DepositInformationScreen *>(topPage());
    ASSERT_NE(information, nullptr);
    EXPECT_TRUE(pagesWaitFor([&] { return showsText(information, QStringLiteral("100.000đ")); }));
    EXPECT_EQ(information->findChildren<QWidget *>(QStringLiteral("depositBankTile")).size(), 3);
    // The whole stack is walked, not just its top: a confirmation left underneath would be reached
    // again by going back from the payment information.
    for (int i = 0; i < navigation().routeCount(); ++i)
        EXPECT_NE(navigation().routeName(i), QStringLiteral("/dw/deposit_pre_order"))
            << "the confirmation left the stack";
    // Each receiving bank shows its logo over its code; a tap chooses another bank.
    const auto tiles = [&] {
        // Looked up afresh on each call, so no tile pointer is kept across a tap that may rebuild
        // the tiles.
        return information->findChildren<deposit_withdraw::DepositBankTile *>();
    };
    EXPECT_TRUE(pagesWaitFor([&] {
        const auto logos = information->findChildren<NetworkImageWithTovraHolder *>(
            QStringLiteral("depositBankLogo"));
        // The count is part of the condition because none_of is true for an empty list: without it
        // the wait would end before a single logo existed.
        return logos.size() == 3 && std::none_of(logos.begin(), logos.end(), [](const auto *logo) {
                   return logo->showsPlaceholder();
               });
    })) << "the banks' logos did not load";
    ASSERT_TRUE(tiles().front()->isSelected());
    pagesTap(tiles().at(1));
    // The size is tested before at(1), which keeps the index in range if a poll falls while the
    // tiles are being replaced.
    ASSERT_TRUE(pagesWaitFor([&] { return tiles().size() == 3 && tiles().at(1)->isSelected(); }));
    EXPECT_FALSE(tiles().front()->isSelected());
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto logos = information->findChildren<NetworkImageWithTovraHolder *>(
            QStringLiteral("depositBankLogo"));
        return std::none_of(logos.begin(), logos.end(),
                            [](const auto *logo) { return logo->showsPlaceholder(); });
    }));
    // The terms update the demo account is asked to accept may cover the page: accept it first.
    const auto terms = [&]() -> QWidget * {
        // Goes through every route, since the terms need not be on top. The type is recognised by
        // its class name through the meta-object, so its header is not needed here; null means
        // that no such page is open.
        for (int i = 0; i < navigation().routeCount(); ++i)
            if (QWidget *content = navigation().routeContent(i);
                content && content->inherits("tovra::authentication::SignContact"))
                return content;
        return nullptr;
    };
    if (QWidget *open = terms()) {
        if (auto *accept = pagesButton(open, QStringLiteral("Xác nhận"))) {
            pagesTap(accept);
            EXPECT_TRUE(pagesWaitFor([&] { return terms() == nullptr; }));
        }
    }
    // So may the education tip a first-time user gets.
    const auto tipClose = [&]() -> QWidget * {
        // findChild also returns hidden widgets, so a tip that exists but is not visible is
        // reported as null, the same as no tip.
        auto *close = m_app->window()->findChild<QWidget *>(QStringLiteral("firstTimeClose"));
        return close && close->isVisible() ? close : nullptr;
    };
    // Running out of these 2000 ms is a normal outcome, not a failure: the tip need not appear,
    // and the test then simply goes on.
    if (pagesWaitFor([&] { return tipClose() != nullptr; }, 2000)) {
        pagesTap(tipClose());
        EXPECT_TRUE(pagesWaitFor([&] { return tipClose() == nullptr; }));
    }
    snap("money_deposit_information");

    // The reminder opens the guide, whose pictures keep their page across its tabs.
    pagesTap(information->findChild<QWidget *>(QStringLiteral("depositReminder")));
    deposit_withdraw::Deposit9PayGuideBottomSheet *guide = nullptr;
    // The guide is searched for under the whole app, and being found is not enough: it must also
    // be visible before its pager is used.
    ASSERT_TRUE(pagesWaitFor([&] {
        guide = m_app->findChild<deposit_withdraw::Deposit9PayGuideBottomSheet *>();
        return guide && guide->isVisible();
    }));
    ASSERT_EQ(guide->pager()->currentPage(), 0);
    EXPECT_EQ(guide->height(), deposit_withdraw::Deposit9PayGuideBottomSheet::sheetHeight());
    guide->pager()->controller().animateToPage(2);
    // The position is fractional while the pages slide, so reaching exactly 2.0 means the
    // animation has come to rest on the third page.
    ASSERT_TRUE(pagesWaitFor([&] { return guide->pager()->pages()->position() == 2.0; }));
    // Checkable buttons are taken as the tab chips; other buttons of the guide are skipped. A chip
    // narrower than its size hint has less room than its content asks for.
    for (QPushButton *chip : guide->findChildren<QPushButton *>()) {
        if (chip->isCheckable()) {
            EXPECT_GE(chip->width(), chip->sizeHint().width()) << "a tab chip is squeezed";
        }
    }
    drainEvents(30);
    snap("money_deposit_guide");
    // Switches away from the tab and back. The page number is then read from both the pager and
    // the page view inside it, because a rebuilt view could start at 0 while the pager still
    // remembered 2.
    guide->showTab(false);
    drainEvents(5);
    guide->showTab(true);
    drainEvents(5);
    EXPECT_EQ(guide->pager()->currentPage(), 2);
    EXPECT_EQ(guide->pager()->pages()->currentPage(), 2);
    navigation().pop();
    // Waits for the sheet to be destroyed, not merely hidden, since findChild would still return a
    // hidden one.
    ASSERT_TRUE(pagesWaitFor(
        [&] { return !m_app->findChild<deposit_withdraw::Deposit9PayGuideBottomSheet *>(); }));

    // The history opens the order's detail while the transfer is still on its way.
    auto history = deposit_withdraw::depositWithdrawInjector()
                       .create<deposit_withdraw::DwGetDepositOrdersUseCase>();
    // The range reaches a day to each side of now, so an order made moments ago is inside it even
    // if the clocks of app and server differ a little.
    const auto page = runTask(history->call({.page = 1,
                                             .status = deposit_withdraw::DepositStatus::pending,
                                             .from = QDateTime::currentDateTimeUtc().addDays(-1),
                                             .to = QDateTime::currentDateTimeUtc().addDays(1)}));
    ASSERT_FALSE(page.items.isEmpty());
    // The first item is taken to be the order just made; the amount check below supports that.
    const deposit_withdraw::DepositDetail pending = page.items.front();
    EXPECT_EQ(pending.amount, 100000);
    navigation().pop();
    // The detail receives the order as it was read while pending, so it begins with the old status
    // and has to learn of the change by itself.
    open(QStringLiteral("/dw/deposit_detail"), pending);
    auto *detail = qobject_cast<deposit_withdraw::DepositDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(showsText(detail, QStringLiteral("Chờ xác nhận")));
    // The cancel button belongs to a pending order: it is expected here and must be gone after the
    // transfer completes.
    EXPECT_NE(detail->findChild<QWidget *>(QStringLiteral("depositCancel")), nullptr);
    snap("money_deposit_detail_pending");

    std::vector<deposit_withdraw::DepositDetail> posted;
    // Subscribed before the transfer, so the message cannot be missed. The callback holds posted
    // by reference; only non-fatal checks stand between here and the unsubscribe, so the test
    // cannot return early and leave the callback with a dead vector.
    NotificationCenter::subscribe(
        QStringLiteral("did_update_deposit_detail"), this, [&](const QVariant &payload) {
            posted.push_back(payload.value<deposit_withdraw::DepositDetail>());
        });
    completeTransfer("deposit", pending.id);
    EXPECT_TRUE(pagesWaitFor([&] { return showsText(detail, QStringLiteral("Thành công")); }))
        << "the open detail did not follow the completed transfer";
    EXPECT_EQ(detail->findChild<QWidget *>(QStringLiteral("depositCancel")), nullptr);
    EXPECT_TRUE(pagesWaitFor([&] { return !posted.empty(); }));
    // EXPECT lets the test run on after a failure, and back() on an empty vector is undefined,
    // hence the guard.
    if (!posted.empty()) {
        EXPECT_EQ(posted.back().status, deposit_withdraw::DepositStatus::success);
    }
    NotificationCenter::unsubscribe(QStringLiteral("did_update_deposit_detail"), this);
    EXPECT_EQ(ledger()["cash"].get<qint64>(), cashBefore + 100000);
    snap("money_deposit_detail_success");
}

// An amount of 5000 disables the button but can still be submitted from the keyboard. The request
// therefore reaches the sandbox from the confirmation page, and it is the refusal coming back that
// is tested.
TEST_F(MoneyE2E, TheSandboxRefusesADepositBelowTheMinimum)
{
    launch(kFlowTrader);
    open(QStringLiteral("/dw/deposit_input"));
    auto *input = qobject_cast<deposit_withdraw::DepositInputScreen *>(topPage());
    ASSERT_NE(input, nullptr);
    pagesType(input->amountField(), QStringLiteral("5000"));
    EXPECT_FALSE(input->nextButton()->isEnabled());
    // The keyboard's submit goes on whatever the button shows.
    QTest::keyClick(input->amountField(), Qt::Key_Return);
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/deposit_pre_order"); }));
    EXPECT_TRUE(showsText(topPage(), QStringLiteral("5.000đ")));
    pagesTap(pagesButton(topPage(), QStringLiteral("Xác nhận")));
    EXPECT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; })) << "no exception dialog";
    // The refusal appears as an overlay, so the route below must still be the confirmation and not
    // the payment information.
    EXPECT_EQ(topPageName(), QStringLiteral("/dw/deposit_pre_order"));
}

// Adds an account by way of the bank chooser, one rejected number and one accepted number, then
// finds it in the list and opens it. The list shows the number masked and the detail shows it in
// full.
TEST_F(MoneyE2E, ABankAccountIsAddedThroughTheChooserAndListed)
{
    launch(kFlowTrader);
    open(QStringLiteral("/dw/add_account"));
    auto *form = qobject_cast<deposit_withdraw::AddAccountScreen *>(topPage());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_TRUE(pagesWaitFor([&] {
        return !form->findChild<QLineEdit *>(QStringLiteral("addAccountHolder"))->text().isEmpty();
    })) << "the holder's name comes from the identity record";
    snap("money_add_account");

    pagesTap(form->bankField());
    // An open chooser is not enough: its bank tiles must be there too, because the test taps the
    // first one.
    ASSERT_TRUE(pagesWaitFor([&] {
        return qobject_cast<deposit_withdraw::ChooseBankBottomSheet *>(topOverlay()) != nullptr &&
               !topOverlay()->findChildren<QWidget *>(QStringLiteral("bankTile")).isEmpty();
    }));
    EXPECT_TRUE(pagesWaitFor([&] {
        const auto logos = topOverlay()->findChildren<ImageCloudStorage *>();
        // all_of is true for an empty list, so at least one logo is required before their stages
        // count.
        return !logos.isEmpty() && std::all_of(logos.begin(), logos.end(), [](const auto *logo) {
            return logo->stage() == ImageCloudStorage::Stage::shown;
        });
    })) << "every bank shows its logo from the storage";
    snap("money_choose_bank");
    pagesTap(topOverlay()->findChildren<QWidget *>(QStringLiteral("bankTile")).front());
    ASSERT_TRUE(pagesWaitFor([&] { return !form->bankField()->text().isEmpty(); }));
    EXPECT_EQ(topOverlay(), nullptr) << "the chooser closes on a choice";

    // Four digits are refused here, without a request.
    pagesType(form->numberField(), QStringLiteral("12a34"));
    EXPECT_EQ(form->numberField()->text(), QStringLiteral("1234"));
    pagesTap(form->saveButton());
    // The error label exists from the start and is merely hidden, so the test follows its
    // visibility and not its presence.
    auto *error = form->findChild<QLabel *>(QStringLiteral("addAccountNumberError"));
    EXPECT_TRUE(pagesWaitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), i18n(QStringLiteral("account_number_invalid")));
    snap("money_add_account_invalid");
    // The new digits are added to the 1234 still in the field, giving 123456789. This is why the
    // list is later expected to show ****6789 and the detail the full nine digits.
    pagesType(form->numberField(), QStringLiteral("56789"));
    EXPECT_FALSE(error->isVisible()) << "editing the number hides the error";
    pagesTap(form->saveButton());
    // Leaving the form is the sign that the account was saved; after the refused number the page
    // stayed open.
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() != QStringLiteral("/dw/add_account"); }));

    open(QStringLiteral("/dw/user_accounts"));
    ASSERT_TRUE(pagesWaitFor([&] { return showsText(topPage(), QStringLiteral("****6789")); }));
    snap("money_user_accounts");
    const auto rows = topPage()->findChildren<QWidget *>(QStringLiteral("dwAccountRow"));
    ASSERT_FALSE(rows.isEmpty());
    // The last row is taken as the account just added; the full number on the detail page confirms
    // it.
    pagesTap(rows.back());
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/account_detail"); }));
    EXPECT_TRUE(pagesWaitFor([&] { return showsText(topPage(), QStringLiteral("123456789")); }));
    snap("money_account_detail");
}

// Takes a withdrawal from the amount through the confirmation sheet and the mailed code to its
// detail, then lets the bank pay out while that detail is open.
TEST_F(MoneyE2E, AWithdrawalConfirmedByTheMailedCodeOpensItsDetail)
{
    launch(kFlowTrader);
    const qint64 cashBefore = ledger()["cash"].get<qint64>();
    open(QStringLiteral("/dw/withdraw_input"));
    auto *input = qobject_cast<deposit_withdraw::WithdrawInputView *>(topPage());
    ASSERT_NE(input, nullptr);
    auto *available = input->findChild<QLabel *>(QStringLiteral("withdrawAvailable"));
    // The label becomes visible once the available amount is known. Typing earlier would have the
    // amount judged without its limit.
    ASSERT_TRUE(pagesWaitFor([&] { return available->isVisible(); }));
    pagesType(input->amountField(), QStringLiteral("200000"));
    EXPECT_EQ(input->amountField()->text(), QStringLiteral("200.000đ"));
    ASSERT_TRUE(input->nextButton()->isEnabled()) << available->text().toStdString();
    EXPECT_TRUE(pagesWaitFor([&] {
        const QImage drawn = input->nextButton()->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, 4) == input->nextButton()->effectiveFillColor();
    }));
    snap("money_withdraw_input");
    pagesTap(input->nextButton());
    deposit_withdraw::WithdrawConfirmBottomSheet *confirm = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        confirm = qobject_cast<deposit_withdraw::WithdrawConfirmBottomSheet *>(topOverlay());
        // A "-" stands where the account's data has yet to arrive, so the sheet counts as ready
        // only when the bank row exists and no label reads "-".
        return confirm != nullptr &&
               confirm->findChild<QWidget *>(QStringLiteral("withdrawBankRow")) != nullptr &&
               !showsText(confirm, QStringLiteral("-"));
    }));
    EXPECT_TRUE(showsText(confirm, QStringLiteral("200.000đ")));
    snap("money_withdraw_confirm");

    submitWithMailedCode(confirm);
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QStringLiteral("/dw/withdraw_detail");
    })) << "on top: "
        << topPageName().toStdString();
    auto *detail = qobject_cast<deposit_withdraw::WithdrawDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(showsText(detail, QStringLiteral("200.000đ")));
    // The amount screen must be gone from the entire stack, so going back from the detail does not
    // return to a form that has already been sent.
    for (int i = 0; i < navigation().routeCount(); ++i)
        EXPECT_NE(navigation().routeName(i), QStringLiteral("/dw/withdraw_input"))
            << "the amount screen left the stack";
    snap("money_withdraw_detail");
    // Both outcomes are accepted while the order is pending: cash left as it was or already
    // reduced. It must not have grown.
    EXPECT_LE(ledger()["cash"].get<qint64>(), cashBefore);

    // The bank pays out: the open detail fetches the order again and tells the history.
    auto history = deposit_withdraw::depositWithdrawInjector()
                       .create<deposit_withdraw::DwGetWithdrawalOrdersUseCase>();
    const auto page = runTask(history->call({.page = 1,
                                             .status = deposit_withdraw::WithdrawStatus::pending,
                                             .from = QDateTime::currentDateTimeUtc().addDays(-1),
                                             .to = QDateTime::currentDateTimeUtc().addDays(1)}));
    ASSERT_FALSE(page.items.isEmpty());
    std::vector<deposit_withdraw::WithdrawDetail> posted;
    // Registered before the payout and removed after the last use of posted, with only non-fatal
    // checks in between, because the callback refers to that local vector.
    NotificationCenter::subscribe(
        QStringLiteral("did_update_withdraw_detail"), this, [&](const QVariant &payload) {
            posted.push_back(payload.value<deposit_withdraw::WithdrawDetail>());
        });
    completeTransfer("withdraw", page.items.front().id);
    EXPECT_TRUE(pagesWaitFor([&] {
        // The expected label comes from the app's own status text, so the check follows the
        // wording in use.
        return showsText(detail, deposit_withdraw::withdrawStatusText(
                                     deposit_withdraw::WithdrawStatus::success));
    })) << "the open detail did not follow the completed transfer";
    EXPECT_EQ(detail->findChild<QWidget *>(QStringLiteral("withdrawCancel")), nullptr);
    EXPECT_TRUE(pagesWaitFor([&] { return !posted.empty(); }));
    if (!posted.empty()) {
        EXPECT_EQ(posted.back().status, deposit_withdraw::WithdrawStatus::success);
    }
    NotificationCenter::unsubscribe(QStringLiteral("did_update_withdraw_detail"), this);
    snap("money_withdraw_detail_success");
}

// The sandbox holds its answer for 4000 ms while the client waits 1000 ms, so the withdrawal is
// booked but the app cannot know it. The test checks the message, the reloaded limit, and that
// sending the request again creates nothing new.
TEST_F(MoneyE2E, AWithdrawalAnsweredAfterTheTimeOutMayHaveGoneThroughAndIsMadeOnce)
{
    launch(kFlowTrader);
    open(QStringLiteral("/dw/withdraw_input"));
    auto *input = qobject_cast<deposit_withdraw::WithdrawInputView *>(topPage());
    ASSERT_NE(input, nullptr);
    auto *available = input->findChild<QLabel *>(QStringLiteral("withdrawAvailable"));
    ASSERT_TRUE(pagesWaitFor([&] { return available->isVisible(); }));
    const auto figure = [&] {
        // Drops every non-digit, so 1.000.000đ becomes 1000000. text() returns a copy, which
        // leaves the label untouched. A text without digits gives 0.
        return available->text().remove(QRegularExpression(QStringLiteral("\\D"))).toLongLong();
    };
    // Read after the label has become visible; a figure taken earlier would spoil the comparison
    // after the timeout.
    const qint64 availableBefore = figure();
    pagesType(input->amountField(), QStringLiteral("200000"));
    pagesTap(input->nextButton());
    deposit_withdraw::WithdrawConfirmBottomSheet *confirm = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        confirm = qobject_cast<deposit_withdraw::WithdrawConfirmBottomSheet *>(topOverlay());
        return confirm != nullptr &&
               confirm->findChild<QWidget *>(QStringLiteral("withdrawBankRow")) != nullptr &&
               !showsText(confirm, QStringLiteral("-"));
    }));

    // The sandbox books the withdrawal at once but answers after the client gave up.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       nlohmann::ordered_json{{"method", "POST"},
                                              {"path", "/api/payment/withdraw-order"},
                                              {"times", 1},
                                              {"delayMs", 4000}});
    QByteArray confirmation;
    // The manager reports finished for requests the client gives up on as well, so the
    // authorization header is caught although no answer arrived in time. It is needed later to
    // repeat the request exactly.
    const QMetaObject::Connection watch = QObject::connect(
        &net::networkManager(), &QNetworkAccessManager::finished, [&](QNetworkReply *reply) {
            if (reply->url().path().endsWith(QLatin1String("/payment/withdraw-order")))
                confirmation = reply->request().rawHeader("authorization");
        });
    // Set just around the submission, after the earlier pages have loaded under the usual limit.
    qputenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS", "1000");
    submitWithMailedCode(confirm);
    ExceptionDailog *dialog = nullptr;
    // The outcome is kept in a variable so that the environment and the connection, whose callback
    // writes to a local, are restored before the assertion can leave the test.
    const bool told = pagesWaitFor([&] {
        dialog = qobject_cast<ExceptionDailog *>(topOverlay());
        return dialog != nullptr;
    });
    qunsetenv("TOVRA_BACKEND_IDLE_TIMEOUT_MS");
    QObject::disconnect(watch);
    ASSERT_TRUE(told) << "no dialog; on top: " << topPageName().toStdString();
    EXPECT_EQ(dialog->descriptionText(), i18n(QStringLiteral("dw_withdraw_unconfirmed")));
    snap("money_withdraw_unconfirmed");
    pagesTap(dialog->closeButton());

    // The page beneath reloads what is left to withdraw.
    ASSERT_EQ(topPage(), input);
    EXPECT_TRUE(pagesWaitFor([&] { return figure() == availableBefore - 200'000; }))
        << available->text().toStdString();

    // Sent again with the same confirmation, the withdrawal answers the one already made.
    ASSERT_TRUE(confirmation.startsWith("Bearer "));
    const auto pending = [] {
        // Each call asks the backend again, so the counts before and after the repeated request
        // are independent readings.
        auto history = deposit_withdraw::depositWithdrawInjector()
                           .create<deposit_withdraw::DwGetWithdrawalOrdersUseCase>();
        return runTask(history->call({.page = 1,
                                      .status = deposit_withdraw::WithdrawStatus::pending,
                                      .from = QDateTime::currentDateTimeUtc().addDays(-1),
                                      .to = QDateTime::currentDateTimeUtc().addDays(1)}))
            .items;
    };
    const auto made = pending();
    // Exactly one pending withdrawal is expected, which also requires that the account had none
    // when the test began.
    ASSERT_EQ(made.size(), 1);
    auto create = deposit_withdraw::depositWithdrawInjector()
                      .create<deposit_withdraw::DwCreateWithdrawRequestUseCase>();
    // Account, amount and token all match the first request. The returned id must then be that of
    // the existing order, and the pending count must stay at one.
    const deposit_withdraw::WithdrawDetail again =
        runTask(create->call({.accountId = made.front().accountId,
                              .amount = 200'000,
                              .token = QString::fromLatin1(confirmation.mid(7))}));
    EXPECT_EQ(again.id, made.front().id);
    EXPECT_EQ(pending().size(), 1);
}

// Registers 10 shares of an open rights issue, with 99 tried first as too many. The result is
// checked in three places: the posted notification, the list fetched again, and the cash.
TEST_F(MoneyE2E, RightsAreRegisteredInsideTheWindowAndTheHistoryHearsOfIt)
{
    launch(kFlowTrader);
    const qint64 cashBefore = ledger()["cash"].get<qint64>();
    auto list = deposit_withdraw::depositWithdrawInjector()
                    .create<deposit_withdraw::DwGetDividendsUseCase>();
    const QList<deposit_withdraw::Dividend> dividends = runTask(list->call());
    // Takes the first entry whose registration is open at the current UTC time. The iterator
    // points into dividends, which is const and lives to the end of the test, so rights stays
    // valid throughout.
    const auto rights = std::find_if(dividends.begin(), dividends.end(), [](const auto &item) {
        return item.isAllowToRegisterShares(QDateTime::currentDateTimeUtc());
    });
    ASSERT_NE(rights, dividends.end()) << "the demo user has a rights issue open for registration";

    deposit_withdraw::depositWithdrawInjector()
        .get<deposit_withdraw::DividendDetailNavigator>()
        .start(*rights);
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QStringLiteral("/dw/dividend_detail"); }));
    auto *detail = qobject_cast<deposit_withdraw::DividendDetailScreen *>(topPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->sharesField(), nullptr);
    snap("money_dividend_detail");
    // pagesType adds to what the field holds, so the old value is selected and deleted first;
    // otherwise 99 followed by 10 would read 9910.
    const auto retype = [&](const QString &text) {
        detail->sharesField()->setFocus();
        detail->sharesField()->selectAll();
        QTest::keyClick(detail->sharesField(), Qt::Key_Backspace);
        pagesType(detail->sharesField(), text);
    };
    retype(QStringLiteral("99"));
    EXPECT_FALSE(detail->registerButton()->isEnabled()) << "more than the rights held";
    snap("money_dividend_detail_limit");
    retype(QStringLiteral("10"));
    ASSERT_TRUE(detail->registerButton()->isEnabled());

    std::vector<deposit_withdraw::Dividend> posted;
    // Subscribed before the tap, because the notification may come as soon as the registration is
    // confirmed.
    NotificationCenter::subscribe(QStringLiteral("didUpdateDividendList"), this,
                                  [&](const QVariant &payload) {
                                      posted.push_back(payload.value<deposit_withdraw::Dividend>());
                                  });
    pagesTap(detail->registerButton());
    ConfirmDialog *dialog = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        // As with the code sheet, the dialog may be a child of the top overlay or the overlay
        // itself.
        dialog = topOverlay() ? topOverlay()->findChild<ConfirmDialog *>() : nullptr;
        if (!dialog)
            dialog = qobject_cast<ConfirmDialog *>(topOverlay());
        return dialog != nullptr;
    }));
    pagesTap(dialog->confirmButton());
    // A fatal check here, since back() is called on the vector right below without a guard.
    ASSERT_TRUE(pagesWaitFor([&] { return !posted.empty(); }));
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateDividendList"), this);
    EXPECT_EQ(posted.back().id, rights->id);
    EXPECT_EQ(posted.back().finalShares, 10.0);
    EXPECT_TRUE(pagesWaitFor([&] {
        return topPageName() != QStringLiteral("/dw/dividend_detail");
    })) << "the detail closes after the registration";

    // The backend holds the registration and took the price of the shares from the cash.
    const QList<deposit_withdraw::Dividend> after = runTask(list->call());
    // Matched by id in a newly fetched list, so the position of the entry does not matter and the
    // value comes from the backend, not from the page.
    const auto stored = std::find_if(after.begin(), after.end(),
                                     [&](const auto &item) { return item.id == rights->id; });
    ASSERT_NE(stored, after.end());
    EXPECT_EQ(stored->finalShares, 10.0);
    // At a price of 10,000 the cash must fall by 10 × 10,000 = 100,000. For an entry without a
    // price the expected cash is unchanged.
    EXPECT_EQ(ledger()["cash"].get<qint64>(), cashBefore - 10 * rights->price.value_or(0));
}

} // namespace
} // namespace tovra::test
