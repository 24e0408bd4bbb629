// The account area through its pages against the sandbox: the tab, the settings with the
// password change and the language, the activity tabs, the feedback center, the help center,
// the profile update request with its e-mail code, and the deactivation of the account.

#include "app/app_clients.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_activity/ui/account_activity_screen.h"
#include "features/account_tab/ui/change_password_view.h"
#include "features/account_tab/ui/language_view.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_bottom_sheet.h"
#include "features/ekyc/email_otp/ui/email_verify_otp_change_notifier.h"
#include "features/feedback_center/ui/animation_fb_icon.h"
#include "features/feedback_center/ui/feedback_center_screen.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/update_account/ui/update_account_screen.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/screen_injector.h"
#include "shared/layout/size_config.h"
#include "support/screenshot_folder.h"
#include "widgets/controls/tap_area.h"
#include "widgets/dialogs/confirm_dialog.h"
#include "widgets/dialogs/image_modal_dialog.h"
#include "widgets/inputs/boxed_code_field.h"
#include "widgets/inputs/rounded_text_form_field.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/route_names.h"
#include "widgets/states/box_skeleton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tovra::test {
namespace {

// Walks a sandbox user through the account pages and checks both what the widgets show and what
// the sandbox then holds: saved feedback, mailed codes, sign-ins taken or refused. A test launches
// the app with a user's e-mail, opens a route, casts the top page to its screen type and works its
// fields, rows and buttons. Answers arrive through the event loop, so results are polled with
// pagesWaitFor before the next step relies on them. The fixture's helpers take pictures, find the
// dialog on top and tap menu rows by their object name.
const QString kDemo = QStringLiteral("demo@tovra.vn");

class AccountE2E : public PagesE2E
{
protected:
    // Runs pending events first, so that late layout and painting are in the picture. The pictures
    // are for people to look at: no test compares them, and a second snap under the same name
    // replaces the first.
    void snap(const char *name) const
    {
        drainEvents(5);
        m_app->grab().save(screenshotFolder() + QLatin1Char('/') + QLatin1String(name) +
                           QStringLiteral(".png"));
    }

    // Polls until the top overlay is a T or holds one, since a dialog can be the overlay itself or
    // sit inside a wrapper. The pointer is set afresh on each poll, so nothing found in an earlier
    // overlay survives. On a timeout this records a failure but goes on and returns null, so a
    // caller has to check the pointer before using it.
    template<class T> T *overlay() const
    {
        T *found = nullptr;
        EXPECT_TRUE(pagesWaitFor([&] {
            found = topOverlay() ? qobject_cast<T *>(topOverlay()) : nullptr;
            if (!found && topOverlay())
                found = topOverlay()->findChild<T *>();
            return found != nullptr;
        })) << "no "
            << T::staticMetaObject.className() << " on top";
        return found;
    }

    // Finds a row on the top page by the object name "accountRow:" plus its title, which is a
    // translation key on some pages and the shown text on others. There is no wait here, so the
    // page must already be built. A missing row ends this helper but not the calling test, which
    // then fails at its own wait for the next page.
    void tapRow(const QString &title) const
    {
        auto *row = topPage()->findChild<TapArea *>(QStringLiteral("accountRow:") + title);
        ASSERT_NE(row, nullptr) << title.toStdString();
        row->tap();
    }
};

TEST_F(AccountE2E, TheAccountTabShowsTheMenuFooterAndItsPages)
{
    launch(kDemo);
    open(QLatin1String(routes::kMainTabBar));
    locator().get<screens::MainTabBarViewModel>().changeTab(screens::MainTabBarItem::profile);
    QWidget *tab = nullptr;
    // Changing the tab through the view model does not hand back a view, so the view is looked up
    // again on each poll until it exists and is visible.
    ASSERT_TRUE(pagesWaitFor([&] {
        tab = topPage()->findChild<QWidget *>(QStringLiteral("accountView"));
        return tab && tab->isVisible();
    }));
    auto *footer = tab->findChild<QLabel *>(QStringLiteral("accountFooterText"));
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->text().endsWith(QStringLiteral("demo...0001")))
        << footer->text().toStdString();
    // The name label reads "--" until the user's data is in; any other text counts as loaded.
    EXPECT_TRUE(pagesWaitFor([&] {
        auto *name = tab->findChild<QLabel *>(QStringLiteral("accountName"));
        return name && name->text() != QStringLiteral("--");
    }));
    // The verified demo user sees the Smart OTP row too.
    EXPECT_NE(tab->findChild<QWidget *>(QStringLiteral("accountRow:account.otp")), nullptr);
    // The shell's own prompts (terms, tours) are not the tab's.
    while (topOverlay())
        navigation().pop();
    snap("account_tab");

