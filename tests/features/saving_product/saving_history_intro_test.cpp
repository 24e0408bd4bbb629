// The savings history's paging, the introduction's buttons and the terms screen.

#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/new_sv_product/bank_compare_view.h"
#include "features/saving_product/ui/new_sv_product/new_sv_product.h"
#include "features/saving_product/ui/new_sv_product/sv_product_rule.h"
#include "features/saving_product/ui/screen/fixed/fixed_transaction_card.h"
#include "features/saving_product/ui/screen/main/sv_product_history_overview.h"
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"
#include "features/saving_product/ui/sv_product_history/sv_product_history.h"
#include "shared/layout/size_config.h"
#include "support/local_zone.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"
#include "support/window_clicks.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/lists/page_view.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace tovra::saving_product {
namespace {

using fakes::settle;

// Builds a completed deposit in which only the id varies. The fixed time of 17:30 UTC on 5 January
// 2023 matters to the date test below: at UTC+7 it is already 00:30 on 6 January, so moving it
// earlier than 17:00 would stop that test from telling the two days apart.
SavingFixedTransaction fixedItem(const QString &id)
{
    SavingFixedTransaction t;
    t.id = id;
    t.transactionType = SavingTransactionType::SavingsDeposit;
    t.status = SvProductTransactionStatus::Completed;
    t.amount = 5'000'000;
    t.after = 5'000'000;
    t.updatedAt = QDateTime(QDate(2023, 1, 5), QTime(17, 30), QTimeZone::utc());
    return t;
}

// Gives each test its own fake repository and call log. Repository requests, navigation and errors
// end up in the same log, so a test can check both what happened and in which order.
class SavingHistoryIntroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so a missing translation
        // fails here and not later in a text comparison.
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
        SizeConfig::init(QSizeF(375, 812));
    }

    // Each call makes a new notifier with its own use cases, but they all read the fixture's one
    // repository. A test therefore fills fixedPages before it lets the notifier's first load run.
    std::unique_ptr<SavingTransactionChangeNotifier> model()
    {
        return std::make_unique<SavingTransactionChangeNotifier>(
            std::make_unique<SavingGetFixedTransactionsUseCase>(fixture.repository),
            std::make_unique<SvGetTransactionUseCase>(fixture.repository));
    }

    // Must stay the first member: members are initialised in declaration order, and the two
    // references and the navigation below are bound to parts of it.
    fakes::SavingBlocFixture fixture;
    fakes::FakeSavingRepository &repository = fixture.repository;
    QStringList &calls = fixture.calls;
    test::RecordingNavigation navigation{calls};
};

// Walks the fixed list through its pages: page 1 brings two items, page 2 a third, and page 3,
// which was never filled, comes back empty and ends the paging.
TEST_F(SavingHistoryIntroTest, PagesLoadTogetherAndStopAtAnEmptyPage)
{
    repository.fixedPages[1] = {fixedItem(QStringLiteral("t1")), fixedItem(QStringLiteral("t2"))};
    repository.fixedPages[2] = {fixedItem(QStringLiteral("t3"))};
    auto m = model();
    settle();
    // Creating the notifier is enough to start both lists. The exact comparison also rules out a
    // second request for either page.
    EXPECT_EQ(calls, (QStringList{"flexi page 1", "fixed page 1"}));
    EXPECT_FALSE(m->isLoadingFlexi);
    EXPECT_EQ(m->fixedTransactions.size(), 2);

    m->getMoreFixedTransaction();
    settle();
    EXPECT_EQ(m->fixedTransactions.size(), 3);
    EXPECT_TRUE(m->canLoadMoreFixed);
    m->getMoreFixedTransaction();
    settle();
    // The empty page 3 clears the flag but still counts as the current page, so the number is 3
    // and not 2.
    EXPECT_FALSE(m->canLoadMoreFixed);
    EXPECT_EQ(m->fixedPageNumber, 3);

    // A failed load-more keeps the list and leaves the page number advanced.
    repository.failPages = {4};
    // Called although canLoadMoreFixed is already false. The number still moves to 4, so the flag
    // is information for the caller and does not block the request.
    m->getMoreFixedTransaction();
    settle();
    EXPECT_EQ(m->fixedPageNumber, 4);
    EXPECT_EQ(m->fixedTransactions.size(), 3);

    // A refresh starts from page 1 again and offers more.
    repository.fixedPages[1] = {};
    // Page 1 was emptied just before, so the empty list afterwards shows that a refresh replaces
    // the three old items and does not append to them.
    m->refreshFixedTransaction();
    settle();
    EXPECT_EQ(m->fixedPageNumber, 1);
    // An empty first page after a refresh leaves the flag set, unlike the empty page 3 reached
    // through load-more.
    EXPECT_TRUE(m->canLoadMoreFixed);
    EXPECT_TRUE(m->fixedTransactions.isEmpty());
}

