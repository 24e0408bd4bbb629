// The referral programme end to end: the user changes their code, a friend registers with it
// and moves on a step, the invitations list shows where the friend is, and a reminder goes out.
#include "e2e_pages.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/ui/invitation_card.h"
#include "features/ekyc/campaign/ui/invitations_screen.h"
#include "features/ekyc/campaign/ui/invite_me_screen_v2.h"
#include "features/ekyc/campaign/ui/reminded_dialog.h"
#include "features/ekyc/campaign/ui/update_referral_code_screen.h"
#include "support/local_zone.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/snack_bar.h"

#include <QLabel>
#include <QScrollBar>

namespace tovra::test {
namespace {

const QString kReferralDemo = QStringLiteral("demo@tovra.vn");
// Upper case from the start, so the field's text and the label can be compared with it as it
// stands; the friend later registers with its lower-case form.
const QString kNewCode = QStringLiteral("NGUYEN-VAN-DEMO");

// Both tests sign in as the demo user. The friend exists only in requests sent beside the
// application, and the pages have to show what those requests changed.
class ReferralE2E : public PagesE2E
{
protected:
    // The invitations' date ranges are local times that the backend reads as Vietnam times: the
    // device is in Vietnam.
    LocalZone m_vietnam{"Asia/Ho_Chi_Minh"};

    /// A friend signs up with the sandbox's provider account `subject` and the referral code.
    void registerFriend(const QString &subject, const QString &code) const
    {
        // The request carries its own bearer token, so it is made as the friend and not as the
        // demo user signed in to the application. For the subject `lan.anh` the token is
        // `sandbox-google-lan.anh`.
        net::HttpRequest request;
        request.method = "POST";
        request.url =
            QUrl(m_server.baseUrl() + QStringLiteral("/api/ekyc/user/register-providers"));
        request.headers.append(
            {QStringLiteral("content-type"), QStringLiteral("application/json")});
        request.headers.append(
            {QStringLiteral("authorization"), QStringLiteral("Bearer sandbox-google-") + subject});
        request.headers.append({QStringLiteral("provider"), QStringLiteral("google")});
        request.body = QByteArray::fromStdString(
            nlohmann::ordered_json{{"referral_code", code.toStdString()}}.dump());
        const net::HttpAnswer answer = runTask(net::send(std::move(request)));
        // ASSERT_EQ returns from the function it stands in, which is why this helper returns void.
        // The answer's body is printed because it says more about a refusal than the status does.
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    }