    // Rows are tapped through the held tab pointer, not through topPage(), because the settings
    // page lies above the tab once it opens. It is popped before the help center is opened from
    // the same tab.
    tab->findChild<TapArea *>(QStringLiteral("accountRow:account.setting_security"))->tap();
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPageName() == QLatin1String(routes::kMainTabBarAccountSetting); }));
    snap("account_settings");
    navigation().pop();
    tab->findChild<TapArea *>(QStringLiteral("accountRow:account.help_center"))->tap();
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPageName() == QLatin1String(routes::kMainTabBarAccountHelpCenter); }));
    EXPECT_NE(topPage()->findChild<QWidget *>(QStringLiteral("accountRow:Hợp đồng với Tovra")),
              nullptr);
    snap("account_help_center");
}

TEST_F(AccountE2E, ThePasswordChangesAndTheNewOneSignsIn)
{
    launch(kDemo);
    open(QLatin1String(routes::kMainTabBarAccountSettingChangePassword));
    auto *screen = qobject_cast<account_tab::ChangePasswordView *>(topPage());
    ASSERT_NE(screen, nullptr);
    // The current password is wrong on purpose while the new one is acceptable. The form cannot
    // tell, so its button is enabled, and the refusal comes back only after the tap, as an error
    // on the current field.
    pagesType(screen->currentField()->lineEdit(), QStringLiteral("Wrong@2026"));
    pagesType(screen->newField()->lineEdit(), QStringLiteral("Tovra@2027"));
    ASSERT_FALSE(screen->confirmButton()->args().disabled);
    pagesTap(screen->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return screen->currentField()->isErrorShown(); }))
        << "the refused current password is marked";
    snap("account_change_password_refused");

    // Clearing first leaves just the second attempt in the field. The new password is not typed
    // again: it has to survive the refusal for the next tap to succeed.
    screen->currentField()->lineEdit()->clear();
    pagesType(screen->currentField()->lineEdit(), QStringLiteral("Tovra@2026"));
    pagesTap(screen->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() != QLatin1String(routes::kMainTabBarAccountSettingChangePassword);
    }));
    // Signing out first makes the next sign-in start without a user. The new password must be
    // taken and the old one refused; together they show that the change reached the identity
    // service and not just the page.
    runTask(platformClients().identity->signOut());
    EXPECT_NO_THROW(runTask(platformClients().identity->signInWithEmailAndPassword(
        kDemo, QStringLiteral("Tovra@2027"))));
    EXPECT_ANY_THROW(runTask(platformClients().identity->signInWithEmailAndPassword(
        kDemo, QStringLiteral("Tovra@2026"))));
}

TEST_F(AccountE2E, TheLanguageSwitchesToEnglishAndBack)
{
    launch(kDemo);
    ASSERT_EQ(currentLocale(), QStringLiteral("vi"));
    // English comes first and Vietnamese last, so the test ends in the language it started with.
    // The rows are picked by index: 1 is English, 0 is Vietnamese.
    for (const char *locale : {"en", "vi"}) {
        open(QLatin1String(routes::kMainTabBarAccountSettingLanguage));
        auto *screen = qobject_cast<account_tab::LanguageView *>(topPage());
        ASSERT_NE(screen, nullptr);
        screen->tapRow(QLatin1String(locale) == QLatin1String("en") ? 1 : 0);
        auto *dialog = overlay<ConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        if (QLatin1String(locale) == QLatin1String("en"))
            snap("account_language_confirm");
        pagesTap(dialog->confirmButton());
        // The locale changes only after the dialog is confirmed, and the page then closes by
        // itself. Both are waited for, because the next round opens the same route and would
        // otherwise take the old screen for the new one.
        ASSERT_TRUE(pagesWaitFor([&] { return currentLocale() == QLatin1String(locale); }));
        ASSERT_TRUE(pagesWaitFor([&] {
            return topPageName() != QLatin1String(routes::kMainTabBarAccountSettingLanguage);
        }));
    }
    // Reads a translated text as well as the locale's name, so the texts themselves must have
    // switched back.
    EXPECT_EQ(i18n(QStringLiteral("account.logout")), QStringLiteral("Đăng xuất"));
}