TEST_F(SavingHistoryIntroTest, TheHistoryOpensOnItsTabAndShowsEmptyCards)
{
    SvProductHistory plain(model(), std::nullopt, navigation);
    EXPECT_EQ(plain.currentTab(), 0);
    repository.fixedPages[1] = {fixedItem(QStringLiteral("sv1"))};
    SvProductHistory fixed(model(), 1, navigation);
    fixed.resize(375, 812);
    fixed.show();
    settle();
    EXPECT_EQ(fixed.currentTab(), 1);
    EXPECT_EQ(fixed.findChildren<QWidget *>(QStringLiteral("fixed_transaction_card")).size(), 1);
    // Only the fixed list was given an item, so the single empty card stands for the flexible
    // list.
    EXPECT_EQ(fixed.findChildren<QWidget *>(QStringLiteral("history_empty")).size(), 1);
    fixed.grab().save(test::screenshotFolder() + QStringLiteral("/sv_product_history.png"));
}

TEST_F(SavingHistoryIntroTest, TheHistoryTabsAreOrangeAndTheirPagesSwipe)
{
    repository.fixedPages[1] = {fixedItem(QStringLiteral("sv1"))};
    SvProductHistory history(model(), std::nullopt, navigation);
    history.resize(375, 812);
    history.show();
    settle();
    EXPECT_EQ(history.tabs().accent(), QColor::fromRgba(palette::kOrange));

    // The pictured tab bar draws its selected label and underline in the accent.
    const QImage bar = history.tabs().grab().toImage();
    // Kept for two uses: its centre gives the column where the underline is sampled, and later the
    // point where the first tab is clicked.
    const QRectF first = history.tabs().tabRect(0);
    const QColor underline = bar.pixelColor(int(first.center().x()), bar.height() - 1);
    // Comparing rgb() values leaves alpha out, so only the drawn colour counts.
    EXPECT_EQ(underline.rgb(), QColor::fromRgba(palette::kOrange).rgb());

    // A swipe to the left brings the second tab's page and selects its tab.
    QWidget *empty = history.findChild<QWidget *>(QStringLiteral("history_empty"));
    ASSERT_NE(empty, nullptr);
    const QPoint start(300, 200);
    // The press lands on the empty card inside the page, so the pages have to pick up a drag that
    // begins on one of their children.
    QTest::mousePress(empty, Qt::LeftButton, {}, start);
    // Six moves of 40 pixels take the pointer from x = 300 to x = 60, well over half of the
    // 375-wide window. The release repeats the last position, so it adds no movement of its own.
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(empty, start - QPoint(step * 40, 0), 10);
    QTest::mouseRelease(empty, Qt::LeftButton, {}, start - QPoint(240, 0), 10);
    // The tab may change some time after the release, so the test polls for up to two seconds
    // before it checks the tab bar and the drag state.
    EXPECT_TRUE(QTest::qWaitFor([&history] { return history.currentTab() == 1; }, 2000));
    settle();
    EXPECT_EQ(history.tabs().currentIndex(), 1);
    EXPECT_FALSE(history.pages().isDragging());

    // A tap on the first tab moves the pages back.
    QTest::mouseClick(&history.tabs(), Qt::LeftButton, {}, first.center().toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&history] { return history.currentTab() == 0; }, 2000));
    EXPECT_EQ(history.tabs().currentIndex(), 0);
}

