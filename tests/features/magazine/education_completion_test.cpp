// The congratulation page's texts and action, and the drop survey.
#include "core/i18n.h"
#include "features/magazine/ui/congrats/congrats_change_notifier.h"
#include "features/magazine/ui/congrats/congrats_screen.h"
#include "magazine_test_fakes.h"
#include "support/recording_navigation.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QCheckBox>

#include <QTest>

#include <gtest/gtest.h>

namespace tovra::test {
namespace {

using magazine::CongratsActionType;
using magazine::CongratsChangeNotifier;

// Checks which title and action the congratulation page picks from the finished part, the user's
// verification, watch list and step, and then how the drop survey handles a reason. The page is a
// plain calculation, so a table of inputs covers it. The survey works asynchronously through a
// fake repository and a recording navigation: a test sets a reason, submits, waits for a visible
// effect and then compares what was written with the dialogs, pops, loadings and snack bars.
TEST(EducationCompletion, TheCongratulationLeadsOnOrToWhatUnlocksTheNextPart)
{
    struct Case
    {
        int index;
        bool verified;
        bool hasWatchList;
        qint64 userStep;
        const char *title;
        CongratsActionType action;
    };
    const char *next = "Xem bài tiếp theo";
    // Index 1 waits for verification, index 2 for a watch list and index 3 for a deposit; 0 and 5
    // go straight on even with nothing done. For the deposit, steps 5 (binary 101) and 7 (111)
    // pass because the bits worth 1 and 4 are both set, while 3, 4 and 6 lack one of them.
    const Case cases[] = {
        {0, false, false, 0, next, CongratsActionType::next},
        {1, true, false, 0, next, CongratsActionType::next},
        {1, false, true, 7, "Xác thực tài khoản", CongratsActionType::ekyc},
        {2, true, true, 0, next, CongratsActionType::next},
        {2, true, false, 7, "Tạo Danh sách theo dõi", CongratsActionType::watch_list},
        {3, true, true, 4, "Nạp tiền vào Tovra", CongratsActionType::deposit},
        {3, true, true, 3, "Nạp tiền vào Tovra", CongratsActionType::deposit},
        {3, true, true, 6, "Nạp tiền vào Tovra", CongratsActionType::deposit},
        {3, true, true, 5, next, CongratsActionType::next},
        {3, true, true, 7, next, CongratsActionType::next},
        {5, false, false, 0, next, CongratsActionType::next},
    };
    for (const Case &c : cases) {
        account::UserInfoV2 user;
        user.ekycStatus = c.verified ? account::EkycStatus::complete : account::EkycStatus::pending;
        user.userStep = c.userStep;
        // The callback holds its own copy of user, so each row's page sees that row's values.
        const CongratsChangeNotifier page(c.index, c.hasWatchList, false,
                                          [user] { return std::optional(user); });
        EXPECT_EQ(page.titleBtn(), QString::fromUtf8(c.title)) << "index " << c.index;
        EXPECT_EQ(page.positiveAction(), c.action) << "index " << c.index;
        if (c.action == CongratsActionType::next) {
            EXPECT_EQ(page.content(),
                      QStringLiteral("Tiếp tục hành trình với bài học tiếp theo bạn nhé!"));
        }
    }
    // With the third argument true the page offers trading, even though there is no user and no
    // watch list to look at.
    const CongratsChangeNotifier last(4, false, true, [] { return std::nullopt; });
    EXPECT_EQ(last.titleBtn(), QStringLiteral("Thực hành đầu tư"));
    EXPECT_EQ(last.positiveAction(), CongratsActionType::trade);
}

class EducationSurvey : public ::testing::Test
{
protected:
    // Declared before the survey, whose repository works on this store; members are destroyed in
    // reverse order, so the survey goes first. Tests read the written reasons from here.
    EducationStore store;
    RecordingNavigation navigation;
    magazine::EducationSurveyChangeNotifier survey{
        {std::make_unique<FakeEducationRepository>(store), navigation}};
};

TEST_F(EducationSurvey, AnEmptyReasonAsksForOne)
{
    // Submits once with no reason ever set and once with an empty one. Both must end in a dialog,
    // hence two, and neither may write.
    survey.submit();
    survey.setOtherReason(QString());
    survey.submit();
    ASSERT_EQ(navigation.dialogs.size(), 2u);
    EXPECT_EQ(navigation.dialogs.back().title, QStringLiteral("Chưa nhập lý do"));
    EXPECT_EQ(navigation.dialogs.back().message, QStringLiteral("Bạn vui lòng nhập lý do cụ thể."));
    EXPECT_TRUE(store.reasonsWritten.isEmpty());
}

TEST_F(EducationSurvey, TheChosenReasonIsStoredAndBothPagesClose)
{
    survey.setOtherReason(QStringLiteral("Khác"));
    // A later reason replaces the earlier one, so a single entry is written.
    survey.setOtherReason(QStringLiteral("Tôi muốn học qua video"));
    survey.submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigation.snackBars.isEmpty(); }));
    EXPECT_EQ(store.reasonsWritten, QStringList({"Tôi muốn học qua video"}));
    // One pop for the survey and one for the page beneath it.
    EXPECT_EQ(navigation.pops.size(), 2u);
    EXPECT_EQ(navigation.snackBars, QStringList({"Thao tác thành công!!"}));
    EXPECT_EQ(navigation.openLoadings(), 0);
}

TEST_F(EducationSurvey, AReasonReadInEnglishIsStoredAsWritten)
{
    // Loaded before the screen is built, as the button is found below by its English title.
    ASSERT_TRUE(loadTranslations(QStringLiteral("en")));
    magazine::EducationSurveyScreen screen(
        std::make_unique<magazine::EducationSurveyChangeNotifier>(
            magazine::EducationSurveyChangeNotifier::Deps{
                std::make_unique<FakeEducationRepository>(store), navigation}),
        navigation);
    const auto checks = screen.findChildren<QCheckBox *>(QStringLiteral("reasonCheck"));
    ASSERT_FALSE(checks.isEmpty());
    checks.first()->click();
    for (RoundedTovraButton *button : screen.findChildren<RoundedTovraButton *>())
        if (button->args().title == QStringLiteral("Send feedback"))
            button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigation.snackBars.isEmpty(); }));
    // What is stored is the Vietnamese source text, not the translation on screen, so the same
    // answer reads alike whatever the language.
    EXPECT_EQ(store.reasonsWritten, QStringList({"Tôi đang bận và sẽ quay lại học sau"}));
    // Puts Vietnamese back for the tests that follow, which compare Vietnamese texts.
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
}

TEST_F(EducationSurvey, AFailedWriteLeavesTheSurveyOpen)
{
    store.failReason = true;
    survey.setReason(QStringLiteral("Nội dung khó hiểu"));
    survey.submit();
    // A failed write gives no pop to wait for, so the hidden loading marks the end of the attempt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return navigation.loadingsHidden == 1; }));
    EXPECT_TRUE(navigation.pops.empty());
    EXPECT_EQ(survey.reason(), QStringLiteral("Nội dung khó hiểu"));
}

} // namespace
} // namespace tovra::test
