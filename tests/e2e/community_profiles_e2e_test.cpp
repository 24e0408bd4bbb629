// A verified user without a community profile joins from the entry gate, edits the new profile
// (nickname checked by the sandbox, statistics made public) and follows another member; the
// profile tabs of a public member are drawn.

#include "e2e_pages.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/post_detail/cm_post_detail_screen.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/navigation/community_navigator.h"
#include "features/community/profiles/ui/create_profile/cm_create_profile_dialog.h"
#include "features/community/profiles/ui/follow/cm_user_follow_button.h"
#include "features/community/profiles/ui/follow/cm_user_follow_cubit.h"
#include "features/community/profiles/ui/profile/cm_post_profile_tab.h"
#include "features/community/profiles/ui/profile/cm_profile_screen.h"
#include "features/community/profiles/ui/profile/cm_statistics_profile_tab.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_screen.h"
#include "features/community/profiles/ui/update_profile/cm_update_profile_view_model.h"
#include "platform/cache/cache_service.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/platform_switch.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <algorithm>

namespace tovra::test {
namespace {

using namespace tovra::community;

class CommunityProfilesE2E : public PagesE2E
{
protected:
    static void save(QWidget *widget, const QString &name)
    {
        widget->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
    }
    CmProfileScreen *profileScreen(const QString &userId)
    {
        CmProfileScreen *screen = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            screen = qobject_cast<CmProfileScreen *>(topPage());
            return screen && !screen->showsLoading() && screen->followButton();
        })) << "the profile of "
            << userId.toStdString() << " did not show";
        return screen;
    }
    static QString shownTexts(QWidget *root)
    {
        QStringList texts;
        for (QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisible())
                texts.append(label->text());
        return texts.join(u'|');
    }
};

