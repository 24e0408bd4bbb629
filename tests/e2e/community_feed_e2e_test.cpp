// A signed-in member opens the community tab: the feed loads from the sandbox, a reaction
// reaches the backend, the timeline pages, and a post its author deleted leaves the feed.

#include "core/notification_center.h"
#include "e2e_pages.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_backend_service.h"
#include "features/community/domain/cm_bus_messages.h"
#include "features/community/feed/ui/bloc/cm_global_feed_bloc.h"
#include "features/community/feed/ui/bloc/post_reaction_bloc.h"
#include "features/community/feed/ui/cm_feed_providers.h"
#include "features/community/feed/ui/newsfeed/cm_global_feed_screen.h"
#include "features/community/feed/ui/newsfeed/cm_mox_badges.h"
#include "features/community/feed/ui/newsfeed/cm_post_bottom_bar.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/cm_post_description.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/reaction/cm_reaction_button.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"
#include "features/community/feed/ui/widget/cm_figure_text.h"
#include "features/community/rooms/ui/cm_room_providers.h"
#include "features/community/rooms/ui/room/cm_room_list_bloc.h"
#include "features/market/navigation/market_navigators.h"
#include "features/market/ui/stock_detail_v2/stock_screen_v2.h"
#include "features/search_global/ui/global_search_screen.h"
#include "platform/api/api_exception.h"
#include "screens/main_tab_bar/main_tab_bar_view.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/main_tab_bar/main_tab_bottom_bar.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVariantMap>

#include <set>
#include <string>
#include <typeinfo>