TEST_F(AccountE2E, TheActivityTabsLoadTheirHistories)
{
    launch(kDemo);
    open(QLatin1String(routes::kMainTabBarAccountAccountActivity));
    auto *screen = qobject_cast<account_activity::AccountActivityScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->filterButton()->isVisible());
    // In the order of the tabs: index 0 is deposits and index 3 dividends. The loop has to end on
    // dividends, because the check after it expects the filter button to be hidden there.
    const char *names[] = {"account_activity_deposits", "account_activity_withdrawals",
                           "account_activity_orders", "account_activity_dividends"};
    for (int tab = 0; tab < 4; ++tab) {
        screen->tabBar()->setCurrentIndex(tab);
        // A tab's page may still be null right after the tab is chosen, so it is awaited before
        // its children are searched.
        ASSERT_TRUE(pagesWaitFor([&] { return screen->page(tab) != nullptr; }));
        drainEvents(20);
        // Let the page's first answer arrive before the picture.
        [[maybe_unused]] const bool loaded = pagesWaitFor(
            [&] {
                return screen->page(tab)
                    ->findChildren<QWidget *>(QStringLiteral("BoxSkeleton"))
                    .isEmpty();
            },
            3000);
        snap(names[tab]);
    }
    EXPECT_FALSE(screen->filterButton()->isVisible()) << "no filter on the dividends";
}

// A user without any history reads the empty text of every list, never its key.
TEST_F(AccountE2E, AnEmptyHistoryShowsItsTextNotItsKey)
{
    launch(QStringLiteral("review@tovra.vn"));
    open(QLatin1String(routes::kMainTabBarAccountAccountActivity));
    auto *screen = qobject_cast<account_activity::AccountActivityScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    // Compares the whole text and counts a label only if it would be visible with the screen, so a
    // hidden empty state inside the page is no match.
    const auto shows = [screen](int tab, const QString &text) {
        const auto labels = screen->page(tab)->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
            return label->isVisibleTo(screen) && label->text() == text;
        });
    };
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        screen->tabBar()->setCurrentIndex(tab);
        ASSERT_TRUE(pagesWaitFor([&] { return screen->page(tab) != nullptr; }));
        EXPECT_TRUE(pagesWaitFor(
            [&] { return shows(tab, QStringLiteral("Hiện chưa có giao dịch nào.")); }));
        // Checked after the translated text has appeared; before that the missing key would prove
        // nothing.
        EXPECT_FALSE(shows(tab, QStringLiteral("empty_transactions")));
    }
}

// Money put in by a user who never traded is in the cash history, with the ledger's text.
TEST_F(AccountE2E, TheCashHistoryListsTheUsersDeposit)
{
    // The deposit is posted before the launch, so it is already in the ledger when the app first
    // asks for the history.
    postSandboxControl(m_server, QStringLiteral("/__sandbox/ledger"),
                       nlohmann::ordered_json{{"email", "review@tovra.vn"}, {"amount", 2'500'000}});
    launch(QStringLiteral("review@tovra.vn"));
    open(QLatin1String(routes::kMainTabBarAccountAccountActivity));
    auto *screen = qobject_cast<account_activity::AccountActivityScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    // The cash history comes after the four tabs with indexes 0 to 3.
    constexpr int kCashHistory = 4;
    screen->tabBar()->setCurrentIndex(kCashHistory);
    ASSERT_TRUE(pagesWaitFor([&] { return screen->page(kCashHistory) != nullptr; }));
    // Looks for a part of the label, unlike an exact comparison, so a sign or currency beside the
    // amount does not matter: 2'500'000 has to appear as "2.500.000".
    const auto shows = [&](const QString &text) {
        const auto labels = screen->page(kCashHistory)->findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) {
            return label->isVisibleTo(screen) && label->text().contains(text);
        });
    };
    EXPECT_TRUE(pagesWaitFor([&] { return shows(QStringLiteral("Nạp tiền vào tài khoản")); }));
    EXPECT_TRUE(shows(QStringLiteral("2.500.000")));
    snap("account_activity_cash_history");
}