TEST_F(CommunityProfilesE2E, AUserJoinsEditsTheProfileAndFollowsAnotherMember)
{
    launch(QStringLiteral("minh.tran@tovra.vn"));
    ASSERT_FALSE(cmUser().profile().has_value());
    const QString me = cmUser().id();
    auto navigator = communityInjector().create<CommunityNavigator>();

    // The gate opens the join sheet; the button waits for the agreement.
    navigator->toProfileScreen(me);
    CmCreateProfileDialog *sheet = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        sheet = qobject_cast<CmCreateProfileDialog *>(topOverlay());
        return sheet != nullptr;
    }));
    (void)pagesWaitFor([] { return false; }, 400);
    save(m_app.get(), QStringLiteral("community_join_sheet"));
    pagesTap(sheet->joinButton());
    (void)pagesWaitFor([] { return false; }, 200);
    EXPECT_FALSE(cmUser().profile().has_value());
    pagesTap(sheet->checkBox());
    pagesTap(sheet->joinButton());

    // Joined: the sheet closes and the held-back profile opens.
    CmProfileScreen *own = profileScreen(me);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(cmUser().profile().has_value());
    EXPECT_TRUE(own->isMyProfile());
    EXPECT_EQ(own->optionsButton(), nullptr);
    EXPECT_EQ(own->followButton()->label(), u"Chỉnh sửa hồ sơ"_qs);
    EXPECT_EQ(own->tabBar()->tabs(), (QStringList{u"Thống kê"_qs, u"Bài đăng"_qs}));
    const QString firstNickname = cmUser().nickname();
    ASSERT_TRUE(pagesWaitFor([&] { return shownTexts(own).contains(u"@"_qs + firstNickname); }));
    (void)pagesWaitFor([] { return false; }, 600);
    save(m_app.get(), QStringLiteral("community_profile_own_statistics"));

    // Edit: a taken nickname is refused by the sandbox, a free one is saved.
    pagesTap(own->followButton());
    CmUpdateProfileScreen *editor = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        editor = qobject_cast<CmUpdateProfileScreen *>(topPage());
        return editor != nullptr;
    }));
    QLineEdit *field = editor->nicknameField();
    field->selectAll();
    pagesType(field, QStringLiteral("quocbao"));
    ASSERT_TRUE(pagesWaitFor([&] { return editor->viewModel().availability() == false; }));
    EXPECT_TRUE(editor->errorText().startsWith(u"Biệt danh này không khả dụng."_qs));
    field->selectAll();
    pagesType(field, QStringLiteral("minh_tran_2026"));
    ASSERT_TRUE(pagesWaitFor([&] { return editor->viewModel().availability() == true; }));
    pagesTap(editor->publicSwitch());
    (void)pagesWaitFor([] { return false; }, 300);
    save(m_app.get(), QStringLiteral("community_edit_profile"));
    pagesTap(editor->saveButton());
    ASSERT_TRUE(pagesWaitFor([&] { return qobject_cast<CmProfileScreen *>(topPage()) == own; }))
        << "the saved edit closes the editor";
    EXPECT_EQ(cmUser().nickname(), u"minh_tran_2026"_qs);
    ASSERT_TRUE(pagesWaitFor([&] { return shownTexts(own).contains(u"@minh_tran_2026"_qs); }));
    auto &repository = communityInjector().get<CmProfileRepository>();
    const CmProfile stored = runTask(repository.getOtherProfile(me));
    EXPECT_EQ(stored.nickname, u"minh_tran_2026"_qs);
    EXPECT_TRUE(stored.isAnalysisPublic);

    // Follow another member: the button and the count change at once, the sandbox keeps it.
    navigator->toProfileScreen(u"cm-user-bao"_qs);
    CmProfileScreen *bao = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        bao = qobject_cast<CmProfileScreen *>(topPage());
        return bao && bao != own && !bao->showsLoading() && bao->followButton();
    }));
    ASSERT_NE(bao->optionsButton(), nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return bao->followButton()->label() == u"Theo dõi"_qs; }));
    const qint64 followers = runTask(repository.getOtherProfile(u"cm-user-bao"_qs)).followerCount;
    pagesTap(bao->followButton());
    ASSERT_TRUE(pagesWaitFor([&] { return bao->followButton()->label() == u"Đang theo dõi"_qs; }));
    ASSERT_TRUE(
        pagesWaitFor([&] { return shownTexts(bao).contains(QString::number(followers + 1)); }));
    ASSERT_TRUE(
        pagesWaitFor([&] { return runTask(repository.checkUserFollowed(u"cm-user-bao"_qs)); }));
    EXPECT_EQ(runTask(repository.getOtherProfile(u"cm-user-bao"_qs)).followerCount, followers + 1);
    // Bảo keeps the statistics private.
    EXPECT_TRUE(shownTexts(bao).contains(u"Tài khoản riêng tư"_qs));
    save(m_app.get(), QStringLiteral("community_profile_other_private"));
}

