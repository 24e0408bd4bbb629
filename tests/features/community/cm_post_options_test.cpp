// The post options offered to authors and readers, and the report screen: it sends first and
// thanks only for a report that was received.

#include "core/i18n.h"
#include "fake_cm_feed_repository.h"
#include "features/community/feed/ui/post_options/cm_post_options.h"
#include "features/community/feed/ui/post_options/cm_post_report.h"
#include "features/community/feed/ui/widget/cm_option_button.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include <stdexcept>

namespace tovra::community {
namespace {

using test::RecordingNavigation;

// findChildren searches the whole widget tree, so buttons nested in layouts or inner widgets are
// found too. The labels come back in tree order, which makes the comparisons below sensitive to
// the order of the options as well as to their text. The labels are gathered into their own list,
// so the sheet may be a temporary that dies at the end of the calling expression.
QStringList optionLabels(const QWidget &sheet)
{
    QStringList labels;
    for (const auto *button : sheet.findChildren<CmOptionButton *>())
        labels.append(button->label());
    return labels;
}

TEST(CmPostOptionsTest, TheAuthorMayOnlyDeleteWhileReadersMayBlockAndReport)
{
    RecordingNavigation navigation;
    CmPost post = test_fakes::FakeCmFeedRepository::post(QStringLiteral("p1"));
    post.author.fullName = QStringLiteral("Lê Thị Lan");
    // The second argument says whether the viewer wrote the post: true leaves the delete option
    // alone, false gives the block and report options with the author's name filled in.
    EXPECT_EQ(optionLabels(CmPostOptionDialog(post, true, navigation)),
              QStringList{QStringLiteral("Xóa bài viết")});
    EXPECT_EQ(optionLabels(CmPostOptionDialog(post, false, navigation)),
              (QStringList{QStringLiteral("Chặn Lê Thị Lan"), QStringLiteral("Báo cáo Lê Thị Lan"),
                           QStringLiteral("Báo cáo bài viết này")}));
}

// Members are destroyed in reverse order, so the screen, declared last, goes before the navigation
// it was given. Moving m_screen above navigation would break that.
class CmPostReportTest : public ::testing::Test
{
protected:
    // The same target ids are used for each report type, so a post report also carries a comment
    // and a reply id. A second call in one test destroys the earlier screen and leaves its
    // returned pointer dangling.
    CmPostReport *screen(CmReportType type, CmPostReport::Sender sender)
    {
        m_screen = std::make_unique<CmPostReport>(CmReportTarget{.ownerId = QStringLiteral("u2"),
                                                                 .postId = QStringLiteral("p1"),
                                                                 .type = type,
                                                                 .commentId = QStringLiteral("c1"),
                                                                 .replyId = QStringLiteral("r1")},
                                                  navigation, std::move(sender));
        return m_screen.get();
    }

    RecordingNavigation navigation;
    QList<CmReport> sent;
    std::unique_ptr<CmPostReport> m_screen;
};

TEST_F(CmPostReportTest, AnOtherReasonNeedsAWordAndGoesAsTyped)
{
    // The report is taken by value, so it lives in the coroutine's own frame instead of referring
    // to something the caller may drop.
    CmPostReport *report = screen(CmReportType::post, [this](CmReport made) -> QCoro::Task<> {
        sent.append(made);
        co_return;
    });
    report->submit();
    EXPECT_TRUE(sent.isEmpty()) << "no reason chosen";
    report->choose(ReportReason::reportReasonOthers);
    // Spaces alone do not count as a reason, so sending stays disabled.
    QTest::keyClicks(report->otherField(), QStringLiteral("   "));
    EXPECT_FALSE(report->canSend());
    // The keys are added after the three spaces already typed, giving "   x ". The check ignores
    // the surrounding spaces, yet the report below carries them unchanged.
    QTest::keyClicks(report->otherField(), QStringLiteral("x "));
    EXPECT_TRUE(report->canSend());
    report->submit();
    test::drainEvents();
    // The assertion ends the test on an empty list, so first() is not reached without an element.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().reason, u"   x "_qs);
    EXPECT_EQ(sent.first().type, CmReportType::post);
}

TEST_F(CmPostReportTest, AReceivedReportClosesTheScreenAndThanksTheUser)
{
    // co_return turns the lambda into a coroutine that finishes without an error, which the screen
    // takes as a received report.
    CmPostReport *report = screen(CmReportType::user, [](CmReport) -> QCoro::Task<> { co_return; });
    report->choose(ReportReason::reportReasonSpam);
    EXPECT_EQ(report->report().reason, u"Đăng quảng cáo hoặc spam"_qs);
    report->submit();
    test::drainEvents();
    // The order matters: the loading indicator is gone before the screen is popped, and the thanks
    // sheet opens after the pop, so it is not closed along with the screen.
    EXPECT_EQ(navigation.calls,
              (QStringList{QStringLiteral("showLoading"), QStringLiteral("hideLoading"),
                           QStringLiteral("pop"), QStringLiteral("sheet")}));
}

TEST_F(CmPostReportTest, AReasonShownInEnglishStillGoesInVietnamese)
{
    // The loaded language is shared by the whole process. The checks that follow are EXPECTs,
    // which carry on after a failure, so Vietnamese is loaded again for later tests.
    ASSERT_TRUE(loadTranslations(u"en"_qs));
    CmPostReport *report = screen(CmReportType::user, [](CmReport) -> QCoro::Task<> { co_return; });
    report->choose(ReportReason::reportReasonSpam);
    EXPECT_EQ(report->report().reason, u"Đăng quảng cáo hoặc spam"_qs);
    EXPECT_EQ(reportReasonLabel(ReportReason::reportReasonSpam, CmReportType::user),
              u"Posts advertising or spam"_qs);
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
}

TEST_F(CmPostReportTest, ARefusedReportShowsTheErrorAndKeepsTheScreenAsItWas)
{
    CmPostReport *report = screen(CmReportType::reply, [](CmReport) -> QCoro::Task<> {
        // The unreachable co_return makes this lambda a coroutine, so the exception is kept in the
        // task and surfaces when it is awaited. Without it the lambda would throw directly at the
        // call, before a task existed.
        throw std::runtime_error("Bạn đã báo cáo nội dung này rồi");
        co_return;
    });
    report->choose(ReportReason::reportReasonOthers);
    QTest::keyClicks(report->otherField(), QStringLiteral("spam"));
    report->submit();
    test::drainEvents();
    EXPECT_FALSE(navigation.calls.contains(QStringLiteral("pop")));
    EXPECT_FALSE(navigation.calls.contains(QStringLiteral("sheet")));
    ASSERT_NE(navigation.lastDialog(RecordingNavigation::Dialog::Kind::exception), nullptr);
    EXPECT_EQ(report->reason(), ReportReason::reportReasonOthers);
    EXPECT_EQ(report->otherField()->toPlainText(), u"spam"_qs);
    // The loading indicator must be closed on the failing path as well, or it would stay over a
    // screen the user needs for another try.
    EXPECT_EQ(navigation.openLoadings(), 0);
}

TEST(CmPostReportTexts, TheThanksNameTheReportedKind)
{
    EXPECT_TRUE(BottomReportSuccess::message(CmReportType::reply).contains(u"liệu bình luận này"));
    EXPECT_TRUE(BottomReportSuccess::message(CmReportType::post).contains(u"liệu bài viết này"));
    EXPECT_TRUE(BottomReportSuccess::message(CmReportType::user).contains(u"liệu người dùng này"));
}

} // namespace
} // namespace tovra::community