TEST_F(SavingHistoryIntroTest, TheWithdrawRateKeepsOneDecimalForAWholeNumber)
{
    // One decimal is the minimum, not a fixed precision: 1 gains a zero and becomes "1.0", while
    // 0.25 keeps both of its decimals.
    EXPECT_EQ(BankCompareView::rateText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(BankCompareView::rateText(1), QStringLiteral("1.0"));
    EXPECT_EQ(BankCompareView::rateText(0.25), QStringLiteral("0.25"));
    QList<int> reported;
    BankCompareView view(std::nullopt, [&reported](int tab) { reported << tab; });
    view.select(0);
    view.select(1);
    // The full list is compared, so a selection that was reported twice or not at all would fail.
    EXPECT_EQ(reported, (QList<int>{0, 1}));
    EXPECT_EQ(view.selectedIndex(), 1);
}

TEST_F(SavingHistoryIntroTest, TheIntroductionsButtonsFollowItsArgument)
{
    auto bloc = fixture.makeBloc();
    {
        // The inner scopes destroy each screen before the next one is built on the same bloc.
        NewSvProduct intro(std::nullopt, *bloc, navigation);
        intro.resize(375, 812);
        intro.show();
        settle();
        EXPECT_EQ(intro.selectedIndex(), 0);
        ASSERT_NE(intro.headerButton(), nullptr);
        EXPECT_NE(intro.floatingButton(), nullptr);
        intro.grab().save(test::screenshotFolder() + QStringLiteral("/new_sv_product.png"));
        // Room for one more account: the terms.
        intro.onActivate();
        EXPECT_TRUE(calls.contains(QStringLiteral("toRule")));
        intro.compare()->select(1);
        settle();
        intro.grab().save(test::screenshotFolder() + QStringLiteral("/new_sv_product_flexi.png"));
    }
    {
        NewSvProduct hidden(NewSvProductParam{0, true, false, {}}, *bloc, navigation);
        EXPECT_EQ(hidden.headerButton(), nullptr);
        EXPECT_EQ(hidden.floatingButton(), nullptr);
    }
    int continued = 0;
    NewSvProduct active(NewSvProductParam{1, false, true, [&continued] { ++continued; }}, *bloc,
                        navigation);
    EXPECT_EQ(active.headerButton(), nullptr);
    EXPECT_EQ(active.floatingButton(), nullptr);
    // This argument starts without a header button. Selecting tab 0 brings it up, so the button
    // depends on the selected tab as well as on the argument.
    active.compare()->select(0);
    ASSERT_NE(active.headerButton(), nullptr);
    // The log still holds "toRule" from the first screen, and the check below expects "pop" to be
    // the only entry.
    calls.clear();
    active.onActivate();
    EXPECT_EQ(calls, QStringList{"pop"});
    // The callback runs exactly once. It does not write to the log, so its order relative to "pop"
    // is not checked.
    EXPECT_EQ(continued, 1);
}

/// A person's click where `widget` is drawn: the window's hit-testing picks who gets it.
void clickWhereDrawn(const QWidget &widget)
{
    QWidget *window = widget.window();
    // A failed assertion here leaves only this helper: the click is skipped, the failure is
    // recorded and the calling test carries on.
    ASSERT_TRUE(test::waitForTapToLand(widget, widget.rect().center()));
    // The click goes to the native window, which exists only once the widget has been shown, so
    // callers wait for the window to be exposed first.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, test::windowPointOf(widget));
    settle();
}

// Until the page scrolls, the floating activation is faded out: a click there opens nothing.
TEST_F(SavingHistoryIntroTest, TheFadedOutActivationTakesNoClick)
{
    auto bloc = fixture.makeBloc();
    NewSvProduct intro(std::nullopt, *bloc, navigation);
    intro.resize(375, 812);
    intro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&intro));
    settle();
    ASSERT_NE(intro.floatingButton(), nullptr);
    // Confirms the unscrolled state before the click; with the app bar showing, the checks below
    // would say nothing about the faded button.
    ASSERT_FALSE(bloc->state().showAppBar);
    calls.clear();
    clickWhereDrawn(*intro.floatingButton());
    EXPECT_FALSE(calls.contains(QStringLiteral("toRule"))) << calls.join(u'\n').toStdString();
    // contains() on the list matches whole entries, so the log is joined to find "dialog" anywhere
    // within one.
    EXPECT_FALSE(calls.join(u'\n').contains(QStringLiteral("dialog")))
        << calls.join(u'\n').toStdString();
}

// Activating from the terms signs the savings contract under a code the backend knows, whether
// the last one signed is the plain contract or its savings version; a refusal is said.
TEST_F(SavingHistoryIntroTest, ActivatingFromTheTermsSignsAKnownContractOrSaysItWasRefused)
{
    struct Case
    {
        QString lastSigned;
        QString signs;
    };
    // Both codes lead to the same signature: the plain one gains "_saving", and the one that
    // already has it does not gain it twice.
    for (const Case &c : {Case{"contract_code_final", "sign contract_code_final_saving"},
                          Case{"contract_code_final_saving", "sign contract_code_final_saving"}}) {
        SCOPED_TRACE(c.lastSigned.toStdString());
        fixture.lastSignedCode = c.lastSigned;
        // Starts each round without an account, whatever the previous round's activation left in
        // the repository.
        repository.account.reset();
        calls.clear();
        auto bloc = fixture.makeBloc();
        SvProductRule rule(*bloc, navigation, std::make_shared<fakes::NoRegistrationContract>());
        rule.resize(375, 812);
        rule.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&rule));
        settle();
        // The tick has to come before the confirmation, since confirming unticked terms activates
        // nothing.
        clickWhereDrawn(*rule.findChild<QWidget *>(QStringLiteral("sv_rule_accept")));
        clickWhereDrawn(*rule.findChild<QWidget *>(QStringLiteral("sv_rule_confirm")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return calls.contains(c.signs); }, 2000))
            << calls.join(u'\n').toStdString();
        EXPECT_FALSE(calls.join(u'\n').contains(QStringLiteral("error ")))
            << calls.join(u'\n').toStdString();
    }
    // A refused signature does not pass in silence.
    repository.account.reset();
    calls.clear();
    auto bloc = fixture.makeBloc();
    // Changed after the bloc is made, so the expected error relies on the code being read when the
    // contract is signed.
    fixture.lastSignedCode = QStringLiteral("contract_code_welcome");
    // The event goes straight to the bloc with no terms screen open, so the error does not depend
    // on SvProductRule.
    bloc->add(SvProductCreateAccount{});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return calls.contains(QStringLiteral("error Lỗi ký hợp đồng tích lũy")); }, 2000))
        << calls.join(u'\n').toStdString();
}