TEST_F(CommunityProfilesE2E, APublicMembersProfileShowsStatisticsAndPosts)
{
    launch(QStringLiteral("demo@tovra.vn"));
    auto navigator = communityInjector().create<CommunityNavigator>();
    navigator->toProfileScreen(u"cm-user-lan"_qs);
    CmProfileScreen *lan = profileScreen(u"cm-user-lan"_qs);
    ASSERT_NE(lan, nullptr);
    EXPECT_FALSE(lan->isMyProfile());
    // The demo user follows Lan in the seed.
    ASSERT_TRUE(pagesWaitFor([&] { return lan->followButton()->label() == u"Đang theo dõi"_qs; }));
    ASSERT_TRUE(pagesWaitFor([&] {
        return lan->statisticsTab()->findChild<QWidget *>(u"cmStatistics"_qs) != nullptr;
    })) << "Lan's statistics are public";
    // Lan's seeded books: 18 trades, holdings in several sectors.
    ASSERT_TRUE(pagesWaitFor([&] { return shownTexts(lan).contains(u"17:1"_qs); }))
        << shownTexts(lan).toStdString();
    EXPECT_FALSE(shownTexts(lan).contains(u"Không có tài sản liên quan"_qs));
    EXPECT_TRUE(shownTexts(lan).contains(u"Ngân hàng"_qs));
    // The posts load beside it and are far taller; the statistics page keeps its own height.
    ASSERT_TRUE(pagesWaitFor([&] { return lan->postsTab()->cards().size() == 5; }))
        << "Lan wrote five of the seeded posts";
    ASSERT_TRUE(pagesWaitFor([&] {
        return lan->tabPages()->height() == lan->statisticsTab()->sizeHint().height();
    })) << "the statistics page is "
        << lan->tabPages()->height() << " high, its content "
        << lan->statisticsTab()->sizeHint().height();
    EXPECT_LT(lan->tabPages()->height(), lan->postsTab()->sizeHint().height());
    (void)pagesWaitFor([] { return false; }, 800);
    save(m_app.get(), QStringLiteral("community_profile_statistics"));

    pagesTap(lan);
    lan->tabBar()->setCurrentIndex(lan->tabBar()->tabs().size() - 1);
    // Every post lies whole on the posts page, which the page stack does not cut.
    const auto postsBottom = [&] {
        int bottom = 0;
        for (auto *card : lan->postsTab()->cards())
            bottom = std::max(bottom, card->mapTo(lan->tabPages(), QPoint(0, card->height())).y());
        return bottom;
    };
    ASSERT_TRUE(pagesWaitFor([&] {
        return lan->tabPages()->height() > lan->statisticsTab()->sizeHint().height() &&
               postsBottom() <= lan->tabPages()->height();
    })) << "the posts page is "
        << lan->tabPages()->height() << " high, its posts end at " << postsBottom();
    for (auto *card : lan->postsTab()->cards())
        EXPECT_EQ(card->post().author.userId, u"cm-user-lan"_qs);
    (void)pagesWaitFor([] { return false; }, 800);
    save(m_app.get(), QStringLiteral("community_profile_posts"));

    // A post opened from the profile: its author row does not push the same profile again.
    pagesTap(lan->postsTab()->cards().first()->findChild<QWidget *>(u"CmPostBody"_qs));
    CmPostDetailScreen *detail = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        detail = qobject_cast<CmPostDetailScreen *>(topPage());
        return detail && detail->card();
    })) << "on top: "
        << topPageName().toStdString();
    pagesTap(detail->card()->findChild<QWidget *>(u"CmPostAuthor"_qs));
    (void)pagesWaitFor([] { return false; }, 500);
    EXPECT_EQ(topPage(), detail) << "on top: " << topPageName().toStdString();
}

// A follow tapped while the follow check and the statistics are still on their way is kept: their
// late answers, read before the follow, do not undo it.
TEST_F(CommunityProfilesE2E, AFollowTappedWhileTheProfileStillLoadsIsKept)
{
    launch(QStringLiteral("demo@tovra.vn"));
    auto &repository = communityInjector().get<CmProfileRepository>();
    const QString anh = QStringLiteral("cm-user-anh");
    runTask(repository.unFollow(anh, false));
    const qint64 followers = runTask(repository.getOtherProfile(anh)).followerCount;
    for (const auto &[method, path] :
         {std::pair{"POST", "/api/community/users/cm-user-anh/is-my-followee"},
          std::pair{"GET", "/api/community/users/cm-user-anh/analysis"}})
        postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                           {{"method", method}, {"path", path}, {"delayMs", 1500}});

    communityInjector().create<CommunityNavigator>()->toProfileScreen(anh);
    CmProfileScreen *screen = profileScreen(anh);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->followButton()->label(), u"Theo dõi"_qs);
    ASSERT_EQ(screen->statisticsTab()->findChild<QWidget *>(u"cmStatistics"_qs), nullptr)
        << "the statistics came before the tap";
    pagesTap(screen->followButton());
    EXPECT_EQ(screen->followButton()->label(), u"Đang theo dõi"_qs);

    // Both late answers arrive; the follow and its count stay.
    ASSERT_TRUE(pagesWaitFor([&] {
        return screen->statisticsTab()->findChild<QWidget *>(u"cmStatistics"_qs) != nullptr;
    }));
    (void)pagesWaitFor([] { return false; }, 1'000);
    EXPECT_EQ(screen->followButton()->label(), u"Đang theo dõi"_qs);
    EXPECT_TRUE(shownTexts(screen).contains(QString::number(followers + 1)))
        << shownTexts(screen).toStdString();
    EXPECT_EQ(runTask(CacheService::shared().getCacheUserFollowing(anh)), true);
    EXPECT_TRUE(runTask(repository.checkUserFollowed(anh)));
}

