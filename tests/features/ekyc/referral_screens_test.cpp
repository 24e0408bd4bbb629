// What the referral pages show and do, built on scripted state holders.
#include "core/i18n.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/ui/detail_campaign_change_notifier.h"
#include "features/ekyc/campaign/ui/detail_campaign_screen.h"
#include "features/ekyc/campaign/ui/edit_referral_code_change_notifier.h"
#include "features/ekyc/campaign/ui/invitation_card.h"
#include "features/ekyc/campaign/ui/invitation_condition_screen.h"
#include "features/ekyc/campaign/ui/invitation_sorting_bottom_sheet.h"
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"
#include "features/ekyc/campaign/ui/invitations_screen.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier_v2.h"
#include "features/ekyc/campaign/ui/invite_me_screen.h"
#include "features/ekyc/campaign/ui/invite_me_screen_v2.h"
#include "features/ekyc/campaign/ui/month_filter_screen.h"
#include "features/ekyc/campaign/ui/qr_preview_screen.h"
#include "features/ekyc/campaign/ui/simple_number_step.h"
#include "features/ekyc/campaign/ui/update_referral_code_screen.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "referral_fakes.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/animation/marquee_text.h"
#include "widgets/animation/motion_curves.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/tovra_qr_code.h"
#include "widgets/lists/scroll_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

using test::referralFriend;
using test::ReferralRepository;

// Notes three of the navigation calls by name and ignores the rest. The tests compare the whole
// list, so an extra or repeated recorded call fails them just as a missing one does, while a call
// to one of the empty methods goes unnoticed.
class NullInviteMeNavigator final : public InviteMeNavigator
{
public:
    QStringList calls;
    void startV2() override {}
    void toFilter(MonthFilterArgs) override {}
    void toDetailCampaign(DetailCampaignArgs) override
    {
        calls << QStringLiteral("toDetailCampaign");
    }
    void toTermOfCondition() override {}
    void toReward(std::optional<int>) override { calls << QStringLiteral("toReward"); }
    void toMyInvitations(std::optional<MyAchievement>) override
    {
        calls << QStringLiteral("toMyInvitations");
    }
    void toQrPreview(QrPreviewArgs) override {}
    void toEditReferralCode(EditReferralCodeArgs) override {}
};

