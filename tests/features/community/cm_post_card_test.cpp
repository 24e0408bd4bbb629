/*
 * Checks the texts, pictures and colours that post cards, shared pictures and comments derive from
 * times, counts, prices and image sizes. The tests either call a helper with fixed input or build
 * a widget and read its labels by object name. A global environment loads the Vietnamese texts
 * before the first test, and the test that switches the language puts them back at its end,
 * because translations are shared by the whole run. Ages are counted from a fake clock or from a
 * `now` that the test passes in.
 */
#include "core/i18n.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/newsfeed/cm_post_card.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"
#include "features/community/feed/ui/newsfeed/media/cm_trade_card_look.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/feed/ui/stock_tab/cm_stock_detail_tab.h"
#include "shared/datetime/datetime_helper.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/local_zone.h"

#include <QLabel>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

/// The texts these cards show are the Vietnamese ones.
class CmPostCardTexts : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(loadTranslations(u"vi"_qs)); }
};
// gtest takes ownership of the environment. Registering it from a global initialiser gets it in
// place before the tests are run; the constant itself is only there to hold that call.
const auto *const kTexts = ::testing::AddGlobalTestEnvironment(new CmPostCardTexts);

TEST(CmPostTime, ReadsMinutesHoursYesterdayAndTheDate)
{
    const QDateTime now =
        QDateTime(QDate(2026, 12, 16), QTime(12, 0), datetime_helper::locationVN());
    struct Case
    {
        qint64 agoSeconds;
        QString expected;
    };
    // Full hours count before the calendar day: 23:59 hours ago is already the 15th but still
    // reads as 23 hours. After 25 hours it is "yesterday", after 48 the date. A time two minutes
    // ahead reads like a fresh one, and 310 seconds give 5 minutes.
    const Case cases[] = {
        {23 * 3600 + 59 * 60, u"23 giờ trước"_qs},
        {25 * 3600, u"Hôm qua"_qs},
        {48 * 3600, u"14-12-2026"_qs},
        {30, u"vài giây trước"_qs},
        {-120, u"vài giây trước"_qs},
        {5 * 60 + 10, u"5 phút trước"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(getTime(now.addSecs(-c.agoSeconds), now), c.expected) << c.agoSeconds;
}

// Posts, comments and shared orders stand for a day in Vietnam; west of it the computer's day
// is often the one before.
TEST(CmPostTime, DatesReadTheDayInVietnamWhereverTheComputerIs)
{
    SizeConfig::init(QSizeF(400, 700));
    // The zone must be set before `written` is converted to local time and stays in force until
    // the test ends.
    const test::LocalZone newYork("America/New_York");
    // 13 December 2026, 18:30 UTC: half past one in the night of the 14th in Vietnam, the
    // afternoon of the 13th in New York. Records read times into the computer's zone.
    const QDateTime written = QDateTime(QDate(2026, 12, 13), QTime(18, 30), Qt::UTC).toLocalTime();
    // Proves that the zone switch took effect. On a computer in Vietnam without it, the local day
    // would be the 14th already and the cases below would pass without showing anything.
    ASSERT_EQ(written.date(), QDate(2026, 12, 13));
    CmPost post;
    post.id = u"cm-post-midnight"_qs;
    post.author.fullName = u"Trần Quốc Bảo"_qs;
    post.createdAt = written;
    buysell::Order bought;
    bought.stockSymbol = u"VNM"_qs;
    bought.quotedPrice = 70'000;
    bought.createdAt = written;
    const auto shown = [](const QWidget &root, const char *name) {
        const auto *label = root.findChild<QLabel *>(QLatin1String(name));
        // "(none)" tells a label that was not found from one that is empty.
        return label ? label->text() : u"(none)"_qs;
    };
    struct Case
    {
        const char *where;
        // A function rather than a ready text, so each widget is built only when its case runs.
        // The label's text is returned by value and outlives the temporary widget.
        std::function<QString()> text;
        QString expected;
    };
    const Case cases[] = {
        {"a comment three days old", [&] { return getTime(written, written.addDays(3)); },
         u"14-12-2026"_qs},
        {"a shared post", [&] { return shown(CmPostCardShared(post), "CmSharedDate"); },
         u"14-12-2026"_qs},
        {"a post in a stock's tab",
         [&] { return shown(CmStockDetailPostCard(post), "CmStockPostDate"); }, u"14-12-2026"_qs},
        {"a shared order",
         [&] {
             // createPost hands back a raw pointer, which the test takes over so that the card is
             // deleted after its date is read.
             std::unique_ptr<CmTransactionOverview> card(CmTransactionOverview::createPost(bought));
             return shown(*card, "CmTradeDate");
         },
         u"Ngày mua: 14/12/2026"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.text(), c.expected) << c.where;
}

TEST(CmCommentAge, ACommentsAndAReplysAgeMoveOnWhileTheyShow)
{
    // The clock is in place before the widgets are built and supplies the time of writing, so both
    // ages start at zero.
    test::FakeClock clock;
    const QDateTime written = clock.now();
    const CmUiReply entry{
        .userName = u"Trần Quốc Bảo"_qs, .content = u"Đồng ý"_qs, .createdAt = written};
    // The root comment gets its time beside the entry, while the reply has only the entry's own
    // creation time. Both are set to the same moment.
    RootComment comment({.entry = entry, .time = written});
    ReplyChildItem reply({.entry = entry});
    const auto age = [](const QWidget &shown) {
        const auto *label = shown.findChild<QLabel *>(u"CmCommentAge"_qs);
        return label ? label->text() : QString();
    };
    EXPECT_EQ(age(comment), u"vài giây trước"_qs);
    EXPECT_EQ(age(reply), u"vài giây trước"_qs);
    clock.advance(std::chrono::minutes(3));
    EXPECT_EQ(age(comment), u"3 phút trước"_qs);
    EXPECT_EQ(age(reply), u"3 phút trước"_qs);
}

// A count of one reads in the singular in English; Vietnamese has one form for every count.
TEST(CmCommentAge, CountsOfHoursMinutesRepliesAndCommentsReadInTheLanguageShown)
{
    struct Case
    {
        const char *locale;
        qint64 agoSeconds;
        int replies;
        QString age;
        QString replyCount;
        QString commentCount;
    };
    // The replies column also serves as the number of comments on the shared picture. Zero differs
    // between the two: the replies read "0 replies", the comments show nothing. Exactly 60 seconds
    // is already one minute and 3600 one hour.
    const Case cases[] = {
        {"vi", 0, 0, u"vài giây trước"_qs, u"0 phản hồi"_qs, {}},
        {"vi", 60, 1, u"1 phút trước"_qs, u"1 phản hồi"_qs, u"1 bình luận"_qs},
        {"vi", 120, 2, u"2 phút trước"_qs, u"2 phản hồi"_qs, u"2 bình luận"_qs},
        {"vi", 3600, 1, u"1 giờ trước"_qs, u"1 phản hồi"_qs, u"1 bình luận"_qs},
        {"vi", 7200, 2, u"2 giờ trước"_qs, u"2 phản hồi"_qs, u"2 bình luận"_qs},
        {"en", 0, 0, u"a few seconds ago"_qs, u"0 replies"_qs, {}},
        {"en", 60, 1, u"1 minute ago"_qs, u"1 reply"_qs, u"1 comment"_qs},
        {"en", 120, 2, u"2 minutes ago"_qs, u"2 replies"_qs, u"2 comments"_qs},
        {"en", 3600, 1, u"1 hour ago"_qs, u"1 reply"_qs, u"1 comment"_qs},
        {"en", 7200, 2, u"2 hours ago"_qs, u"2 replies"_qs, u"2 comments"_qs},
    };
    test::FakeClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.agoSeconds));
        ASSERT_TRUE(loadTranslations(QString::fromLatin1(c.locale)));
        // The clock stands still in this test; the age comes from moving the time of writing back.
        const QDateTime written = clock.now().addSecs(-c.agoSeconds);
        const CmUiReply entry{
            .userName = u"Trần Quốc Bảo"_qs, .content = u"Đồng ý"_qs, .createdAt = written};
        RootComment comment({.entry = entry, .time = written});
        const auto *age = comment.findChild<QLabel *>(u"CmCommentAge"_qs);
        ASSERT_NE(age, nullptr);
        EXPECT_EQ(age->text(), c.age);
        PreviewReplyList replies([] {}, entry.userName, c.replies);
        const auto *count = replies.findChild<QLabel *>(u"PreviewReplyCount"_qs);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->text(), c.replyCount);
        // A post with as many comments on its shared picture; none shows no count.
        CmPost post;
        post.commentCount = c.replies;
        post.createdAt = written;
        const auto commentCount = [](const QWidget &root, const char *name) {
            const auto *label = root.findChild<QLabel *>(QLatin1String(name));
            return label ? label->text() : QString();
        };
        EXPECT_EQ(commentCount(CmPostCardShared(post), "CmSharedCommentCount"), c.commentCount);
    }
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
}