namespace tovra::test {
namespace {

using namespace tovra::community;

// Fixture for the feed tests: openFeed signs in, closes the dialogs that may cover the feed and
// hands back the screen, and the static helpers read cards, body points and pictures from it. The
// tests drive live widgets, so after an action they poll with pagesWaitFor for the resulting state
// instead of reading it at once.
class CommunityFeedE2E : public PagesE2E
{
protected:
    // Uses EXPECT because a gtest ASSERT cannot leave a function that returns a value. Null comes
    // back when the top page is not the tab bar or no feed screen was found, with a failure
    // already recorded, so each caller asserts the result before using it.
    CmGlobalFeedScreen *openFeed()
    {
        launch(QStringLiteral("demo@tovra.vn"));
        open(QStringLiteral("main_tab_bar"));
        auto *tabs = qobject_cast<screens::MainTabBarView *>(topPage());
        EXPECT_NE(tabs, nullptr);
        if (!tabs)
            return nullptr;
        // The terms update the demo account is asked to accept covers the feed. A tap goes
        // through the loading overlay the signing shows, so wait for the dialog to close: a
        // page pushed meanwhile would be the route its close pops.
        if (pagesWaitFor([&] { return pagesButton(m_app.get(), QStringLiteral("Xác nhận")); },
                         3000)) {
            // Reached only when the button turns up within the limit. An account with nothing to
            // accept goes on without a failure, since that wait is a branch and not an
            // expectation.
            pagesTap(pagesButton(m_app.get(), QStringLiteral("Xác nhận")));
            // Searches the whole route stack and not just its top, because the loading overlay can
            // lie above the dialog while the signing runs. The type is matched by its meta-object
            // name, and routes with null content are skipped.
            const auto termsOpen = [&] {
                for (int i = 0; i < navigation().routeCount(); ++i)
                    if (QWidget *content = navigation().routeContent(i);
                        content && content->inherits("tovra::authentication::SignContact"))
                        return true;
                return false;
            };
            EXPECT_TRUE(pagesWaitFor([&] { return !termsOpen(); }))
                << "the terms update stays open";
        }
        pagesTap(tabs->bottomBar()->item(screens::MainTabBarItem::community));
        CmGlobalFeedScreen *feed = nullptr;
        // The lookup is repeated on each poll because the screen may appear only after the tap.
        // The order of the conditions matters: the screen and its timeline are tested for null
        // before the posts are counted. The cards are asked for as well, since the tests go on to
        // use them, not only the count.
        EXPECT_TRUE(pagesWaitFor([&] {
            feed = tabs->findChild<CmGlobalFeedScreen *>();
            return feed && feed->isVisible() && timeline(feed) &&
                   timeline(feed)->postCount() >= 10 && !timeline(feed)->cards().isEmpty();
        })) << "the community tab shows no timeline";
        // The education tip a first-time user gets covers the feed too.
        const auto tipClose = [&] {
            // Gives the button only while it is visible, so one lambda serves both waits: non-null
            // means the tip is up, null means it is hidden or gone.
            auto *close = m_app->window()->findChild<QWidget *>(QStringLiteral("firstTimeClose"));
            return close && close->isVisible() ? close : nullptr;
        };
        if (pagesWaitFor([&] { return tipClose() != nullptr; }, 3000)) {
            pagesTap(tipClose());
            EXPECT_TRUE(pagesWaitFor([&] { return tipClose() == nullptr; }));
        }
        // So would the home tour: it is ended as its last step ends it.
        locator().get<screens::MainTabBarViewModel>().setShowFirstTimeTour(false);
        return feed;
    }
    // Expects a non-null feed. The tab it returns is itself tested for null in openFeed before it
    // is used.
    static CmGlobalFeedTab *timeline(CmGlobalFeedScreen *feed)
    {
        return feed->mainView()->postTab(CmFeedTab::timeline);
    }
    // A null result is read as "not in the feed", which is how the test sees that a deleted post
    // has left.
    static CmPostCard *card(CmGlobalFeedTab *tab, const QString &id) { return tab->cardOf(id); }
    // Grabbing renders the widget itself, so this also works for one that was never shown, such as
    // the shared picture of a card. The result of the write is not checked: the pictures accompany
    // the assertions and decide nothing.
    static void save(QWidget *widget, const QString &name)
    {
        widget->grab().save(QDir(screenshotFolder()).filePath(name + QStringLiteral(".png")));
    }
    /// A point of a rich body over which `tag` is drawn.
    static std::optional<QPoint> pointOver(const CmExpandableStyledPostDescription &body,
                                           const QString &tag)
    {
        // Scans row by row on a two-pixel grid and stops at the first hit, so a body of 100 by 40
        // costs at most 50 x 20 = 1000 lookups. The point is in the body's own coordinates, which
        // is what a simulated click on it takes.
        for (int y = 0; y < body.height(); y += 2)
            for (int x = 0; x < body.width(); x += 2)
                if (body.tagAt(QPoint(x, y)) == tag)
                    return QPoint(x, y);
        return std::nullopt;
    }
};

// The steps build on one another and their order counts. The paging expects 31 posts, so it must
// come before the deletion, and the later steps look up cards that the paging has brought in.
TEST_F(CommunityFeedE2E, TheFeedLoadsReactsPagesLosesAPostItsAuthorDeletedAndDrawsEveryKind)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    CmGlobalFeedTab *tab = timeline(feed);
    EXPECT_EQ(tab->cards().first()->post().id, u"cm-post-001"_qs); // the newest first
    (void)pagesWaitFor([] { return false; }, 1500);
    // The wait above has a condition that never holds, which makes it a fixed pause before the
    // picture is taken.
    save(m_app.get(), QStringLiteral("community_timeline"));

    // A tap on the reaction control of a post without reaction gives "Thích".
    CmPostCard *bao = card(tab, u"cm-post-002"_qs);
    ASSERT_NE(bao, nullptr);
    ASSERT_EQ(bao->post().currentReaction, CmReactionType::none);
    // Taken before the tap so that the checks are relative: with 4 seeded bulls they expect 5,
    // whatever the seed holds.
    const int bulls = bao->post().reactionCount.bull;
    pagesTap(bao->bottomBar()->reactionButton()->button());
    PostReactionBloc &reactions = cmFeedProviders().postReactionBloc();
    // The bloc holds one post at a time, so its id is compared before its counts mean anything.
    // The bottom bar keeps a post of its own and is checked too, because a correct bloc does not
    // prove that the card was updated.
    ASSERT_TRUE(pagesWaitFor([&] {
        const auto &held = reactions.state().post;
        return held && held->id == u"cm-post-002"_qs &&
               held->currentReaction == CmReactionType::bull &&
               held->reactionCount.bull == bulls + 1 &&
               bao->bottomBar()->post().reactionCount.bull == bulls + 1;
    })) << "the reaction did not reach the card";
    auto backend = communityInjector().create<CmBackendService>();
    // Fetches the post again on each poll, so this proves what the sandbox stored and not what the
    // app shows.
    ASSERT_TRUE(pagesWaitFor([&] {
        const CmPost stored = runTask(backend->getPostDetail(u"cm-post-002"_qs));
        return stored.currentReaction == CmReactionType::bull &&
               stored.reactionCount.bull == bulls + 1;
    })) << "the sandbox did not record the reaction";