// Follows one screen through its first load, a reload of the code and the fade of its bar. The
// repository gets no campaign, which is what leaves the slide counter empty.
TEST(InviteMeScreenV2, WithoutCampaignsTheCardSitsAloneAndStatisticsFillIn)
{
    auto repository = std::make_shared<ReferralRepository>();
    GetReferralStateUseCase stats(repository);
    NullInviteMeNavigator navigator;
    // The two code sources return different texts: DEMO2026 comes from currentCode and
    // NGUYEN-VAN-A from reloadCode, so each check on the label also tells which source was read.
    auto *model = new InviteMeChangeNotifierV2(
        {.navigator = navigator,
         .repository = repository,
         .currentCode = [] { return std::optional<QString>(QStringLiteral("DEMO2026")); },
         .reloadCode = [] { return test::referralValue(QStringLiteral("NGUYEN-VAN-A")); },
         .referralStats = stats});
    InviteMeScreenV2 screen(model, QStringLiteral("me"), {}, {});
    screen.resize(390, 844);
    screen.show();
    // The model's loads finish through the event loop, so the checks wait until a few rounds of
    // events have run.
    tovra::test::drainEvents(4);
    EXPECT_TRUE(screen.slideCounter().isEmpty());
    EXPECT_EQ(screen.codeLabel()->text(), QStringLiteral("DEMO2026"));
    EXPECT_EQ(screen.qrCode()->value(), QStringLiteral("DEMO2026"));
    ASSERT_TRUE(model->referralStats());
    auto *total = screen.findChild<QLabel *>(QStringLiteral("achievementTotal"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text(), QStringLiteral("4 bạn"));
    // The edit page's success reloads the code shown.
    model->refreshRefCode();
    tovra::test::drainEvents(4);
    EXPECT_EQ(screen.codeLabel()->text(), QStringLiteral("NGUYEN-VAN-A"));
    // Label and QR code have to follow the reload together; a stale QR code beside a new label
    // would hand out the old code.
    EXPECT_EQ(screen.qrCode()->value(), QStringLiteral("NGUYEN-VAN-A"));
    // The bar fades in past 362 only.
    screen.scrollPage()->verticalScrollBar()->setValue(362);
    EXPECT_EQ(screen.appBarOpacity(), 0);
    screen.scrollPage()->verticalScrollBar()->setValue(363);
    // A scroll bar clamps what it is given to its maximum, so this makes sure the page is long
    // enough to have really reached 363 before the opacity is judged.
    ASSERT_EQ(screen.scrollPage()->verticalScrollBar()->value(), 363);
    EXPECT_EQ(screen.appBarOpacity(), 1);
    screen.scrollPage()->verticalScrollBar()->setValue(362);
    EXPECT_EQ(screen.appBarOpacity(), 0);
}

// One campaign without a header picture yields one slide, hence 1/1, and that slide carries the
// default image. The code callbacks are empty, so the slides have to load without a referral code.
TEST(InviteMeScreenV2, CampaignSlidesCountAndOpenTheirCampaign)
{
    auto repository = std::make_shared<ReferralRepository>();
    Campaign campaign;
    campaign.id = QStringLiteral("cmp_invite_friends");
    // The campaign has to be in the repository before the model and the screen are made, so that
    // the first load finds it.
    repository->campaign = campaign;
    GetReferralStateUseCase stats(repository);
    NullInviteMeNavigator navigator;
    auto *model = new InviteMeChangeNotifierV2({.navigator = navigator,
                                                .repository = repository,
                                                .currentCode = {},
                                                .reloadCode = {},
                                                .referralStats = stats,
                                                .defaultHeaderImage = QStringLiteral("x.png")});
    InviteMeScreenV2 screen(model, std::nullopt, {}, {});
    screen.resize(390, 844);
    screen.show();
    tovra::test::drainEvents(4);
    EXPECT_EQ(screen.slideCounter(), QStringLiteral("1/1"));
    ASSERT_TRUE(model->headerImages());
    EXPECT_EQ(*model->headerImages(), QStringList{QStringLiteral("x.png")})
        << "a campaign without a header shows the default one";
}

// The opacity is one less the share of the fade still to go, held between 0 and 1. At 84 the
// header is 28 above its collapsed 56, half of the fade, so 0.5; at 70 it is 14 above, a quarter,
// so 0.75. From 112 up nothing shows yet, and 40, already below the collapsed height, stays at 1.
TEST(InviteMeScreen, TheTitleFadesInOverTheLast56OfTheCollapse)
{
    // A header of 638 collapsing to 56: 582 to go, the title waits for the last 56 of them.
    const struct
    {
        double current;
        double opacity;
    } cases[] = {{638, 0}, {200, 0}, {112, 0}, {84, 0.5}, {70, 0.75}, {56, 1}, {40, 1}};
    // For the short header checked after this loop the whole way is 96 - 56 = 40, less than 56, so
    // the fade takes 40: at 66 there are 10 of 40 left, giving 0.75. A fixed fade of 56 would give
    // about 0.82 there.
    for (const auto &c : cases)
        EXPECT_NEAR(inviteMeTitleOpacity(c.current, 56, 638), c.opacity, 1e-9) << c.current;
    // A header shorter than the fade fades over all of it.
    EXPECT_NEAR(inviteMeTitleOpacity(66, 56, 96), 0.75, 1e-9);
}

// Holds the repository and the navigator a test works with. GoogleTest builds a new fixture for
// each test, so recorded calls and campaigns do not leak from one to the next.
class InviteMeScreenTest : public ::testing::Test
{
protected:
    // The height scale is shared state, so it is set before open() builds a screen, to the same
    // 540 by 1080 the window is given. The expected heights in the tests go through the same scale
    // by way of calculateHeight().
    InviteMeScreenTest() { SizeConfig::init(QSizeF(540, 1080)); }

    // Puts the campaign, or none, into the repository first and then builds the model and the
    // screen, so the first load already finds it. The screen is returned after a few rounds of
    // events, ready to be examined.
    std::unique_ptr<InviteMeScreen> open(std::optional<Campaign> campaign)
    {
        repository->campaign = std::move(campaign);
        auto *model = new InviteMeChangeNotifier(navigator, repository, [] {
            return std::optional<QString>(QStringLiteral("NGUYENVANA2026"));
        });
        auto screen = std::make_unique<InviteMeScreen>(model, [] {});
        screen->resize(540, 1080);
        screen->show();
        tovra::test::drainEvents(4);
        return screen;
    }

    // Builds a campaign with guide steps; the flag changes nothing but its status. The campaign
    // card needs an active one, while the guide is shown in either case.
    static Campaign withSteps(bool active)
    {
        Campaign campaign;
        campaign.id = QStringLiteral("invite-2026");
        campaign.status = active ? QStringLiteral("active") : QStringLiteral("ended");
        campaign.shortTitle = QStringLiteral("Mời bạn nhận quà cổ phiếu trị giá 200.020.821đ");
        campaign.shortDescription = QStringLiteral("Mỗi người bạn mở tài khoản thành công");
        // Two step groups, the first with three sub-steps and the second with one. These counts
        // matter to the connector check, which expects one connector less than there are
        // sub-steps: 2 and 0.
        campaign.metadata = {
            {"steps",
             {{{"title", "Bước 1: Đăng ký tài khoản Tovra"},
               {"sub_title",
                {"Tải ứng dụng <b>Tovra</b>", "Nhập mã giới thiệu của bạn",
                 "Xác minh danh tính <b>eKYC</b>"}}},
              {{"title", "Bước 2: Nạp tiền và giao dịch"},
               {"sub_title", {"Nạp tối thiểu <b>1.000.000đ</b> và mua cổ phiếu đầu tiên"}}}}}};
        return campaign;
    }

    // The repository and the navigator outlive the screen that open() returns, because that screen
    // is a local of the test body and is gone before the fixture is destroyed.
    std::shared_ptr<test::ReferralRepository> repository =
        std::make_shared<test::ReferralRepository>();
    NullInviteMeNavigator navigator;
};

TEST_F(InviteMeScreenTest, WithoutACampaignOnlyTheHeaderAndItsInviteCardShow)
{
    auto screen = open(std::nullopt);
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("inviteMeCampaign")), nullptr);
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("inviteMeGuide")), nullptr);
    EXPECT_EQ(screen->findChild<QLabel *>(QStringLiteral("inviteMeCode"))->text(),
              QStringLiteral("NGUYENVANA2026"));
    // The card is measured at the window's width less its margins, and the header follows it.
    EXPECT_EQ(screen->inviteCardWidth(), 540 - 32);
    // The expected height adds the 362 of the picture, 0.63 of the card's width and a scaled gap
    // of 12, and takes off the 56 of the collapsed bar. With 0.63 * 508 = 320.04 that is 626.04
    // plus the gap.
    const double expanded = 362 + 0.63 * 508 + SizeConfig::calculateHeight(12) - 56;
    EXPECT_DOUBLE_EQ(screen->expandedHeight(), expanded);
    auto *header = screen->findChild<QWidget *>(QStringLiteral("inviteMeHeader"));
    // Widgets have whole pixel heights, so the value is rounded here, while expandedHeight() keeps
    // the fraction.
    EXPECT_EQ(header->height(), qRound(expanded));
    auto *card = screen->findChild<QWidget *>(QStringLiteral("inviteMeCard"));
    // QRect::bottom() gives the last row inside the rectangle, one less than top plus height, so 1
    // is added to get the edge itself.
    EXPECT_EQ(card->geometry().bottom() + 1,
              header->height() - qRound(SizeConfig::calculateHeight(12)))
        << "anchored at the header's bottom";
    EXPECT_LT(card->geometry().top(), 362) << "over the picture's lower edge";
    EXPECT_EQ(screen->titleOpacity(), 0);
    screen->grab().save(tovra::test::screenshotFolder() + QStringLiteral("/invite_me_top.png"));
}

