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

#include <functional>
#include <memory>

namespace tovra::community {
namespace {

using Factory = std::function<std::unique_ptr<QWidget>(NavigationServiceType &)>;

struct CmScreenCase
{
    const char *name;
    Factory build;
    /// A text the Vietnamese build shows.
    QString vietnamese;
};

CmPost cmEnglishSamplePost()
{
    CmPost post = test_fakes::FakeCmFeedRepository::post(QStringLiteral("p1"));
    post.author.fullName = QStringLiteral("Lan Le");
    post.commentCount = 3;
    return post;
}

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

const std::vector<CmScreenCase> &cmEnglishCases()
{
    static const std::vector<CmScreenCase> cases{
        {"reader's post options",
         [](NavigationServiceType &navigation) {
             return std::make_unique<CmPostOptionDialog>(cmEnglishSamplePost(), false, navigation);
         },
         QStringLiteral("Báo cáo bài viết này")},
        {"author's post options",
         [](NavigationServiceType &navigation) {
             return std::make_unique<CmPostOptionDialog>(cmEnglishSamplePost(), true, navigation);
         },
         QStringLiteral("Xóa bài viết")},
        {"report of a user",
         [](NavigationServiceType &navigation) {
             return cmEnglishReport(navigation, CmReportType::user);
         },
         QStringLiteral("Đăng quảng cáo hoặc spam")},
        {"report of a comment",
         [](NavigationServiceType &navigation) {
             return cmEnglishReport(navigation, CmReportType::comment);
         },
         QStringLiteral("Vui lòng mô tả lý do báo cáo bình luận này")},
        {"thanks for a report",
         [](NavigationServiceType &) {
             return std::make_unique<BottomReportSuccess>(CmReportType::post);
         },
         QStringLiteral("Cảm ơn báo cáo của bạn")},
        {"share sheet",
         [](NavigationServiceType &navigation) {
             return std::make_unique<CmPostShareDialog>(cmEnglishSamplePost(), navigation);
         },
         QStringLiteral("Chia sẻ link bài viết")},
        {"own comment",
         [](NavigationServiceType &) {
             return std::make_unique<RootComment>(
                 RootComment::Args{.entry = CmUiReply{.userName = QStringLiteral("Lan Le"),
                                                      .content = QStringLiteral("Nice")},
                                   .isMine = true,
                                   .time = QDateTime::currentDateTime(),
                                   .onReply = [] {},
                                   .onDelete = [] {}});
         },
         QStringLiteral("Phản hồi")},
        {"reply prompt",
         [](NavigationServiceType &) { return std::make_unique<MyReplyView>([] {}); },
         QStringLiteral("Viết phản hồi...")},
        {"earlier comments",
         [](NavigationServiceType &) { return std::make_unique<ReplyLoadMore>([] {}); },
         QStringLiteral("Xem thêm bình luận trước đó...")},
        {"new comments toast",
         [](NavigationServiceType &) { return std::make_unique<NewMessageToast>([] {}); },
         QStringLiteral("Có bình luận mới")},
        {"empty watch list picker",
         [](NavigationServiceType &navigation) {
             return std::make_unique<CmWatchlistDialog>(
                 QList<watch_list::WatchList>{}, [](const watch_list::WatchList &) {}, navigation);
         },
         QStringLiteral("Danh sách rỗng")},
        {"room topics",
         [](NavigationServiceType &) {
             return std::make_unique<CmRoomTopicPickerView>(QSet<QString>{},
                                                            [](const QString &) {});
         },
         QStringLiteral("Ngân hàng")},
    };
    return cases;
}

class CmEnglishTextsTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    void TearDown() override { loadTranslations(QStringLiteral("vi")); }

    test::RecordingNavigation navigation;
};

TEST_P(CmEnglishTextsTest, EnglishShowsNoVietnameseAndTheDefaultShowsVietnamese)
{
    const CmScreenCase &entry = cmEnglishCases().at(GetParam());
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    const auto english = entry.build(navigation);
    EXPECT_EQ(test::vietnameseTexts(*english).join(u" | ").toStdString(), "") << entry.name;

    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    const auto vietnamese = entry.build(navigation);
    EXPECT_TRUE(test::shownTexts(*vietnamese).contains(entry.vietnamese))
        << entry.name << ": " << test::shownTexts(*vietnamese).join(u" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, CmEnglishTextsTest,
                         ::testing::Range(std::size_t(0), cmEnglishCases().size()));

} // namespace
} // namespace tovra::community