    // Each pull-up appends the next ten of the 31 seeded posts, until nothing more comes; the
    // room carousel after the fourth post stays as it was built.
    CmGlobalFeedBlocTimeline &bloc = cmFeedProviders().timelineBloc();
    // A QPointer turns null when its widget is destroyed. The checks after the paging can
    // therefore tell a kept carousel from a deleted one without touching freed memory.
    const QPointer<QWidget> carousel = tab->roomCarousel();
    ASSERT_FALSE(carousel.isNull());
    // The counts follow from the ten already shown: 10 + 10 = 20, then 30, and the last page
    // brings the one post left. Each page is awaited before the next is requested.
    for (int shown : {20, 30, 31}) {
        bloc.refreshController().requestLoading();
        ASSERT_TRUE(pagesWaitFor([&] { return tab->postCount() == shown; })) << shown;
    }
    // All 31 posts are shown, so this request has nothing to add. The count would not move, which
    // is why the end is read from hasMore.
    bloc.refreshController().requestLoading();
    ASSERT_TRUE(pagesWaitFor([&] { return !bloc.hasMore(); }));
    EXPECT_EQ(tab->roomCarousel(), carousel.data()) << "the room carousel was built again";
    EXPECT_TRUE(carousel && carousel->isVisible());

    // Only the author may delete; the post the demo user wrote leaves the feed once deleted.
    EXPECT_THROW(runTask(backend->deletePost(u"cm-post-001"_qs)), ApiException);
    ASSERT_NE(card(tab, u"cm-post-012"_qs), nullptr);
    runTask(backend->deletePost(u"cm-post-012"_qs));
    // The deletion went through the service and not through the card's menu, so the test posts the
    // notification itself. The id in its options tells which post is gone.
    NotificationCenter::post(kCmDidDeletePost,
                             QVariantMap{{kCmDidDeletePostOptionPostId, u"cm-post-012"_qs}});
    ASSERT_TRUE(pagesWaitFor([&] { return card(tab, u"cm-post-012"_qs) == nullptr; }));
    EXPECT_NE(card(tab, u"cm-post-001"_qs), nullptr);
    const QList<CmPost> fresh = runTask(backend->getPostListTimeline());
    EXPECT_TRUE(std::none_of(fresh.begin(), fresh.end(),
                             [](const CmPost &post) { return post.id == u"cm-post-012"_qs; }));

    // The watch-list card shows its month change from the sandbox's closes and live prices.
    CmPostCard *hung = card(tab, u"cm-post-007"_qs);
    ASSERT_NE(hung, nullptr);
    // A plain widget class: found by its name.
    auto *watchList =
        dynamic_cast<CmWatchListOverview *>(hung->findChild<QWidget *>(u"CmWatchListOverview"_qs));
    // One check covers two cases: dynamic_cast gives null both when no child has that name and
    // when the child found is of another class.
    ASSERT_NE(watchList, nullptr);
    // The value is an optional that stays empty until the change can be worked out, so having a
    // value at all is the sign that the data arrived.
    ASSERT_TRUE(pagesWaitFor([&] { return watchList->monthChange().has_value(); }))
        << "the watch-list card shows no month change";
    EXPECT_NE(watchList->findChild<QWidget *>(u"CmWatchListChange"_qs), nullptr);