// The transaction filter's stock chooser, as its symbol row asks for it.
QCoro::Task<> chooseStockInto(std::optional<std::optional<QString>> *chosen, QStringList *searches)
{
    // This is a coroutine that goes on after its starter has returned, so it writes through
    // pointers. The caller's variables have to live until the chooser has answered.
    auto &navigator = screens::screenInjector().get<account_activity::AccountActivityNavigator>();
    std::function<void(const QString &, int)> onSearched = [searches](const QString &keyword, int) {
        searches->append(keyword);
    };
    auto choosing = navigator.toStockList(std::move(onSearched));
    *chosen = co_await std::move(choosing);
}

TEST_F(AccountE2E, TheStockChooserHandsBackTheTappedRowOfTheMarketList)
{
    launch(kDemo);
    // Two levels tell three states apart: outer empty means the chooser has not answered yet,
    // inner empty means it was left without a choice, and a full inner value is the chosen symbol.
    std::optional<std::optional<QString>> chosen;
    QStringList searches;
    // Qualified because plain launch here is the fixture's own, which takes a user's e-mail. This
    // one starts the coroutine and returns at once, leaving the test free to work the list.
    tovra::launch(nullptr, chooseStockInto(&chosen, &searches));
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kMarketStockList); }));
    QList<market::LiveStockCard *> rows;
    ASSERT_TRUE(pagesWaitFor([&] {
        rows = topPage()->findChildren<market::LiveStockCard *>();
        return !rows.isEmpty() && rows.front()->isVisible();
    }));
    // Copied before the click, because the choice closes the list and its cards may go with it.
    const QString symbol = rows.front()->data().symbol;
    rows.front()->click();
    ASSERT_TRUE(pagesWaitFor([&] { return chosen.has_value(); }));
    ASSERT_TRUE(chosen->has_value());
    EXPECT_EQ(**chosen, symbol);
    EXPECT_NE(topPageName(), QLatin1String(routes::kMarketStockList));

    // Left without a choice: none.
    chosen.reset();
    // The reset above empties the outer level again, so the wait below sees the second answer and
    // not the one left from the first run.
    tovra::launch(nullptr, chooseStockInto(&chosen, &searches));
    ASSERT_TRUE(
        pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kMarketStockList); }));
    navigation().pop();
    ASSERT_TRUE(pagesWaitFor([&] { return chosen.has_value(); }));
    EXPECT_FALSE(chosen->has_value());
}

TEST_F(AccountE2E, TheFeedbackIsSavedAndListedFirst)
{
    launch(kDemo);
    open(QLatin1String(routes::kFeedbackCenter));
    auto *screen = qobject_cast<feedback_center::FeedBackCenterScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return !screen->notifier().topics().isEmpty(); }));
    screen->tapStar(3);
    screen->tapTopic(screen->notifier().topics().at(1));
    screen->noteField()->setPlainText(QStringLiteral("Rất hài lòng với tốc độ đặt lệnh"));
    snap("account_feedback");
    screen->send();
    // The dialog may be the overlay itself or a child of it, so both are tried by object name.
    ASSERT_TRUE(pagesWaitFor([&] {
        return topOverlay() &&
               (topOverlay()->objectName() == QLatin1String("feedbackSuccessDialog") ||
                topOverlay()->findChild<QWidget *>(QStringLiteral("feedbackSuccessDialog")));
    })) << "no success dialog";
    // Read while the success dialog is still open: the form must not wait for the dialog to be
    // closed.
    EXPECT_EQ(screen->picks().starCount(), 0) << "the form is empty again at once";
    snap("account_feedback_sent");
    navigation().pop();
    open(QLatin1String(routes::kFeedbackHistory));
    // The count of three includes the feedback just sent, so the order is judged only once the
    // whole list is there.
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPage()->findChildren<QWidget *>(QStringLiteral("feedbackHistoryCard")).size() ==
               3;
    }));
    const auto cards = topPage()->findChildren<QWidget *>(QStringLiteral("feedbackHistoryCard"));
    // The date, then the content: the stars above them are pictures.
    const auto *text = cards.front()->findChildren<QLabel *>().at(1);
    EXPECT_EQ(text->text(), QStringLiteral("Rất hài lòng với tốc độ đặt lệnh"));
    snap("account_feedback_history");
}

