// The savings look's shared controls, and the pages that are built from them.

#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "features/saving_product/ui/new_sv_product/new_sv_product.h"
#include "features/saving_product/ui/new_sv_product/sv_product_rule.h"
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"
#include "features/saving_product/ui/sv_product_history/sv_product_history.h"
#include "features/saving_product/ui/widget/sv_app_bar_title.h"
#include "features/saving_product/ui/widget/sv_back_button.h"
#include "features/saving_product/ui/widget/sv_button.h"
#include "features/saving_product/ui/widget/sv_product_app_bar.h"
#include "features/saving_product/ui/widget/sv_product_overview.h"
#include "features/saving_product/ui/widget/sv_product_wrapper.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>

namespace tovra::saving_product {
namespace {

using fakes::settle;

/// The first control of type `T` under `root`: the savings controls carry no meta-object of their
/// own, so `findChild` would take any widget of their Qt base.
template<class T> T *findControl(const QWidget &root)
{
    // Looks through the descendants at any depth, not at `root` itself, and tells the types apart
    // by `dynamic_cast`, which needs no Q_OBJECT. Gives null if there is none, which some tests
    // expect.
    for (QWidget *child : root.findChildren<QWidget *>())
        if (auto *control = dynamic_cast<T *>(child))
            return control;
    return nullptr;
}

/// A bar that shrinks as its scroll area scrolls, down to 56; or reports a fixed extent.
class ShrinkingBar final : public QWidget, public SvCollapsingBarSettings
{
public:
    // The parent is the scroll area and not its content, so the bar stays in place while the
    // content moves. The scroll area also deletes it.
    ShrinkingBar(QScrollArea &scroll, std::optional<double> fixedExtent = std::nullopt)
        : QWidget(&scroll), m_scroll(scroll), m_fixed(fixedExtent)
    {
        // The widget keeps this height; shrinking happens only in the number that
        // `currentExtent()` reports.
        setGeometry(0, 0, 300, 56);
    }
    [[nodiscard]] double currentExtent() const override
    {
        // Not clamped at the least height: position 0 gives 200, 144 gives 56 and 900 gives -700,
        // so a title has to treat values below the minimum as collapsed too.
        return m_fixed ? *m_fixed : 200.0 - m_scroll.verticalScrollBar()->value();
    }
    [[nodiscard]] double minExtent() const override { return 56; }

private:
    QScrollArea &m_scroll;
    // When set, replaces the scrolled value altogether, which lets a test feed in an extent that
    // no scroll position could give.
    std::optional<double> m_fixed;
};

/// A scroll area 400 high over 2000 of content.
struct ScrollingPage
{
    ScrollingPage()
    {
        auto *content = new QWidget();
        content->setFixedSize(300, 2000);
        // The scroll area takes ownership of the content. Its height leaves far more than 900 to
        // scroll, so the positions the tests set are not cut back to the maximum.
        scroll.setWidget(content);
        scroll.resize(300, 400);
    }
    QScrollArea scroll;
};

TEST(SvAppBarTitle, OutsideAnyBarItShowsAtOnceAndReportsTrueLater)
{
    // Declared before `page`, which owns the title and is destroyed first, so the callback's
    // reference to the list stays valid.
    QList<bool> reports;
    QWidget page;
    auto *title = new SvAppBarTitle(
        QStringLiteral("Mavo Thần Kỳ"), [&reports](bool visible) { reports << visible; }, &page);
    page.show();
    EXPECT_TRUE(title->isTitleVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Mavo Thần Kỳ"));
    // The title's own state is ready at once, but its report needs the event loop, which first
    // runs in the wait below. Code that listens to the callback therefore learns of the state
    // later than code that asks the title.
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&reports] { return !reports.isEmpty(); }, 1000));
    EXPECT_EQ(reports, QList<bool>{true});
}

TEST(SvAppBarTitle, ShowsOnlyWhileTheBarIsAtItsLeastHeight)
{
    ScrollingPage page;
    QList<bool> reports;
    auto *bar = new ShrinkingBar(page.scroll);
    auto *title = new SvAppBarTitle(
        QStringLiteral("Mavo Thần Kỳ"), [&reports](bool visible) { reports << visible; }, bar);
    page.scroll.show();
    // At position 0 the extent is 200, well above 56. A hidden title gives an empty text, so the
    // text can be checked as well as the flag.
    EXPECT_FALSE(title->isTitleVisible());
    EXPECT_TRUE(title->text().isEmpty());

    // Extent 200 - 143 = 57 is still above the least height; 56 is collapsed.
    QScrollBar *position = page.scroll.verticalScrollBar();
    position->setValue(143);
    EXPECT_FALSE(title->isTitleVisible());
    position->setValue(144);
    EXPECT_TRUE(title->isTitleVisible());
    EXPECT_EQ(title->text(), QStringLiteral("Mavo Thần Kỳ"));
    // Going further, to an extent of -700, is no new change: the way from 200 through 57 and 56 to
    // here leaves a single report.
    position->setValue(900);
    EXPECT_TRUE(title->isTitleVisible());
    EXPECT_TRUE(QTest::qWaitFor([&reports] { return !reports.isEmpty(); }, 1000));
    EXPECT_EQ(reports, QList<bool>{true});

    // Out and back within the delay: each report carries the value of its own moment.
    reports.clear();
    position->setValue(0);
    position->setValue(900);
    QTest::qWait(300);
    // Position 0 hides the title and 900 shows it again, which makes two reports. Both are
    // delivered after the return and read the state then, hence true twice and not false followed
    // by true.
    EXPECT_EQ(reports, (QList<bool>{true, true}));
}