    void snapshot(const QString &name) const
    {
        // The file is named after `name` alone, so each picture needs a name of its own or it
        // overwrites an earlier one.
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    [[nodiscard]] bool snackShows(const QString &text) const
    {
        // The search goes through every level below the application's widget, so it does not
        // matter which page or layer holds the bar. The whole message has to match, not a part of
        // it.
        for (const SnackBar *bar : m_app->findChildren<SnackBar *>())
            if (bar->message() == text)
                return true;
        return false;
    }
};

TEST_F(ReferralE2E, TheChangedCodeBringsAFriendWhoAdvancesAndIsReminded)
{
    launch(kReferralDemo);
    open(QStringLiteral("/invite_me_v2"));
    auto *invite = qobject_cast<ekyc::InviteMeScreenV2 *>(topPage());
    ASSERT_NE(invite, nullptr);
    // The code, the slide counter and the leader board are waited for one by one, so the picture
    // below shows a page that has its data.
    ASSERT_TRUE(pagesWaitFor([&] {
        return invite->codeLabel()->text() == QStringLiteral("DEMO2026");
    })) << invite->codeLabel()->text().toStdString();
    ASSERT_TRUE(pagesWaitFor([&] { return invite->slideCounter() == QStringLiteral("1/2"); }));
    ASSERT_TRUE(pagesWaitFor([&] {
        return invite->findChild<QWidget *>(QStringLiteral("inviteMeLeaderBoard")) != nullptr;
    }));
    settleForPicture(800); // the slides' pictures
    snapshot(QStringLiteral("referral_invite_me"));
    // Stops 200 pixels short of the end: a maximum of 900 gives 700. QScrollBar clamps the value
    // to its range, so a page with less than 200 pixels to scroll stays at its top.
    invite->scrollPage()->verticalScrollBar()->setValue(
        invite->scrollPage()->verticalScrollBar()->maximum() - 200);
    settleForPicture(300);
    snapshot(QStringLiteral("referral_invite_me_lower"));
    invite->scrollPage()->verticalScrollBar()->setValue(0);

    // Change the code.
    invite->findChild<TapArea *>(QStringLiteral("inviteMeEditCode"))->tap();
    // The cast that follows depends on this wait, for until the edit screen is open topPage() may
    // still be the invite page.
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::UpdateReferralCodeScreen"); }));
    auto *edit = qobject_cast<ekyc::UpdateReferralCodeScreen *>(topPage());
    edit->field()->clear();
    // Seventeen characters are typed and fifteen must remain: the field drops the space and the
    // exclamation mark.
    pagesType(edit->field(), kNewCode + QStringLiteral(" !"));
    EXPECT_EQ(edit->field()->text(), kNewCode);
    pagesTap(edit->findChild<RoundedTovraButton *>(QStringLiteral("referralCodeSave")));
    ASSERT_TRUE(pagesWaitFor(
        [&] { return snackShows(QStringLiteral("Cập nhật mã giới thiệu thành công")); }));
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::ekyc::InviteMeScreenV2"); }));
    // `invite` was found before the edit and is still used here, because the edit screen lay on
    // top of that page and did not replace it. The label has to change without the page being
    // opened again.
    ASSERT_TRUE(pagesWaitFor([&] { return invite->codeLabel()->text() == kNewCode; }));

    // A friend registers with the new code and deposits.
    registerFriend(QStringLiteral("lan.anh"), kNewCode.toLower());
    // The address is the subject given to registerFriend followed by `@google.tovra.test`. The two
    // have to be changed together, or the deposit goes to somebody other than the new friend.
    postSandboxControl(
        m_server, QStringLiteral("/__sandbox/ledger"),
        nlohmann::ordered_json{{"email", "lan.anh@google.tovra.test"}, {"amount", 2000000}});

    open(QStringLiteral("/invitations"));
    auto *invitations = qobject_cast<ekyc::InvitationsScreen *>(topPage());
    ASSERT_NE(invitations, nullptr);
    ekyc::InvitationCard *card = nullptr;
    // The headline must hold both the friend's name and the words for the deposit step. A card
    // that only names the friend would prove the registration but not the move to the next step.
    ASSERT_TRUE(pagesWaitFor([&] {
        for (auto *each : invitations->cards(0)) {
            const auto *headline = each->findChild<QLabel *>(QStringLiteral("invitationHeadline"));
            if (headline && headline->text().contains(QStringLiteral("lan.anh")) &&
                headline->text().contains(QStringLiteral("nạp tiền vào tài khoản Tovra")))
                card = each;
        }
        return card != nullptr;
    }));
    EXPECT_EQ(invitations->cards(0).size(), 5) << "four seeded friends and the new one";
    EXPECT_EQ(card->pillText(), QStringLiteral("Nhắc bạn (0/2)"));
    settleForPicture(300); // the list lays its cards out
    snapshot(QStringLiteral("referral_invitations"));

    // Remind once: the count and the thanks show at once, the count is kept on the device.
    const QString friendId = card->userId();
    card->tapPill();
    ASSERT_TRUE(
        pagesWaitFor([&] { return m_app->findChild<ekyc::RemindedDialog *>() != nullptr; }));
    // The friend is looked up by id among the current cards on each try, so the check does not
    // depend on `card` still being the one in the list.
    ASSERT_TRUE(pagesWaitFor([&] {
        for (auto *each : invitations->cards(0))
            if (each->userId() == friendId && each->pillText() == QStringLiteral("Nhắc bạn (1/2)"))
                return true;
        return false;
    }));
    // Read from the cache and not from the page, so the stored count is checked apart from the
    // pill's text.
    const auto stored = runTask(CacheService::shared().getUsersRemind());
    EXPECT_EQ(stored.value(friendId), 1);
}

TEST_F(ReferralE2E, TheQrPageAndACampaignOpenFromTheInvitePage)
{
    launch(kReferralDemo);
    open(QStringLiteral("/qr_preview"), ekyc::QrPreviewArgs{QString(), QStringLiteral("DEMO2026")},
         "tovra::ekyc::QrPreviewScreen");
    settleForPicture(300);
    snapshot(QStringLiteral("referral_qr"));
    navigation().pop();
    open(QStringLiteral("/detail_campaign"),
         ekyc::DetailCampaignArgs{QStringLiteral("cmp_invite_friends"), true});
    // topPage() and the label are fetched anew on each try, and the null check covers the time
    // before the title is built.
    ASSERT_TRUE(pagesWaitFor([&] {
        auto *title = topPage()->findChild<QLabel *>(QStringLiteral("campaignTitle"));
        return title && !title->text().isEmpty();
    }));
    settleForPicture(500);
    snapshot(QStringLiteral("referral_campaign"));
    // A title longer than a line wraps inside the page instead of running past its edge.
    const auto *title = topPage()->findChild<QLabel *>(QStringLiteral("campaignTitle"));
    // Three checks on the laid-out label: it is as tall as its wrapped text needs, it is taller
    // than one and a half lines, and its right edge lies within the page. With a line height of 20
    // the second limit is 30, so one line of 20 fails and two lines of 40 pass.
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    EXPECT_GT(title->height(), title->fontMetrics().height() * 3 / 2) << "one line only";
    EXPECT_LE(title->mapTo(topPage(), QPoint(title->width(), 0)).x(), topPage()->width());
    // The award sheet's link passes the campaign id alone.
    navigation().pop();
    open(QStringLiteral("/detail_campaign"), QStringLiteral("cmp_first_deposit"));
}

} // namespace
} // namespace tovra::test
