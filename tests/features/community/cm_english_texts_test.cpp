// The community's sheets and screens speak the chosen language: English shows no Vietnamese
// letter, and the default language keeps the Vietnamese texts.

#include "core/i18n.h"
#include "fake_cm_feed_repository.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/feed/ui/comments/comment_views.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/post_share/cm_post_share_dialog.h"
#include "features/community/rooms/ui/room/cm_room_topic_picker.h"
#include "support/recording_navigation.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

// Gives the author a name without Vietnamese letters, so that in English the post's own data can't
// be mistaken for a text left untranslated. The comment count is set above zero.
CmPost cmEnglishSamplePost()
{
    CmPost post = test_fakes::FakeCmFeedRepository::post(QStringLiteral("p1"));
    post.author.fullName = QStringLiteral("Lan Le");
    post.commentCount = 3;
    return post;
}

// Builds a report screen for the given kind of target and leaves it with a reason already chosen.
// The send callback finishes at once without doing anything, so no repository is needed. The
// navigation is taken by reference and has to outlive the returned widget.
std::unique_ptr<QWidget> cmEnglishReport(NavigationServiceType &navigation, CmReportType type)
{
    auto report = std::make_unique<CmPostReport>(
        CmReportTarget{
            .ownerId = QStringLiteral("u2"), .postId = QStringLiteral("p1"), .type = type},
        navigation, [](CmReport) -> QCoro::Task<> { co_return; });
    // The other reason opens the text field and its hint.
    report->choose(ReportReason::reportReasonOthers);
    return report;
}

TEST(CmEnglishTexts, TheSheetsAndScreensSpeakTheChosenLanguage)
{
    // Declared ahead of the cases because their lambdas capture it by reference and hand it to the
    // widgets they build.
    test::RecordingNavigation navigation;
    // A case pairs a label with a function that builds the widget, not with a finished widget, so
    // that building can wait until a language is loaded.
    test::expectBothLanguages({
        {"reader's post options",
         [&] {
             return std::make_unique<CmPostOptionDialog>(cmEnglishSamplePost(), false, navigation);
         }},
        {"author's post options",
         [&] {
             return std::make_unique<CmPostOptionDialog>(cmEnglishSamplePost(), true, navigation);
         }},
        {"report of a user", [&] { return cmEnglishReport(navigation, CmReportType::user); }},
        {"report of a comment", [&] { return cmEnglishReport(navigation, CmReportType::comment); }},
        {"thanks for a report",
         [] { return std::make_unique<BottomReportSuccess>(CmReportType::post); }},
        {"share sheet",
         [&] { return std::make_unique<CmPostShareDialog>(cmEnglishSamplePost(), navigation); }},
        {"own comment",
         [] {
             // Name and content are plain ASCII for the same reason as in the sample post: what
             // remains to be checked is the view's own wording.
             return std::make_unique<RootComment>(
                 RootComment::Args{.entry = CmUiReply{.userName = QStringLiteral("Lan Le"),
                                                      .content = QStringLiteral("Nice")},
                                   .isMine = true,
                                   .time = QDateTime::currentDateTime(),
                                   .onReply = [] {},
                                   .onDelete = [] {}});
         }},
        {"reply prompt", [] { return std::make_unique<MyReplyView>([] {}); }},
        {"earlier comments", [] { return std::make_unique<ReplyLoadMore>([] {}); }},
        {"new comments toast", [] { return std::make_unique<NewMessageToast>([] {}); }},
        {"empty watch list picker",
         [&] {
             // With no watch lists to show, the picker has to fall back on its text for the empty
             // case.
             return std::make_unique<CmWatchlistDialog>(
                 QList<watch_list::WatchList>{}, [](const watch_list::WatchList &) {}, navigation);
         }},
        {"room topics",
         [] {
             return std::make_unique<CmRoomTopicPickerView>(QSet<QString>{},
                                                            [](const QString &) {});
         }},
    });
}

// Separates the label on screen from the value behind it: the picker shows "Banking", yet a tap
// takes and reports the stored "Ngân hàng". If the translated label were passed on, a choice made
// in English would no longer match the stored topic.
TEST(CmEnglishTexts, ATopicShownInEnglishIsChosenByItsStoredLabel)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    QString toggled;
    // Starts with no topic chosen; the callback writes into toggled, which is declared first so
    // that it outlives the picker.
    CmRoomTopicPickerView picker({}, [&](const QString &topic) { toggled = topic; });
    EXPECT_TRUE(test::shownTexts(picker).contains(QStringLiteral("Banking")));
    picker.tapTopic(QStringLiteral("Ngân hàng"));
    EXPECT_EQ(toggled, QStringLiteral("Ngân hàng"));
    // The loaded language is shared by the whole process, so Vietnamese is put back for the tests
    // that run after this one. The checks above are EXPECT, so a failing one still reaches this
    // line.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

} // namespace
} // namespace tovra::community