TEST_F(AccountE2E, TheFeedbackFormSitsOnItsPictureWithCentredTopicsAndSwellingStars)
{
    launch(kDemo);
    // A fixed window size keeps the wrapping of the topics and the height of the picture the same
    // from run to run.
    m_app->resize(540, 1080);
    open(QLatin1String(routes::kFeedbackCenter));
    auto *screen = qobject_cast<feedback_center::FeedBackCenterScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return !screen->notifier().topics().isEmpty(); }));
    drainEvents(5);

    // The sheet starts over the picture, the vertical margin above the picture's lower edge.
    auto *body = screen->findChild<QWidget *>(QStringLiteral("feedbackBody"));
    auto *panel = screen->findChild<QWidget *>(QStringLiteral("feedbackPanel"));
    ASSERT_TRUE(body && panel);
    // The picture keeps a ratio of 375 to 163. With a body 540 wide the integer division gives 540
    // * 163 / 375 = 234, and the panel starts the vertical padding above that.
    const int pictureHeight = body->width() * 163 / 375;
    EXPECT_EQ(panel->y(), pictureHeight - int(SizeConfig::verticalPadding()));
    const QImage drawn = body->grab().toImage();
    // A point a quarter across and a third down lies well above the panel. A plain white or grey
    // ground has equal red and blue, so blue leading by more than 40 means the picture is there.
    const QColor picture = drawn.pixelColor(body->width() / 4, pictureHeight / 3);
    EXPECT_GT(picture.blue(), picture.red() + 40) << "the header picture is drawn";

    // Topics wrap in centred lines: as many to a line as fit, none cut.
    auto *topics = screen->findChild<QWidget *>(QStringLiteral("feedbackTopics"));
    ASSERT_NE(topics, nullptr);
    // Groups the chips by their y: chips at the same height are one line, and its rectangle is the
    // union of theirs. An entry starts as a null rectangle, which leaves the first chip's geometry
    // unchanged when united with it.
    QMap<int, QRect> lines;
    int chips = 0;
    for (auto *chip : topics->findChildren<QPushButton *>()) {
        if (!chip->isVisible())
            continue;
        ++chips;
        // A chip narrower than its size hint would cut its text.
        EXPECT_GE(chip->width(), chip->sizeHint().width()) << chip->text().toStdString();
        lines[chip->y()] |= chip->geometry();
    }
    EXPECT_EQ(chips, screen->notifier().topics().size());
    // Two topics to a line would need (chips + 1) / 2 lines. With 7 chips that is 4, so at most 3
    // lines pass.
    EXPECT_LT(lines.size(), (chips + 1) / 2) << "more than two topics to a line";
    for (const QRect &line : std::as_const(lines)) {
        EXPECT_GE(line.left(), 0);
        EXPECT_LE(line.right(), topics->width() - 1);
        // QRect::right() is the last column inside, so the right margin is width - 1 - right. In a
        // width of 500, a line from 20 to 479 has 20 on both sides; one pixel is allowed for an
        // odd remainder.
        EXPECT_NEAR(line.left(), topics->width() - 1 - line.right(), 1) << "a centred line";
    }

    // A tap fills the stars up to it; each star that changes swells to 1.5 times and back.
    const QList<feedback_center::AnimationFbIcon *> &stars = screen->stars();
    ASSERT_EQ(stars.size(), 5);
    // Star names count from 0, so star 2 is the third and fills indexes 0 to 2. The swelling is
    // checked right after the tap, before the animation can end.
    pagesTap(screen->findChild<QPushButton *>(QStringLiteral("feedbackStar_2")));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(stars[i]->filled(), i < 3) << i;
        EXPECT_EQ(stars[i]->isSwelling(), i < 3) << i;
    }
    // Keeps the largest scale seen while polling until the star is at rest. Polls can miss the
    // exact peak, so more than 1.2 is enough, while the upper bound is the full swell scale.
    double widest = 1;
    EXPECT_TRUE(pagesWaitFor(
        [&] {
            widest = std::max(widest, stars[0]->scale());
            return !stars[0]->isSwelling();
        },
        1000));
    EXPECT_GT(widest, 1.2);
    EXPECT_LE(widest, feedback_center::AnimationFbIcon::kSwellScale);
    EXPECT_EQ(stars[0]->scale(), 1);
    pagesTap(screen->findChild<QPushButton *>(QStringLiteral("feedbackStar_2")));
    EXPECT_FALSE(stars[2]->isSwelling()) << "a star whose state stays does not swell";
    snap("account_feedback_form");
}