// Walks the guide through three states: the first group open, the second open with the first
// closed, and none open once the second is tapped again.
TEST_F(InviteMeScreenTest, OneStepGroupOpensAtATimeAndTheListScrollsToItsEnd)
{
    // Made before the screen, the fake clock is in place when the screen starts its timers and is
    // destroyed after it. The scroll delay then passes through advance() and not by waiting.
    tovra::test::FakeClock time;
    auto screen = open(withSteps(true));
    ASSERT_NE(screen->findChild<QWidget *>(QStringLiteral("inviteMeCampaign")), nullptr);
    ASSERT_NE(screen->findChild<QWidget *>(QStringLiteral("inviteMeGuide")), nullptr);
    // Reads the open state afresh on each call, one entry per step group. The local list named
    // open hides the fixture's method of that name inside the lambda.
    const auto sections = [&] {
        QList<bool> open;
        for (auto *section : screen->findChildren<ExpandedSection *>())
            open.append(section->expand());
        return open;
    };
    EXPECT_EQ(sections(), (QList<bool>{true, false}));
    const auto steps = screen->findChildren<SimpleNumberStep *>();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0]->connectors().size(), 2);
    EXPECT_TRUE(steps[1]->connectors().isEmpty()) << "one sub-step, no connector";

    // Group names count from zero, so this is the second group. Tapping it opens it and closes the
    // one that was open.
    screen->findChild<TapArea *>(QStringLiteral("inviteMeStepGroup1"))->tap();
    EXPECT_EQ(sections(), (QList<bool>{false, true}));
    QPropertyAnimation &scroll = *screen->scrollAnimation();
    EXPECT_EQ(scroll.state(), QAbstractAnimation::Stopped) << "waits 300 ms";
    time.advance(std::chrono::milliseconds(InviteMeScreen::kScrollDelayMs));
    ASSERT_EQ(scroll.state(), QAbstractAnimation::Running);
    EXPECT_EQ(scroll.duration(), 500);
    EXPECT_EQ(scroll.easingCurve(), linearToEaseOut());
    QScrollBar *bar = screen->scrollPage()->verticalScrollBar();
    // Jumping to the full 500 ms applies the end value at once, with no real time spent. As a
    // scroll bar clamps its value, the equality below also shows that the end value lies within
    // the page's range.
    scroll.setCurrentTime(500);
    EXPECT_EQ(bar->value(), scroll.endValue().toInt());
    EXPECT_GT(bar->value(), 0);
    const double expanded = screen->expandedHeight();
    // The header loses one pixel of height per pixel scrolled until 56 are left. The expected
    // opacity is worked out from that height, so a title that did not follow the scroll position
    // would differ from it.
    EXPECT_DOUBLE_EQ(screen->titleOpacity(),
                     inviteMeTitleOpacity(std::max(56.0, expanded - bar->value()), 56, expanded));
    tovra::test::settleForPicture(400);
    // The maximum is read after the settling time, because a section that still grows would raise
    // it afterwards and the picture would stop short of the end.
    bar->setValue(bar->maximum());
    screen->grab().save(tovra::test::screenshotFolder() + QStringLiteral("/invite_me_guide.png"));

    // A tap on the open group closes it and opens no other, so having none open is a valid state.
    screen->findChild<TapArea *>(QStringLiteral("inviteMeStepGroup1"))->tap();
    EXPECT_EQ(sections(), (QList<bool>{false, false}));

    screen->findChild<TapArea *>(QStringLiteral("inviteMeSeeDetails"))->tap();
    // Comparing the whole list shows too that the taps on the groups led to none of the recorded
    // pages.
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("toDetailCampaign")});
}