    // A buy's card follows its stock in place: its market price comes without building it again.
    CmPostCard *buy = card(tab, u"cm-post-004"_qs);
    ASSERT_NE(buy, nullptr);
    tab->ensureWidgetVisible(buy);
    // Remembers the pointers of all descendants before the price is awaited. The comparison below
    // then fails if a part was added, removed or replaced, which an update in place must not do.
    const QList<QWidget *> buyParts = buy->findChildren<QWidget *>();
    auto *marketPrice =
        dynamic_cast<FigureLabel *>(buy->findChild<QWidget *>(u"CmTradeMarketPrice"_qs));
    ASSERT_NE(marketPrice, nullptr);
    // Only the currency suffix is checked, because a live price has no fixed number to compare
    // with.
    ASSERT_TRUE(pagesWaitFor([&] { return marketPrice->text().endsWith(u"đ"_qs); }))
        << "the buy's card shows no market price";
    // Asks whether the label would show whenever the card does, so the answer does not depend on
    // the state of the widgets around the card.
    EXPECT_TRUE(marketPrice->isVisibleTo(buy));
    EXPECT_EQ(buy->findChildren<QWidget *>(), buyParts);

    // Every tab and every kind of media is drawn; the pictures come from the sandbox's storage.
    (void)pagesWaitFor([] { return false; }, 1500);
    // The second value only names the pictures. The post cm-post-012 cannot be listed here, since
    // it was deleted above.
    const std::pair<const char *, const char *> kinds[] = {
        {"cm-post-001", "image"},      {"cm-post-002", "rich_text"},
        {"cm-post-003", "order_sell"}, {"cm-post-004", "order_buy"},
        {"cm-post-005", "ama_future"}, {"cm-post-006", "ama_ongoing"},
        {"cm-post-007", "watch_list"}, {"cm-post-008", "alert"},
        {"cm-post-009", "room"},       {"cm-post-010", "link"},
        {"cm-post-011", "gif"},        {"cm-post-014", "text"}};
    // The shared picture of each draws the same media as the card, the reaction control and
    // the logo.
    const auto directTypes = [](const QWidget *root) {
        // Collects the dynamic types of the direct children only. Being a set, it counts three
        // views of one class once, so the comparison is about kinds of media and not their number.
        // The typeid also tells apart classes that have no meta-object of their own.
        std::set<std::string> names;
        for (QObject *child : root->children())
            if (auto *widget = qobject_cast<QWidget *>(child))
                names.insert(typeid(*widget).name());
        return names;
    };
    for (const auto &[id, kind] : kinds) {
        CmPostCard *shown = card(tab, QString::fromLatin1(id));
        ASSERT_NE(shown, nullptr) << id;
        tab->ensureWidgetVisible(shown);
        save(shown, QStringLiteral("community_card_") + QLatin1String(kind));
        // Built from the post's data alone and without a parent, so it lives for one pass of the
        // loop. It is never shown, hence the explicit width to lay it out.
        CmPostCardShared shared(shown->post());
        shared.fitToWidth(350);
        const std::set<std::string> drawn = directTypes(&shared);
        // The comparison goes one way: each type in the card's body must occur in the shared
        // picture, which may hold more, such as the logo. The two text classes are exempt because
        // only the media has to match.
        for (const std::string &type : directTypes(shown->findChild<QWidget *>(u"CmPostBody"_qs))) {
            if (type != typeid(CmReadMoreText).name() && type != typeid(QLabel).name()) {
                EXPECT_TRUE(drawn.count(type)) << id << " shares without its " << type;
            }
        }
        EXPECT_NE(shared.findChild<CmPostReactionButton *>(), nullptr) << id;
        EXPECT_NE(shared.findChild<QLabel *>(u"CmSharedLogo"_qs), nullptr) << id;
        (void)pagesWaitFor([] { return false; }, 300);
        save(&shared, QStringLiteral("community_shared_") + QLatin1String(kind));
    }
    // The authors' contest packages: Anh a personal one beside her rank, Hùng a buffet.
    const auto badge = [&](const char *id, const char *name) {
        // A missing card and a missing pill both give an empty string. Expecting a label thus also
        // proves that the pill exists, and the empty result for cm-post-004 means no pill, since
        // its card was asserted above.
        CmPostCard *shown = card(tab, QString::fromLatin1(id));
        auto *pill = shown ? shown->findChild<CmMoxPackagePill *>(QLatin1String(name)) : nullptr;
        return pill ? pill->label() : QString();
    };
    EXPECT_EQ(badge("cm-post-001", "CmBadgeMoxFan"), u"Fan"_qs);
    EXPECT_NE(card(tab, u"cm-post-001"_qs)->findChild<QWidget *>(u"CmBadgeMoxRank"_qs), nullptr);
    EXPECT_EQ(badge("cm-post-013", "CmBadgeMoxFanVip"), u"Fan cứng"_qs);
    EXPECT_EQ(badge("cm-post-004", "CmBadgeMoxFan"), QString());
    // The temporary card lives until the end of the full expression, so the pointer found inside
    // it is still valid when it is compared.
    EXPECT_NE(CmPostCardShared(card(tab, u"cm-post-001"_qs)->post())
                  .findChild<CmMoxPackagePill *>(u"CmBadgeMoxFan"_qs),
              nullptr);
    // The same index taps the tab and picks its type from cmTabTypeOrder, so that array has to
    // keep the order of the tabs on screen.
    for (int index : {2, 3}) {
        feed->mainView()->tapTab(index);
        CmGlobalFeedTab *page = feed->mainView()->postTab(cmTabTypeOrder[std::size_t(index)]);
        ASSERT_TRUE(pagesWaitFor([&] { return page && !page->cards().isEmpty(); })) << index;
        (void)pagesWaitFor([] { return false; }, 800);
        save(m_app.get(), index == 2 ? QStringLiteral("community_recommendation")
                                     : QStringLiteral("community_trend"));
    }
    EXPECT_EQ(feed->tabNotifier().index(), 3);
    feed->mainView()->tapTab(1);
    EXPECT_FALSE(feed->createPostButton()->isVisible());
    save(m_app.get(), QStringLiteral("community_contest_tab"));