TEST_F(SavingHistoryIntroTest, TheTermsConfirmOnlyWhenTickedWithOrWithoutTheDocument)
{
    auto bloc = fixture.makeBloc();
    SvProductRule rule(*bloc, navigation, std::make_shared<fakes::NoRegistrationContract>());
    rule.resize(375, 812);
    rule.show();
    settle();
    // The contract source used here leaves the document pane in its failed state, so everything
    // below runs without a document on show.
    EXPECT_EQ(rule.pane()->state(), PdfPane::State::failed);
    rule.confirm();
    settle();
    EXPECT_FALSE(calls.contains(QStringLiteral("activate")));
    // Ticking and unticking must count as not accepted: confirm() goes by the current state, not
    // by whether the box was ever ticked.
    rule.toggleAccepted();
    rule.toggleAccepted();
    rule.confirm();
    settle();
    EXPECT_FALSE(calls.contains(QStringLiteral("activate")));
    rule.toggleAccepted();
    rule.grab().save(test::screenshotFolder() + QStringLiteral("/sv_product_rule.png"));
    rule.confirm();
    settle();
    EXPECT_TRUE(calls.contains(QStringLiteral("activate"))) << calls.join(u'\n').toStdString();
}

// A time late in the UTC evening is already the next day in Vietnam; the cards read that day.
TEST(SavingHistoryCard, CardsDateATransactionByItsDayInVietnam)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    SizeConfig::init(QSizeF(375, 812));
    // In New York the same instant is 12:30 on 5 January, so a card that used the machine's local
    // zone would show 05/01/2023 and fail. The object is named so that the zone holds until the
    // test ends.
    const test::LocalZone newYork("America/New_York");
    const SavingFixedTransaction fixed = fixedItem(QStringLiteral("sv1")); // 5 January, 17:30 UTC
    SvProductTransaction flexible;
    flexible.amount = 12'345;
    flexible.after = 5'012'345;
    flexible.updatedAt = fixed.updatedAt;
    // Collects only labels whose entire text has the form dd/mm/yyyy. They are joined with a bar,
    // so a second date on a card would also break the comparison.
    const auto dates = [](const QWidget &card) {
        QStringList texts;
        for (const QLabel *label : card.findChildren<QLabel *>())
            if (QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"))
                    .match(label->text())
                    .hasMatch())
                texts.append(label->text());
        return texts.join(u'|');
    };
    FixedTransactionCard fixedCard(fixed);
    // The returned card is a raw pointer that the test takes ownership of.
    std::unique_ptr<SvProductHistoryCard> flexibleCard(
        SvProductHistoryCard::fromTransaction(flexible, nullptr));
    EXPECT_EQ(dates(fixedCard), QStringLiteral("06/01/2023"));
    EXPECT_EQ(dates(*flexibleCard), QStringLiteral("06/01/2023"));
}

// An interest card in the phone-sized window shows its whole new balance on one line.
TEST(SavingHistoryCard, TheNewBalanceShowsWholeAtRealisticMagnitudes)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    for (const char *balanceText : {"200.020.821đ", "9.999.999.999đ"}) {
        SCOPED_TRACE(balanceText);
        SvProductHistoryCard card(QStringLiteral("17/12/2026"), QStringLiteral("1.234.567đ"),
                                  QString::fromUtf8(balanceText));
        // The card is 508 wide and gets the height it asks for itself, so a balance that does not
        // fit points to the card's own layout.
        card.resize(540 - 2 * 16, card.sizeHint().height());
        card.show();
        // Lets the pending show and layout events run, so that the label has its real size before
        // it is measured.
        QCoreApplication::processEvents();
        auto *balance = card.findChild<QLabel *>(QStringLiteral("sv_history_balance"));
        ASSERT_NE(balance, nullptr);
        EXPECT_TRUE(balance->text().contains(QString::fromUtf8(balanceText)));
        // A label narrower than its size hint would have to wrap or clip the figure.
        EXPECT_GE(balance->width(), balance->sizeHint().width());
        // The height the text needs at the width it has: squeezed, the figure was cut away.
        const int needed = balance->hasHeightForWidth() ? balance->heightForWidth(balance->width())
                                                        : balance->sizeHint().height();
        EXPECT_GE(balance->height(), needed);
    }
}

} // namespace
} // namespace tovra::saving_product