TEST_F(InviteMeScreenTest, AnInactiveCampaignKeepsItsGuideButNotItsCard)
{
    // This campaign differs from the one in the test before by its status alone, so the missing
    // card can be put down to that.
    auto screen = open(withSteps(false));
    EXPECT_EQ(screen->findChild<QWidget *>(QStringLiteral("inviteMeCampaign")), nullptr);
    EXPECT_NE(screen->findChild<QWidget *>(QStringLiteral("inviteMeGuide")), nullptr);
    tovra::test::settleForPicture(500);
    screen->scrollPage()->verticalScrollBar()->setValue(
        screen->scrollPage()->verticalScrollBar()->maximum());
    screen->grab().save(tovra::test::screenshotFolder() + QStringLiteral("/invite_me_steps.png"));
}

// The field keeps the allowed characters of what is typed, the counter follows its length out of
// 16, and save() checks the text before anything reaches the repository.
TEST(UpdateReferralCodeScreen, TypingKeepsTheAllowedCharactersAndCountsThem)
{
    auto repository = std::make_shared<ReferralRepository>();
    UpdateReferralCodeUseCase useCase(repository);
    tovra::test::RecordingNavigation navigation;
    auto *model =
        new EditReferralCodeChangeNotifier(QStringLiteral("DEMO2026"), {}, useCase, navigation);
    UpdateReferralCodeScreen screen(model, {});
    screen.show();
    // Clearing empties the text but leaves the current code readable as the placeholder, and with
    // nothing left to clear the button goes too.
    screen.clearButton()->click();
    EXPECT_EQ(screen.counter()->text(), QStringLiteral("0/16"));
    EXPECT_EQ(screen.field()->placeholderText(), QStringLiteral("DEMO2026"));
    // isVisibleTo() asks whether the widget would show once its screen does, so the answer does
    // not depend on the window being on display yet.
    EXPECT_FALSE(screen.clearButton()->isVisibleTo(&screen));
    // Six keys are sent and four stay: the space and the exclamation mark are dropped, leaving
    // abcd and a count of 4.
    QTest::keyClicks(screen.field(), QStringLiteral("ab c!d"));
    EXPECT_EQ(screen.field()->text(), QStringLiteral("abcd"));
    EXPECT_EQ(screen.counter()->text(), QStringLiteral("4/16"));
    // That makes seven characters, abcdefg, which save() refuses: the error appears and no code
    // reaches the repository.
    QTest::keyClicks(screen.field(), QStringLiteral("efg"));
    screen.save();
    tovra::test::drainEvents(2);
    EXPECT_TRUE(screen.error()->isVisibleTo(&screen));
    EXPECT_TRUE(repository->codes.isEmpty());
    // One more key takes the error away at once, without another save().
    QTest::keyClicks(screen.field(), QStringLiteral("h"));
    EXPECT_FALSE(screen.error()->isVisibleTo(&screen));
}