TEST(SvAppBarTitle, AnExtentThatIsNotANumberIsNotCollapsed)
{
    ScrollingPage page;
    // Each ordered comparison with NaN is false. A test written as "extent <= least" therefore
    // says not collapsed, while its seeming equal "not (extent > least)" would say collapsed.
    auto *bar = new ShrinkingBar(page.scroll, std::numeric_limits<double>::quiet_NaN());
    auto *title = new SvAppBarTitle(QStringLiteral("Mavo Thần Kỳ"), {}, bar);
    page.scroll.show();
    page.scroll.verticalScrollBar()->setValue(900);
    EXPECT_FALSE(title->isTitleVisible());
}

TEST(SvSharedControls, AGreyedButtonStillRunsItsAction)
{
    int pressed = 0;
    // Qt delivers no mouse clicks to a disabled widget, so the greyed state asked for by `true`
    // has to be a matter of looks and must not disable the button.
    SvButton button(
        QStringLiteral("Kích hoạt"), [&pressed] { ++pressed; }, true);
    button.resize(300, 48);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
}

TEST(SvSharedControls, ThePageFrameShowsItsBackButtonOnlyWhenAsked)
{
    int closed = 0;
    SvProductOverview plain(new QWidget(), false, [&closed] { ++closed; });
    // Null here means that no back button was created at all, not merely that it is hidden.
    EXPECT_EQ(findControl<SvBackButton>(plain), nullptr);

    SvProductOverview framed(new QWidget(), true, [&closed] { ++closed; });
    // Size and show come first so that the button has been laid out when its position is read.
    framed.resize(375, 600);
    framed.show();
    auto *back = findControl<SvBackButton>(framed);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pos(), QPoint(8, 28));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(closed, 1);
}

class SvSharedControlsPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
    }

    fakes::SavingBlocFixture fixture;
    // The navigation below writes into the fixture's own list, so page changes and the fakes'
    // calls stand in one sequence. The order of these members matters: the list must exist before
    // the reference and the navigation that use it.
    QStringList &calls = fixture.calls;
    test::RecordingNavigation navigation{calls};
};

TEST_F(SvSharedControlsPages, TheIntroductionsTitleFollowsItsHeaderIntoTheSharedState)
{
    auto bloc = fixture.makeBloc();
    NewSvProduct intro(std::nullopt, *bloc, navigation);
    intro.resize(375, 812);
    intro.show();
    settle();
    auto *title = findControl<SvAppBarTitle>(*intro.bar());
    ASSERT_NE(title, nullptr);
    // At the top the header is still open, so its title stays hidden.
    EXPECT_FALSE(title->isTitleVisible());

    auto *scroll = intro.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    EXPECT_TRUE(title->isTitleVisible());
    // The title changes within the scroll call itself, but the bloc hears of it through the
    // delayed report. Until then the two disagree, so code that reads `showAppBar` right after
    // scrolling sees the old value.
    EXPECT_FALSE(bloc->state().showAppBar);
    EXPECT_TRUE(QTest::qWaitFor([&bloc] { return bloc->state().showAppBar; }, 1000));
    intro.grab().save(test::screenshotFolder() + QStringLiteral("/new_sv_product_collapsed.png"));

    // The way back is checked as well: the flag must follow the title in both directions.
    scroll->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(title->isTitleVisible());
    EXPECT_TRUE(QTest::qWaitFor([&bloc] { return !bloc->state().showAppBar; }, 1000));
}

TEST_F(SvSharedControlsPages, TheTermsAndTheHistorySitInTheSavingsFrame)
{
    auto bloc = fixture.makeBloc();
    SvProductRule rule(*bloc, navigation, std::make_shared<fakes::NoRegistrationContract>());
    SvProductHistory history(
        std::make_unique<SavingTransactionChangeNotifier>(
            std::make_unique<SavingGetFixedTransactionsUseCase>(fixture.repository),
            std::make_unique<SvGetTransactionUseCase>(fixture.repository)),
        std::nullopt, navigation);
    // The pages live on the stack, so the table holds plain pointers and nothing here may delete
    // them.
    const std::pair<QWidget *, QString> pages[] = {
        {&rule, QStringLiteral("Điều khoản và điều kiện")},
        {&history, QStringLiteral("Lịch sử tích lũy")},
    };
    for (const auto &[page, title] : pages) {
        // Names the page in a failure message, since both pages run through the same lines.
        SCOPED_TRACE(title.toStdString());
        page->resize(375, 812);
        page->show();
        settle();
        ASSERT_NE(findControl<SvProductWrapper>(*page), nullptr);
        auto *bar = findControl<SvProductAppBar>(*page);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->title(), title);
        EXPECT_EQ(bar->height(), SvProductAppBar::kHeight);
        // Opening a page may have recorded calls in the shared list; emptied here, it must hold
        // exactly the "pop" of the click.
        calls.clear();
        ASSERT_NE(bar->leading(), nullptr);
        QTest::mouseClick(bar->leading(), Qt::LeftButton);
        EXPECT_EQ(calls, QStringList{"pop"});
    }
}

} // namespace
} // namespace tovra::saving_product
