/*
 * Checks the path of a feedback from the tap to the stored record, and how its pages are offered
 * and worded. Stars and topics collect in FeedbackPicks, whose entry() turns them into a
 * FeedbackHistory; such a record goes to JSON and back, and lists of them are sorted newest first.
 * FeedbackOffer asks once per run whether the form is due and opens it if so. The last test builds
 * the pages in both languages without a signed-in user.
 */
#include "features/feedback_center/data/feedback_history.h"
#include "features/feedback_center/data/feedback_service.h"
#include "features/feedback_center/domain/feedback_offer.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/feedback_center/ui/feedback_center_screen.h"
#include "features/feedback_center/ui/feedback_history_screen.h"
#include "features/feedback_center/ui/feedback_notifier.h"
#include "features/feedback_center/ui/feedback_success_dialog.h"
#include "platform/firestore/firestore_value.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/sandbox_session.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

namespace tovra::feedback_center {
namespace {

// Stars are fixed at 5 and issues keep their default, as the sort tests tell records apart by
// content and time.
FeedbackHistory entry(const char *content, const QDateTime &at)
{
    return {.starNumber = 5, .createdAt = at, .content = QString::fromUtf8(content)};
}

TEST(FeedbackHistorySort, NewestFirstAndEqualTimesKeepTheirLoadedOrder)
{
    const QDateTime noon = QDateTime::fromMSecsSinceEpoch(1'760'000'000'000);
    // b and e share the latest time and keep their order, then come a, c and f at noon, then d, a
    // minute earlier.
    QList<FeedbackHistory> entries{entry("a", noon),
                                   entry("b", noon.addSecs(60)),
                                   entry("c", noon),
                                   entry("d", noon.addSecs(-60)),
                                   entry("e", noon.addSecs(60)),
                                   entry("f", noon)};
    sortFeedbackHistory(entries);
    QStringList order;
    for (const FeedbackHistory &item : entries)
        order.append(item.content);
    EXPECT_EQ(order, (QStringList{"b", "e", "a", "c", "f", "d"}));

    // Many equal times: the order is kept, and the sort stays well defined.
    QList<FeedbackHistory> same;
    // Sorts commonly handle short lists by insertion, which happens to keep equal items in order;
    // 64 items are long enough for an unstable sort to show itself.
    for (int i = 0; i < 64; ++i)
        same.append(entry(std::to_string(i).c_str(), noon));
    sortFeedbackHistory(same);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(same.at(i).content, QString::number(i));
}

TEST(FeedbackHistory, WrittenKeysInOrderAndReadBack)
{
    // The time carries 456 ms, so a writer that cut it to whole seconds would fail the comparison
    // after reading back.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'760'000'123'456);
    const FeedbackHistory written{
        .starNumber = 3, .createdAt = at, .content = QStringLiteral("ok"), .issues = QString()};
    const nlohmann::ordered_json map = written.toJson();
    std::vector<std::string> keys;
    // ordered_json iterates in the order of insertion, so this pins the order in which toJson()
    // writes and not an alphabetical one.
    for (const auto &[key, value] : map.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"star_number", "created_at", "content", "issues"}));
    EXPECT_EQ(map["issues"], "");
    const FeedbackHistory read = FeedbackHistory::fromJson(map);
    EXPECT_EQ(read.starNumber, 3);
    EXPECT_EQ(read.createdAt.toMSecsSinceEpoch(), at.toMSecsSinceEpoch());

    nlohmann::ordered_json noStar = map;
    // The reader is strict on two fields and lenient on one: a star number of the wrong type or a
    // missing time throws, while a missing content reads as empty.
    noStar["star_number"] = "3";
    EXPECT_ANY_THROW((void)FeedbackHistory::fromJson(noStar));
    nlohmann::ordered_json noTime = map;
    noTime.erase("created_at");
    EXPECT_ANY_THROW((void)FeedbackHistory::fromJson(noTime));
    nlohmann::ordered_json noContent = map;
    noContent.erase("content");
    EXPECT_EQ(FeedbackHistory::fromJson(noContent).content, QString());
}

TEST(FeedbackPicks, StarsFillUpToTheTapAndTopicsKeepTheirTapOrder)
{
    FeedbackPicks picks;
    EXPECT_FALSE(picks.entry(QStringLiteral("note"))) << "no star, nothing to send";
    // tapStar() takes an index from zero and sets the count rather than adding to it: index 2
    // gives 3 stars, and index 0 afterwards brings it down to 1.
    picks.tapStar(2);
    EXPECT_EQ(picks.starCount(), 3);
    picks.tapStar(0);
    EXPECT_EQ(picks.starCount(), 1);
    picks.tapTopic(QStringLiteral("A"));
    picks.tapTopic(QStringLiteral("B"));
    // This second tap takes A out and the next puts it back behind B, which is why the joined text
    // reads B, A.
    picks.tapTopic(QStringLiteral("A"));
    picks.tapTopic(QStringLiteral("A"));
    const std::optional<FeedbackHistory> sent = picks.entry(QStringLiteral("   "));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->issues, QStringLiteral("B, A"));
    EXPECT_EQ(sent->content, QString()) << "a note of spaces is stored empty";
    EXPECT_EQ(sent->starNumber, 1);
    picks.clear();
    EXPECT_EQ(picks.starCount(), 0);
    EXPECT_TRUE(picks.topics().isEmpty());
}

TEST(FeedbackOffer, OnlyTheFirstRequestOfARunAsksAndItOpensOnlyWhenDue)
{
    const struct
    {
        bool due;
        bool opens;
    } cases[] = {{true, true}, {false, false}};
    for (const auto &c : cases) {
        int asked = 0;
        int opened = 0;
        int remembered = 0;
        FeedbackOffer offer({.isDue = [&]() -> QCoro::Task<bool> {
                                 ++asked;
                                 co_return c.due;
                             },
                             .open = [&] { ++opened; },
                             .remember = [&] { ++remembered; }});
        EXPECT_EQ(test::runTask(offer.request()), c.opens);
        // Both rows expect false: an answer of not due uses up the run's one question just as an
        // opened form does.
        EXPECT_FALSE(test::runTask(offer.request())) << "a second order in the run";
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(remembered, opened);
    }
}

TEST(FeedbackPages, TheySpeakTheChosenLanguage)
{
    // Signed out: the stored topics and entries, which are data, stay away.
    SizeConfig::init(QSizeF(375, 812));
    test::SandboxSession session;
    test::RecordingNavigation navigation;
    // Each page takes ownership of its service, so a new one is made per page.
    const auto service = [&] {
        return std::make_unique<FeedbackService>(session.documents(), QStringLiteral("nobody"));
    };
    test::expectBothLanguages({
        {"feedback form",
         [&] {
             return std::make_unique<FeedBackCenterScreen>(std::make_unique<FeedbackNotifier>(
                 service(), std::make_unique<FeedBackCenterNavigatorImpl>(navigation)));
         }},
        {"history",
         [&] {
             auto screen = std::make_unique<FeedbackHistoryScreen>(service(), navigation);
             test::drainEvents();
             return screen;
         }},
        {"sent", [] { return std::make_unique<FeedbackSuccessDialog>([] {}, [] {}); }},
    });
}

} // namespace
} // namespace tovra::feedback_center