// Sharing writes the code to a picture file, puts an image on the clipboard and reports through
// the callback. The test checks these results, then a repeat and a failure.
TEST(QrPreviewScreen, EncodesItsValueAndSharesTheCodeAloneAsImagePng)
{
    QTemporaryDir folder;
    // The folder is set outside the screen and lasts beyond it, so the last line of the test sets
    // it back for the tests that follow.
    setQrShareFolder(folder.path());
    // The reports are compared as Vietnamese text, so that table has to be loaded before the first
    // one is made.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    // Declared before the screen because the screen's callback refers to it. Each report is stored
    // with ok or failed appended, so one string carries both arguments.
    QStringList told;
    QrPreviewScreen screen(QString(), QStringLiteral("DEMO2026"), {},
                           [&told](const QString &message, bool done) {
                               told.append(message + (done ? u" ok"_qs : u" failed"_qs));
                           });
    screen.resize(390, 844);
    screen.show();
    tovra::test::drainEvents(2);
    // Without a text of its own the page encodes the referral code, never the empty text.
    EXPECT_TRUE(screen.qrCode()->isEncoded());
    EXPECT_EQ(screen.qrCode()->value(), QStringLiteral("DEMO2026"));
    screen.share();
    QImage first(folder.path() + QStringLiteral("/image.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.width(), first.height()) << "the code without the text under it";
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(u"Đã lưu ảnh mã QR vào "_qs)) << told.first().toStdString();
    EXPECT_TRUE(told.first().endsWith(u" ok"_qs));
    screen.share();
    // The second share replaces the file of the first, so the folder holds one name and not a
    // numbered copy beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("image.png")});
    // A folder that cannot be written says so.
    setQrShareFolder(QStringLiteral("/proc/no-such-folder"));
    // On Linux the kernel provides /proc and no folder can be made there, even by root, so this
    // share fails whatever rights the test runs with.
    screen.share();
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told.last(), u"Không lưu được ảnh mã QR. failed"_qs);
    setQrShareFolder(QString());
}