TEST_F(AccountE2E, AProfileUpdateRequestLeavesAfterTheEmailCode)
{
    launch(kDemo);
    // The update page takes the user's record as its argument, so the test reads it first through
    // the same kind of use case the app offers.
    const auto useCase = ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    const account::UserBackend record = runTask(useCase->call());
    ASSERT_TRUE(record.province && record.district && record.ward)
        << "the demo user's record has a contact address";
    open(QLatin1String(routes::kUpdateAccountScreen), record);
    auto *screen = qobject_cast<update_account::UpdateAccountScreen *>(topPage());
    ASSERT_NE(screen, nullptr);
    const QString email = QStringLiteral("demo.moi@tovra.vn");
    screen->field(QStringLiteral("updateEmail"))->clear();
    pagesType(screen->field(QStringLiteral("updateEmail")), email);
    snap("account_update_profile");
    // Subscribed before saving, so the notice cannot slip by unseen. The callback writes to a
    // local variable, which is why it is unsubscribed before the test ends.
    bool updated = false;
    NotificationCenter::subscribe(QStringLiteral("didUpdateProfile"), this,
                                  [&](const QVariant &) { updated = true; });
    screen->save();
    auto *confirm = overlay<ImageModalDialog>();
    ASSERT_NE(confirm, nullptr);
    // Counted before the tap that sends the code, so that mailedCode can tell the new mail from
    // any earlier one. The code goes to the new address, not to the user's present one.
    const int mailsBefore = mailCount(email);
    pagesTap(confirm->confirmButton());
    auto *codeSheet = overlay<ekyc::EmailVerifyOtpBottomSheet>();
    ASSERT_NE(codeSheet, nullptr);
    const QString code = mailedCode(email, mailsBefore);
    EXPECT_TRUE(pagesWaitFor([&] { return codeSheet->notifier()->textTimer().has_value(); }));
    pagesType(codeSheet->codeField()->field(), code);
    // The button is tapped only while an overlay is up and the button shows, since a complete code
    // may already have moved the flow on.
    if (topOverlay() && codeSheet->confirmButton()->isVisible())
        pagesTap(codeSheet->confirmButton());
    ImageModalDialog *success = nullptr;
    // The confirmation was an ImageModalDialog too, so the type alone is not enough: the object
    // name tells the success dialog apart.
    ASSERT_TRUE(pagesWaitFor([&] {
        success = topOverlay() ? qobject_cast<ImageModalDialog *>(topOverlay()) : nullptr;
        if (!success && topOverlay())
            success = topOverlay()->findChild<ImageModalDialog *>();
        return success && success->objectName() == QLatin1String("updateAccountSuccess");
    }));
    pagesTap(success->confirmButton());
    ASSERT_TRUE(pagesWaitFor([&] { return updated; }));
    EXPECT_TRUE(
        pagesWaitFor([&] { return topPageName() != QLatin1String(routes::kUpdateAccountScreen); }));
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateProfile"), this);
}

TEST_F(AccountE2E, ADeactivatedAccountSignsInNoMore)
{
    launch(kDemo);
    open(QLatin1String(routes::kMainTabBarAccountSetting));
    tapRow(QStringLiteral("Quản lý tài khoản"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return topPageName() == QLatin1String(routes::kMainTabBarAccountSettingManageAccount);
    }));
    snap("account_manage");
    tapRow(i18n(QStringLiteral("deactivate_account")));
    auto *dialog = overlay<ImageModalDialog>();
    ASSERT_NE(dialog, nullptr);
    pagesTap(dialog->confirmButton());
    // Confirming is the last step the user takes; the app must reach the login page by itself.
    ASSERT_TRUE(pagesWaitFor([&] { return topPageName() == QLatin1String(routes::kLogin); }))
        << "on top: " << topPageName().toStdString();
    // Login has to be the single route left, so there is no way back into the account pages.
    EXPECT_EQ(navigation().routeCount(), 1);
    // This is the password the user had at the start, so the refusal comes from the deactivation
    // and not from a mistyped password.
    EXPECT_ANY_THROW(runTask(platformClients().identity->signInWithEmailAndPassword(
        kDemo, QStringLiteral("Tovra@2026"))));
}

} // namespace
} // namespace tovra::test