    // The pull-down reloads the trending rooms too: here the sandbox fails them once.
    feed->mainView()->tapTab(0);
    CmRoomListBloc &rooms = cmRoomProviders().roomListBloc();
    // Starting from success makes the later failure meaningful: it can only come from a reload
    // after this point.
    ASSERT_EQ(rooms.state().trendyState, DataLoadStatus::success);
    postSandboxControl(m_server, QStringLiteral("/__sandbox/script"),
                       {{"method", "GET"}, {"path", "/api/community/rooms"}, {"httpStatus", 500}});
    // A pull-down asked while the feed still loads is dropped.
    const auto idle = [&] {
        // The controller must be neither refreshing nor loading. This is awaited again before the
        // second pull-down, because the rooms can fail while the feed's own refresh is still
        // running.
        return !bloc.refreshController().isRefresh() && !bloc.refreshController().isLoading();
    };
    ASSERT_TRUE(pagesWaitFor(idle));
    bloc.refreshController().requestRefresh();
    ASSERT_TRUE(pagesWaitFor([&] { return rooms.state().trendyState == DataLoadStatus::failure; }))
        << "the pull-down did not ask for the trending rooms";
    ASSERT_TRUE(pagesWaitFor(idle));
    bloc.refreshController().requestRefresh();
    ASSERT_TRUE(pagesWaitFor([&] { return rooms.state().trendyState == DataLoadStatus::success; }));
    // Reads the carousel from the tab again instead of using the pointer kept earlier, as the
    // reload may have replaced the widget.
    ASSERT_TRUE(
        pagesWaitFor([&] { return tab->roomCarousel() && tab->roomCarousel()->isVisible(); }));
    tab->ensureWidgetVisible(tab->roomCarousel());
    (void)pagesWaitFor([] { return false; }, 800);
    save(m_app.get(), QStringLiteral("community_room_carousel_after_pull_down"));
}

// Follows one tap from a drawn hashtag to the search page, then checks that the page is still on
// top after a pause, so a late pop or dialog is caught as well.
TEST_F(CommunityFeedE2E, AHashtagOpensTheSearchOfItsPostsAndTheSearchStays)
{
    CmGlobalFeedScreen *feed = openFeed();
    ASSERT_NE(feed, nullptr);
    // No paging is done here, so this post has to be among those the first load brings. The number
    // in its id does not give its place in the feed.
    CmPostCard *anh = card(timeline(feed), u"cm-post-019"_qs);
    ASSERT_NE(anh, nullptr);
    timeline(feed)->ensureWidgetVisible(anh);
    auto *body = dynamic_cast<CmExpandableStyledPostDescription *>(
        anh->findChild<QWidget *>(u"CmExpandableStyledPostDescription"_qs));
    ASSERT_NE(body, nullptr);
    const std::optional<QPoint> onTag = pointOver(*body, u"#FPT"_qs);
    ASSERT_TRUE(onTag) << "the rich body shows no hashtag";
    QTest::mouseClick(body, Qt::LeftButton, {}, *onTag);

    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageIs("tovra::search_global::GlobalSearchScreen"); }));
    QPointer<QWidget> search = topPage();
    const auto found = [&] {
        // The page is checked on each poll because it could be destroyed during the wait; the
        // empty list then makes the answer false.
        for (auto *row : search ? search->findChildren<CmPostCard *>() : QList<CmPostCard *>{})
            if (row->post().id == u"cm-post-019"_qs)
                return true;
        return false;
    };
    ASSERT_TRUE(pagesWaitFor(found)) << "the search shows no post of the tag";
    // Nothing comes back over it afterwards: the page stays, with no dialog on top.
    (void)pagesWaitFor([] { return false; }, 2000);
    ASSERT_FALSE(search.isNull()) << "the search page was disposed";
    EXPECT_EQ(topPage(), search.data());
    EXPECT_EQ(topOverlay(), nullptr);
    save(m_app.get(), QStringLiteral("community_hashtag_search"));
}