// The button needs both a call to action and permission. The empty object has no action, the
// second row is not allowed, the third shows its own title, and the fourth names a screen but no
// title and falls back to the default text.
TEST(DetailCampaignScreen, TheButtonShowsWhereAllowedWithItsTitle)
{
    const struct
    {
        nlohmann::ordered_json callToAction;
        bool allowed;
        const char *title;
    } cases[] = {
        {nlohmann::ordered_json::object(), true, nullptr},
        {{{"title", "Mời ngay"}}, false, nullptr},
        {{{"title", "Mời ngay"}}, true, "Mời ngay"},
        {{{"screen", "deposit"}}, true, "Khám phá ngay"},
    };
    for (const auto &c : cases) {
        auto repository = std::make_shared<ReferralRepository>();
        Campaign campaign;
        campaign.title = QStringLiteral("Mời bạn bè");
        // The campaign has a start but no end, and half a period is not shown; each row below
        // checks that.
        campaign.from = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        campaign.callToAction = c.callToAction;
        repository->campaign = campaign;
        auto *model = new DetailCampaignChangeNotifier(QStringLiteral("c1"), repository);
        DetailCampaignScreen screen(model, c.allowed, {});
        screen.resize(390, 844);
        screen.show();
        tovra::test::drainEvents(3);
        ASSERT_TRUE(screen.isLoaded());
        auto *period = screen.findChild<QLabel *>(QStringLiteral("campaignPeriod"));
        EXPECT_FALSE(period->isVisibleTo(&screen)) << "no end, no period";
        if (!c.title) {
            EXPECT_EQ(screen.callToAction(), nullptr) << c.callToAction.dump();
            // These rows have no button, so the title check, which goes through its pointer, has
            // to be skipped.
            continue;
        }
        ASSERT_NE(screen.callToAction(), nullptr);
        EXPECT_EQ(screen.callToAction()->args().title, QString::fromUtf8(c.title));
    }
}

// The marquee needs a title that is too long, a bar that shows it and a visible page. The test
// switches the last two on and off while the long title stays.
TEST(DetailCampaignScreen, TheLongTitleScrollsOnlyOnceTheBarShowsIt)
{
    auto repository = std::make_shared<ReferralRepository>();
    Campaign campaign;
    campaign.title = QStringLiteral("Mời bạn bè mở tài khoản Tovra nhận ngay cổ phiếu miễn phí "
                                    "trị giá 200.020.821đ");
    campaign.contentHtml = QStringLiteral("<p>Thể lệ chương trình</p>").repeated(80);
    repository->campaign = campaign;
    auto *model = new DetailCampaignChangeNotifier(QStringLiteral("c1"), repository);
    DetailCampaignScreen screen(model, true, {});
    screen.resize(540, 1080);
    screen.show();
    tovra::test::drainEvents(3);
    MarqueeText *title = screen.barTitle();
    // A title that fits has nothing to scroll, and the checks that it stands still would then pass
    // for the wrong reason.
    ASSERT_GT(title->overflow(), 0);
    EXPECT_EQ(screen.barTitleOpacity(), 0);
    EXPECT_FALSE(title->isRunning()) << "expanded: the bar shows no title";

    QScrollBar *bar = screen.scrollPage()->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_EQ(screen.barTitleOpacity(), 1);
    EXPECT_TRUE(title->isRunning());
    // Moves the loop past its opening pause and half way through the scroll, so the picture
    // catches the text in motion without waiting for it.
    title->loop()->setCurrentTime(MarqueeText::kPauseMs + MarqueeText::kScrollMs / 2);
    tovra::test::settleForPicture(100);
    screen.grab().save(tovra::test::screenshotFolder() +
                       QStringLiteral("/detail_campaign_marquee.png"));

    screen.hide();
    EXPECT_FALSE(title->isRunning()) << "a hidden page keeps nothing busy";
    screen.show();
    // The scroll position survives hiding, so the title is still in the bar and its loop restarts
    // with no new scroll.
    EXPECT_TRUE(title->isRunning());
    // The opacity drops at once but the loop may stop a little later, so its state is polled for
    // up to a second.
    bar->setValue(0);
    EXPECT_EQ(screen.barTitleOpacity(), 0);
    tovra::test::drainEvents(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !title->isRunning(); }, 1000))
        << "faded out, it stops";
}