// The follow state is shared by every profile: the one the last profile left neither shows nor acts
// on the next before that profile's own check answers.
TEST_F(CommunityProfilesE2E, TheNextProfileNeverShowsTheFollowOfTheLastOne)
{
    launch(QStringLiteral("demo@tovra.vn"));
    auto navigator = communityInjector().create<CommunityNavigator>();
    // The demo user follows Anh in the seed, not Bảo.
    navigator->toProfileScreen(u"cm-user-anh"_qs);
    CmProfileScreen *anh = profileScreen(u"cm-user-anh"_qs);
    ASSERT_NE(anh, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return anh->followButton()->label() == u"Đang theo dõi"_qs; }));
    // Popped, Anh's page goes; the next page may be built where it was.
    const QPointer<CmProfileScreen> anhPage(anh);
    navigation().pop();

    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       {{"method", "POST"},
                        {"path", "/api/community/users/cm-user-bao/is-my-followee"},
                        {"delayMs", 1500}});
    navigator->toProfileScreen(u"cm-user-bao"_qs);
    CmProfileScreen *bao = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        bao = qobject_cast<CmProfileScreen *>(topPage());
        return bao && bao != anhPage.data() && !bao->showsLoading() && bao->followButton();
    }));
    EXPECT_EQ(bao->followButton()->label(), u"Theo dõi"_qs);
    // A tap now follows Bảo; it opens no unfollow popup for someone not followed.
    pagesTap(bao->followButton());
    EXPECT_EQ(bao->followButton()->popup(), nullptr);
    EXPECT_EQ(bao->followButton()->label(), u"Đang theo dõi"_qs);
    (void)pagesWaitFor([] { return false; }, 2'000);
    EXPECT_EQ(bao->followButton()->label(), u"Đang theo dõi"_qs);
    auto &repository = communityInjector().get<CmProfileRepository>();
    EXPECT_TRUE(runTask(repository.checkUserFollowed(u"cm-user-bao"_qs)));
}

// The options of another member's profile report the member: the report screen for the user, with
// an empty post id.
TEST_F(CommunityProfilesE2E, ReportingAMemberFromTheProfileOpensTheReportScreen)
{
    launch(QStringLiteral("demo@tovra.vn"));
    communityInjector().create<CommunityNavigator>()->toProfileScreen(u"cm-user-lan"_qs);
    CmProfileScreen *lan = profileScreen(u"cm-user-lan"_qs);
    ASSERT_NE(lan, nullptr);
    ASSERT_NE(lan->optionsButton(), nullptr);
    pagesTap(lan->optionsButton());
    TapArea *report = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        if (!topOverlay())
            return false;
        for (TapArea *row : topOverlay()->findChildren<TapArea *>())
            if (row->objectName().startsWith(u"Báo cáo "_qs))
                report = row;
        return report != nullptr;
    })) << "the options sheet has no report entry";
    pagesTap(report);

    CmPostReport *screen = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        screen = qobject_cast<CmPostReport *>(topPage());
        return screen != nullptr;
    })) << "on top: "
        << topPageName().toStdString();
    EXPECT_EQ(topPageName(), u"/newsfeed_community/post_report"_qs);
    const CmReport sent = screen->report();
    EXPECT_EQ(sent.type, CmReportType::user);
    EXPECT_EQ(sent.ownerId, u"cm-user-lan"_qs);
    EXPECT_EQ(sent.postId.value_or(QString()), QString());
}

} // namespace
} // namespace tovra::test