TEST(CmReactionInfo, ListsReactionsInStripeOrderAndSortsByCountKeepingTies)
{
    // Fox and bear tie at 5, so the sorted order is fox, bear, bull, pig. Fox staying ahead of
    // bear is what shows that ties keep their listed order.
    const CmReactionCount counts{.bull = 2, .pig = 1, .fox = 5, .bear = 5};
    const QList<CmReactionInfo> listed = CmReactionInfo::fromCount(counts);
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.first().type, CmReactionType::bull);
    const QList<CmReactionInfo> sorted = sortedByCount(listed);
    EXPECT_EQ(sorted[0].type, CmReactionType::fox);
    EXPECT_EQ(sorted[1].type, CmReactionType::bear);
    EXPECT_EQ(sorted[2].type, CmReactionType::bull);
    // Reactions with a count of zero are left out of the list.
    EXPECT_TRUE(CmReactionInfo::fromCount({}).isEmpty());
}

TEST(CmImagePostView, KeepsTheAspectRatioWithinItsBounds)
{
    // The ratio is width by height, kept between 2/3 and 3: 300 by 900 would be 1/3 and is raised,
    // 4000 by 400 would be 10 and is lowered. A side of zero gives 1.5, so there is no division by
    // zero.
    EXPECT_DOUBLE_EQ(imageAspectRatio(1200, 400), 3);
    EXPECT_DOUBLE_EQ(imageAspectRatio(300, 900), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(imageAspectRatio(4000, 400), 3);
    EXPECT_DOUBLE_EQ(imageAspectRatio(0, 400), 1.5);
    EXPECT_DOUBLE_EQ(imageAspectRatio(400, 0), 1.5);
}

TEST(CmTransactionOverview, BucketsTheResultOfABuyAndASell)
{
    struct Case
    {
        qint64 live;
        const char *emoji;
    };
    // Measured against a buying price of 20000, the steps lie at 14 percent: 22800 is exactly +14
    // and still "smile", 22820 is +14.1 and "evil". Downwards 17200 is "sad" and 17180 "shock".
    const Case buys[] = {
        {22800, "smile"}, {22820, "evil"}, {17200, "sad"}, {17180, "shock"}, {20000, "hmm"}};
    for (const Case &c : buys) {
        const TradeCardLook look = buyLook(buyChange(20000, c.live));
        EXPECT_TRUE(look.emoji.endsWith(QLatin1String(c.emoji) + QStringLiteral(".png"))) << c.live;
    }
    // Without a current price there is no change to show, so the chip stays empty.
    EXPECT_TRUE(buyLook(buyChange(20000, std::nullopt)).chipText.isEmpty());
    EXPECT_TRUE(buyLook(buyChange(20000, 22800)).chipText.startsWith(u"Tăng "_qs));
    EXPECT_TRUE(sellLook(sellResult(10000, 10000)).emoji.endsWith(u"hmm.png"_qs));
    EXPECT_EQ(sellLook(sellResult(10000, 10000)).chipText, u"Không đổi"_qs);
    // A zero as the second price gives no result at all, and the look made from it has no picture.
    EXPECT_FALSE(sellResult(10000, 0));
    EXPECT_TRUE(sellLook(sellResult(10000, 0)).emoji.isEmpty());
    // Shares are rounded to two decimals. 0.004 would become 0.00 and is therefore not given,
    // while 0.256 becomes 0.26.
    EXPECT_FALSE(portfolioShare(0.004));
    EXPECT_DOUBLE_EQ(*portfolioShare(0.256), 0.26);
}

TEST(CmBadgeMoxRank, ShowsTheBallAndTwoDigitsOnTheTiersColour)
{
    // Rank 0 shows the ball alone; a single digit is padded, so 7 reads "07".
    EXPECT_EQ(moxRankText(0), u"⚽"_qs);
    EXPECT_EQ(moxRankText(7), u"⚽ 07"_qs);
    // Ranks 7 and 10 share a colour, as do 11 and 39. The change of tier checked here is the one
    // from 39 to 40.
    EXPECT_EQ(moxRankColor(10), moxRankColor(7));
    EXPECT_EQ(moxRankColor(11), moxRankColor(39));
    EXPECT_NE(moxRankColor(39), moxRankColor(40));
}

} // namespace
} // namespace tovra::community