// A campaign that cannot be loaded says so instead of spinning for ever; "Thử lại", clicked
// where it is drawn, loads it once it is there.
TEST(DetailCampaignScreen, AFailedLoadSaysSoAndTryingAgainLoadsIt)
{
    SizeConfig::init(QSizeF(540, 1080));
    auto repository = std::make_shared<ReferralRepository>();
    // The repository holds no campaign yet, which is what makes the first load fail.
    auto *model = new DetailCampaignChangeNotifier(QStringLiteral("gone"), repository);
    DetailCampaignScreen screen(model, true, {});
    screen.resize(540, 1080);
    screen.show();
    // The click further down is sent to the native window, which has to be on screen to take it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    tovra::test::drainEvents(3);
    EXPECT_FALSE(screen.isLoaded());
    auto *failed = screen.findChild<QWidget *>(QStringLiteral("campaignLoadFailed"));
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isVisible());
    tovra::test::settleForPicture(100);
    screen.grab().save(tovra::test::screenshotFolder() +
                       QStringLiteral("/detail_campaign_failed.png"));

    // Set between the two loads: the retry asks the same repository again and now finds a
    // campaign.
    Campaign campaign;
    campaign.title = QStringLiteral("Chào mừng thành viên mới");
    repository->campaign = campaign;
    RoundedTovraButton *retry = nullptr;
    // The button is found by its translated title, so the lookup works in whichever language is
    // loaded.
    for (RoundedTovraButton *button : failed->findChildren<RoundedTovraButton *>())
        if (button->args().title == i18n(QStringLiteral("Try again")))
            retry = button;
    ASSERT_NE(retry, nullptr);
    // Goes to the window at the button's drawn position, so Qt picks the widget that is hit.
    // Something lying over the button would make this fail, which a direct click() on the button
    // would miss.
    QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {},
                      tovra::test::windowPointOf(*retry));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isLoaded(); }, 2000));
}

TEST(InvitationsScreen, RemindAllIsLockedForSixtySeconds)
{
    tovra::test::FakeClock clock;
    auto repository = std::make_shared<ReferralRepository>();
    // One friend for each of two lists. The second has four steps behind them, up to completed,
    // and that is what makes the pill at the end offer a reward.
    repository->pages[QStringLiteral("new")] = {
        {referralFriend(QStringLiteral("a"), QDateTime::currentDateTime().addDays(-3))}};
    repository->pages[QStringLiteral("successful")] = {
        {referralFriend(QStringLiteral("z"), QDateTime::currentDateTime().addDays(-20),
                        {QStringLiteral("verified"), QStringLiteral("deposited"),
                         QStringLiteral("traded"), QStringLiteral("completed")})}};
    GetInvitationUseCase invitations(repository);
    RemindUserUseCaseImpl remind(repository);
    NullInviteMeNavigator navigator;
    int reminded = 0;
    // The empty map means that nobody was reminded before, so no earlier reminder can hold this
    // one back. Of the show callbacks one counts its calls and the others do nothing.
    auto *model = new InvitationsChangeNotifier({
        .navigator = navigator,
        .invitations = invitations,
        .remind = remind,
        .getUsersRemind = [] { return test::referralValue(QMap<QString, qint64>()); },
        .cacheUserRemind = [](QStringList) { return test::referralDone(); },
        .showReminded = [&] { ++reminded; },
        .showRemainDate = [] {},
        .showError = [](std::exception_ptr) {},
        .now = [] { return QDateTime::currentDateTime(); },
    });
    InvitationsScreen screen(model, {}, {});
    screen.resize(390, 844);
    screen.show();
    tovra::test::drainEvents(6);
    ASSERT_EQ(screen.cards(0).size(), 1);
    screen.tapRemindAll();
    // Comes before the event loop has run again, so the first tap itself has to shut the lock,
    // without waiting for later events.
    screen.tapRemindAll();
    tovra::test::drainEvents(4);
    EXPECT_EQ(repository->remindAlls, 1) << "the second tap within 60 s does nothing";
    EXPECT_EQ(reminded, 1);
    EXPECT_FALSE(screen.remindAllEnabled());
    // Exactly 60 seconds are enough to open the lock again.
    clock.advance(std::chrono::seconds(60));
    EXPECT_TRUE(screen.remindAllEnabled());
    tovra::test::drainEvents(2);
    // A finished friend's pill opens the rewards.
    ASSERT_EQ(screen.cards(1).size(), 1);
    EXPECT_EQ(screen.cards(1)[0]->pillText(), QStringLiteral("Nhận quà"));
    screen.cards(1)[0]->tapPill();
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("toReward")});
}