// Opens the stock screen directly, without the feed, and checks the posts twice: as data, where
// each text names the symbol, and as cards, where the tag is highlighted.
TEST_F(CommunityFeedE2E, TheStockCommunityTabListsThePostsThatNameTheSymbol)
{
    launch(QStringLiteral("demo@tovra.vn"));
    open(QStringLiteral("/stockScreenV2"), market::StockDetalArgs{QStringLiteral("FPT"), {}},
         "tovra::market::StockScreenV2");
    auto *stock = qobject_cast<market::StockScreenV2 *>(topPage());
    ASSERT_TRUE(pagesWaitFor([&] { return stock->tabBar() != nullptr; }));
    // The community tab is the last one, so its index is worked out from the tab count: with five
    // tabs, index 4.
    stock->tabBar()->setCurrentIndex(int(stock->tabBar()->tabs().size()) - 1);
    CmStockDetailTab *tab = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        tab = stock->findChild<CmStockDetailTab *>();
        // An empty optional means the posts are not loaded yet, while an empty list would be a
        // finished load without results. Only the first is waited out here.
        return tab && tab->posts().has_value();
    }));
    ASSERT_FALSE(tab->showsEmptyView());
    const QList<CmPost> posts = *tab->posts();
    EXPECT_GE(posts.size(), 3);
    for (const CmPost &post : posts)
        EXPECT_TRUE(post.text.contains(u"FPT"_qs)) << post.id.toStdString();
    // Each card shows its author and its text, the symbol's tag highlighted.
    const auto cards = tab->findChildren<CmStockDetailPostCard *>();
    ASSERT_EQ(cards.size(), posts.size());
    int tagged = 0;
    for (auto *shown : cards) {
        auto *text = shown->findChild<QLabel *>(u"CmStockPostText"_qs);
        ASSERT_NE(text, nullptr);
        // Matches the end of a bold element in the label's rich text, so only a highlighted
        // hashtag counts. A post that names FPT in plain words adds 0, which is why fewer tagged
        // cards than posts are required below.
        tagged += text->text().contains(u">#FPT</b>"_qs) ? 1 : 0;
    }
    EXPECT_GE(tagged, 2);
    (void)pagesWaitFor([] { return false; }, 1500);
    save(m_app.get(), QStringLiteral("community_stock_tab"));
    save(tab, QStringLiteral("community_stock_tab_posts"));
}

} // namespace
} // namespace tovra::test