TEST(InvitationSortingBottomSheet, StartsAtExpirationOrTheGivenKey)
{
    QString chosen;
    InvitationSortingBottomSheet plain([&](QString key) { chosen = key; }, std::nullopt, {});
    EXPECT_EQ(plain.selected(), QStringLiteral("sorting.expiration"));
    InvitationSortingBottomSheet given([&](QString key) { chosen = key; },
                                       QStringLiteral("sorting.newest"), {});
    EXPECT_EQ(given.selected(), QStringLiteral("sorting.newest"));
    // The later choice replaces the key given at the start, and the callback's result is read
    // after finish() has handed it over.
    given.select(QStringLiteral("sorting.completed"));
    given.finish();
    EXPECT_EQ(chosen, QStringLiteral("sorting.completed"));
}

TEST(MonthFilterScreen, ChosenMonthsKeepTheirTapOrder)
{
    QList<MonthRange> ranges;
    QList<QDateTime> months;
    int closed = 0;
    // From the middle of February, four offered months reach back across the new year, so the
    // choice below covers a change of year.
    const QDateTime reference(QDate(2027, 2, 15), QTime(23, 59, 59));
    MonthFilterScreen screen({reference,
                              {},
                              [&](QList<MonthRange> r, QString, QList<QDateTime> m) {
                                  ranges = std::move(r);
                                  months = std::move(m);
                              }},
                             {}, [&] { ++closed; });
    ASSERT_EQ(screen.offered().size(), 4);
    // Index 1 is December 2026 and index 2 is January 2027. The four taps give 1, then 1 2, then
    // 2, then 2 1, as a second tap takes a month out and a third adds it at the end.
    screen.toggle(1);
    screen.toggle(2);
    screen.toggle(1);
    screen.toggle(1);
    screen.save();
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(months.size(), 2);
    EXPECT_EQ(months[0].date().month(), 1);
    EXPECT_EQ(months[1].date().month(), 12) << "chosen again, it comes last";
    // Ranges and months run in parallel, so the second range belongs to December just as the
    // second month does.
    EXPECT_EQ(ranges[1].to, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 59)));
}

TEST(InvitationConditionScreen, BothSidesShowTheSameSixConditions)
{
    InvitationConditionScreen screen(QStringLiteral("https://tovra.vn/dieu-khoan-su-dung"), {});
    const auto headings = screen.findChildren<QLabel *>(QStringLiteral("conditionHeading"));
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0]->text(), QStringLiteral("ĐỐI VỚI NGƯỜI GIỚI THIỆU"));
    const auto lists = screen.findChildren<QLabel *>(QStringLiteral("conditionList"));
    ASSERT_EQ(lists.size(), 2);
    // With both texts equal, the count and the address need checking in one of them.
    EXPECT_EQ(lists[0]->text(), lists[1]->text());
    EXPECT_EQ(lists[0]->text().count(QStringLiteral("<li>")), 6);
    EXPECT_TRUE(lists[0]->text().contains(QStringLiteral("https://tovra.vn/dieu-khoan-su-dung")));
}

} // namespace
} // namespace tovra::ekyc
