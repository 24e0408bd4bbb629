// The savings screens speak the chosen language: Vietnamese by default, English when chosen, with
// realistic figures in the phone-sized window.

#include "saving_test_fakes.h"

#include "core/i18n.h"
#include "features/saving_product/data/saving_rate_config.h"
#include "features/saving_product/ui/bloc/fixed/saving_register_change_notifier.h"
#include "features/saving_product/ui/bloc/fixed/saving_settlement_saver.h"
#include "features/saving_product/ui/bloc/fixed/saving_withdraw_change_notifier.h"
#include "features/saving_product/ui/bloc/main/saving_main_bloc.h"
#include "features/saving_product/ui/new_sv_product/new_sv_product.h"
#include "features/saving_product/ui/new_sv_product/sv_product_rule.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_detail_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_est_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_list_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_register_screen.h"
#include "features/saving_product/ui/screen/fixed/saving_fixed_withdraw_confirm_screen.h"
#include "features/saving_product/ui/screen/main/saving_main_screen.h"
#include "features/saving_product/ui/screen/main/sv_product_screen.h"
#include "features/saving_product/ui/sv_product_history/saving_transaction_change_notifier.h"
#include "features/saving_product/ui/sv_product_history/sv_product_history.h"
#include "features/saving_product/ui/widget/sv_dialogs.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/screenshot_folder.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>

namespace tovra::saving_product {
namespace {

using fakes::settle;

// Nine digits, used for balances, contracts and payments alike, so that the width checks meet
// figures such as 200.020.821. A shorter amount would give clippedLabels less to catch.
constexpr qint64 kLargeAmount = 200'020'821;

/// Letters only Vietnamese writes; the đồng's sign after a figure, or standing for one, is no word.
bool looksVietnamese(const QString &text)
{
    // Static, so each pattern is compiled once and reused for every text. The class lists whole
    // accented letters, and the case option covers their capitals too.
    static const QRegularExpression marks(
        QStringLiteral("[àáạảãâầấậẩẫăằắặẳẵèéẹẻẽêềếệểễìíịỉĩòóọỏõôồốộổỗơờớợởỡùúụủũưừứựửữỳýỵỷỹđ]"),
        QRegularExpression::CaseInsensitiveOption);
    // Matches a đ right after a digit or at the very start, with an optional minus before it and
    // one optional space. "3.000.000đ" loses "0đ" and "-đ" disappears whole, while the đ inside a
    // word stays. Without this step each English amount would count as Vietnamese.
    static const QRegularExpression money(QStringLiteral("(\\d|^-?)\\s?đ"));
    // remove() edits its string in place, hence the copy of the const argument.
    return marks.match(QString(text).remove(money)).hasMatch();
}

// Turns a label's rich text into the words a reader sees, so that tags and entities are neither
// searched for letters nor printed in failure messages. Plain text comes back unchanged.
QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

/// Every text the page shows or names for assistive tools.
QStringList shownTexts(const QWidget &page)
{
    QStringList texts;
    // findChildren walks the whole tree below the page, hidden widgets included, but not the page
    // itself. A text in a part that is not showing yet is therefore checked as well.
    for (const QWidget *widget : page.findChildren<QWidget *>()) {
        // The casts run in order and the first match gives the text. A line edit gives its
        // placeholder rather than its value, and a tab bar adds all its tab titles at once.
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            texts << plain(label->text());
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            texts << button->text();
        else if (const auto *field = qobject_cast<const QLineEdit *>(widget))
            texts << field->placeholderText();
        else if (const auto *tabs = qobject_cast<const TovraTabBar *>(widget))
            texts << tabs->tabs();
        // Stands outside the chain, so a label or button adds its accessible name besides its
        // text, and widgets of other kinds are heard too.
        texts << widget->accessibleName();
    }
    // Many widgets have no text or accessible name. An empty string equals QString() here, so this
    // drops those entries and keeps them out of the failure message.
    texts.removeAll(QString());
    return texts;
}

/// Labels on one line that the page gives less room than their text needs.
QStringList clippedLabels(const QWidget &page)
{
    QStringList clipped;
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        // isVisibleTo asks whether the label would show once the page does, so labels in hidden
        // parts are skipped. A wrapping label is skipped because it can answer a lack of width
        // with more lines.
        if (!label->isVisibleTo(&page) || label->wordWrap() || label->text().isEmpty())
            continue;
        // One pixel of shortage is tolerated: a hint of 100 passes at a width of 99 and is
        // reported at 98.
        if (label->width() + 1 < label->sizeHint().width())
            clipped << plain(label->text());
    }
    return clipped;
}

// Returns a new object on each call, so a screen that changes its contract cannot affect the next
// one.
std::shared_ptr<SavingFixedProfile> largeContract()
{
    auto contract = std::make_shared<SavingFixedProfile>();
    contract->id = QStringLiteral("c1");
    contract->contractCode = QStringLiteral("MV2M20261217000123");
    contract->status = SvProductStatus::Activate;
    contract->savingsAmount = kLargeAmount;
    // Counted from now, not from a fixed date: the contract is 12 days old and has about 48 of its
    // 60 days left on whatever day the test runs. The plan below carries the same 60.
    contract->transactionDate = QDateTime::currentDateTimeUtc().addDays(-12);
    contract->maturityDate = contract->transactionDate.addDays(60);
    contract->savingsPlan = {QStringLiteral("0.06"), QStringLiteral("0.001"), 60};
    contract->settlementType = SvRenew::RenewPrincipal;
    return contract;
}

// Fills one fake repository with large figures, then lets both tests walk the same list of screens
// and differ only in the locale and the check. GoogleTest makes a new fixture for each test, but
// the rates, the screen size and the translations are global and outlive it.
class SavingLanguagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before any widget is built, and matches the 540 by 1080 that forEachScreen
        // gives to full pages.
        SizeConfig::init(QSizeF(540, 1080));
        SavingRateConfig::fixedInterestRate = 6;
        SavingRateConfig::flexiInterestRate = 4;
        // The same id as in the registration that screens() builds, so the register screen refers
        // to the configured plan.
        SavingRateConfig::fixedPlanId = QStringLiteral("plan2m");
        SvProductProfile flexi;
        flexi.id = QStringLiteral("f1");
        flexi.status = SvProductStatus::Activate;
        flexi.savingsAmount = kLargeAmount;
        flexi.interestAmount = 1'234'567;
        // Three payments on consecutive days, newest first: day 0 falls on 15 December and day 2
        // on 13 December. 17:00 UTC is already midnight of the next day in Vietnam.
        for (int day = 0; day < 3; ++day) {
            SvProductTransaction payment;
            payment.status = SvProductTransactionStatus::Completed;
            payment.amount = 21'918;
            payment.after = kLargeAmount + 21'918 * (day + 1);
            payment.updatedAt = QDateTime(QDate(2026, 12, 15 - day), QTime(17, 0), Qt::UTC);
            flexi.transactions.append(payment);
        }
        // The plan is handed out after the loop because these assignments copy it; made earlier,
        // the copies would lack the three transactions. Account, profile and history page thus
        // agree.
        repository.account = flexi;
        repository.window = SvProductTimeChecking{QTime(8, 45), QTime(15, 30)};
        repository.profile.flexiAccount = flexi;
        repository.profile.fixedContracts = {largeContract()};
        repository.flexiPages[1] = flexi.transactions;
        SavingFixedTransaction withdrawal;
        withdrawal.id = QStringLiteral("tx20261217000456");
        withdrawal.transactionType = SavingTransactionType::SavingsWithdraw;
        withdrawal.status = SvProductTransactionStatus::Pending;
        // Amount and earlier balance are equal: the pending withdrawal takes the whole contract.
        withdrawal.amount = kLargeAmount;
        withdrawal.before = kLargeAmount;
        withdrawal.updatedAt = QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc());
        repository.fixedPages[1] = {withdrawal};
        fixture.cash.add(kLargeAmount);
    }

    // The translations are global, so the English test would otherwise leave later tests in this
    // process running in English.
    void TearDown() override { loadTranslations(QStringLiteral("vi")); }

    // Makes a fresh bloc for the savings home, which takes ownership of it. The other product
    // screens borrow the fixture's shared bloc instead.
    std::unique_ptr<SavingMainBloc> mainBloc()
    {
        // Works on the same repository and call list as the other screens, but has its own cash
        // answer of twice the large amount, 400,041,642.
        return std::make_unique<SavingMainBloc>(
            std::make_unique<SavingUpdateSettlementUseCase>(repository),
            std::make_unique<fakes::FakeSavingNavigator>(calls),
            std::make_unique<SavingGetProfileV2UseCase>(repository),
            SavingMainHooks{
                .cash = std::make_shared<fakes::FakeCash>(SavingCashBalance{kLargeAmount * 2, 0}),
                .visibility = std::make_shared<fakes::FakeVisibility>(fixture.hidden),
                .records = std::make_shared<fakes::FakeUserRecords>(std::nullopt, true),
                .feedback = std::make_shared<fakes::FakeFeedback>(),
            });
    }

    // The history reads fixed-term and flexible transactions through separate use cases. Both rest
    // on the one repository, where SetUp filled page 1 of each kind.
    std::unique_ptr<SavingTransactionChangeNotifier> historyModel()
    {
        return std::make_unique<SavingTransactionChangeNotifier>(
            std::make_unique<SavingGetFixedTransactionsUseCase>(repository),
            std::make_unique<SvGetTransactionUseCase>(repository));
    }

    // Pairs a name, used in failure traces and picture files, with a deferred builder. Deferring
    // matters: a page is created when its turn comes, so pages do not all exist at once.
    struct Screen
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> build;
    };

    // The builders capture this and dereference bloc when they run, so forEachScreen has to create
    // the bloc before it calls them. Add a new screen here to have it checked in both languages.
    std::vector<Screen> screens()
    {
        // The list screen receives its profile ready-made instead of loading it, so the available
        // cash is filled in by hand on a copy. The builder's captured pointer keeps that copy
        // alive.
        auto profile = std::make_shared<SavingProfileV2>(repository.profile);
        profile->availableCash = kLargeAmount;
        const SavingFixedRegisterParam registration{QStringLiteral("plan2m"), kLargeAmount,
                                                    SvRenew::RenewPrincipal};
        return {
            {"saving_main",
             [this] { return std::make_unique<SavingMainScreen>(mainBloc(), navigation); }},
            {"sv_product", [this] { return std::make_unique<SvProductScreen>(*bloc, navigation); }},
            {"new_sv_product_fixed",
             [this] { return std::make_unique<NewSvProduct>(std::nullopt, *bloc, navigation); }},
            {"new_sv_product_flexi",
             [this] {
                 // The same widget as in the entry above, this time with a parameter; the
                 // differing names keep the two pictures apart.
                 return std::make_unique<NewSvProduct>(NewSvProductParam{1, false, false, {}},
                                                       *bloc, navigation);
             }},
            {"sv_product_rule",
             [this] {
                 return std::make_unique<SvProductRule>(
                     *bloc, navigation, std::make_shared<fakes::NoRegistrationContract>());
             }},
            {"sv_product_history",
             [this] {
                 return std::make_unique<SvProductHistory>(historyModel(), std::nullopt,
                                                           navigation);
             }},
            {"saving_fixed_list",
             [this, profile] {
                 return std::make_unique<SavingFixedListScreen>(
                     profile, std::make_unique<fakes::FakeSavingNavigator>(calls), navigation,
                     SavingFixedHooks{.visibility =
                                          std::make_shared<fakes::FakeVisibility>(fixture.hidden)});
             }},
            {"saving_fixed_detail",
             [this] {
                 return std::make_unique<SavingFixedDetailScreen>(
                     largeContract(), std::make_unique<fakes::FakeSavingNavigator>(calls),
                     std::make_unique<SavingSettlementSaver>(
                         std::make_unique<SavingUpdateSettlementUseCase>(repository),
                         SavingSettlementSaver::Hooks{}),
                     navigation);
             }},
            {"saving_est",
             [this] {
                 // Integer division drops the half: 200,020,821 / 2 gives 100,010,410, still a
                 // nine-digit figure.
                 return std::make_unique<SavingFixedEstScreen>(
                     kLargeAmount / 2, std::make_unique<fakes::FakeSavingNavigator>(calls),
                     navigation);
             }},
            {"saving_fixed_register",
             [this, registration] {
                 return std::make_unique<SavingFixedRegisterScreen>(
                     std::make_unique<SavingRegisterChangeNotifier>(
                         registration, std::make_unique<SavingRegisterUseCase>(repository),
                         std::make_unique<SavingGetProfileV2UseCase>(repository),
                         std::make_shared<fakes::FakeSavingNavigator>(calls), navigation,
                         SavingFixedHooks{}));
             }},
            {"saving_withdraw_confirm",
             [this] {
                 // Asks for the contract's full amount, so the confirmation shows the large
                 // figure.
                 return std::make_unique<SavingFixedWithdrawConfirmScreen>(
                     std::make_unique<SavingWithdrawChangeNotifier>(
                         SavingWithdrawParam{largeContract(), kLargeAmount},
                         std::make_unique<SavingWithdrawEarlyUseCase>(repository), navigation,
                         nullptr));
             }},
            {"sv_active_success", [] { return std::make_unique<SvActiveSuccessDialog>(); }},
            {"sv_create_failure", [] { return std::make_unique<SvCreateFailure>(); }},
            {"sv_unsubscribe_confirm",
             [this] { return std::make_unique<SvUnSubScribeConfirm>(*bloc); }},
            {"sv_unsubscribe_failure", [] { return std::make_unique<SvUnsubscribeFailure>(); }},
            {"sv_tutorial", [] { return std::make_unique<SvTutorialDialog>(); }},
        };
    }

    /// Builds each screen in `locale` at the phone's size, keeps its picture and hands it over.
    void forEachScreen(const QString &locale,
                       const std::function<void(const char *, const QWidget &)> &check)
    {
        // The language is loaded before the bloc and the pages exist, so texts they fix while
        // being built are already in it. A failed load ends this function and fails the test.
        ASSERT_TRUE(loadTranslations(locale));
        bloc = fixture.makeBloc();
        for (const Screen &screen : screens()) {
            // Adds the screen's name to each failure raised inside the loop, including those from
            // the callback.
            SCOPED_TRACE(screen.name);
            std::unique_ptr<QWidget> page = screen.build();
            // A dialog keeps its own width and is as tall as its content.
            const bool dialog = page->maximumWidth() < 540;
            // A widget without a width limit reports a very large maximum, so a maximum below 540
            // marks a dialog. Pages get the full 540 by 1080.
            page->resize(dialog ? page->width() : 540, dialog ? page->sizeHint().height() : 1080);
            page->show();
            // The waits come after show() and before both the picture and the check, so these see
            // the page once its pending work has run.
            settle();
            settle();
            // The locale is part of the file name, as in savings_saving_main_en.png, so the two
            // tests do not overwrite each other's pictures. The result of save() is not checked.
            page->grab().save(
                test::screenshotFolder() +
                QStringLiteral("/savings_%1_%2.png").arg(QLatin1String(screen.name), locale));
            check(screen.name, *page);
        }
        // Each page died at the end of its turn in the loop, so nothing built there still refers
        // to the bloc when it goes.
        bloc.reset();
    }

    // The order of these members matters. The repository and call list are references into the
    // fixture, the navigation writes to that list, and the bloc comes last so that it is destroyed
    // first.
    fakes::SavingBlocFixture fixture;
    fakes::FakeSavingRepository &repository = fixture.repository;
    QStringList &calls = fixture.calls;
    test::RecordingNavigation navigation{calls};
    std::unique_ptr<SvProductBloc> bloc;
};

// A single accented letter on any screen fails this test, so an untranslated text shows up without
// a list of expected English words.
TEST_F(SavingLanguagesTest, InEnglishNoScreenShowsVietnameseOrCutsAText)
{
    forEachScreen(QStringLiteral("en"), [](const char *, const QWidget &page) {
        QStringList vietnamese = shownTexts(page).filter(QRegularExpression(QStringLiteral(".")));
        // Keeps just the offending texts, so that the failure message can name them instead of
        // merely saying that some exist.
        vietnamese.erase(std::remove_if(vietnamese.begin(), vietnamese.end(),
                                        [](const QString &text) { return !looksVietnamese(text); }),
                         vietnamese.end());
        EXPECT_TRUE(vietnamese.isEmpty()) << vietnamese.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(clippedLabels(page).isEmpty())
            << clippedLabels(page).join(QStringLiteral(" | ")).toStdString();
    });
}

TEST_F(SavingLanguagesTest, ByDefaultTheScreensSpeakVietnamese)
{
    forEachScreen(QStringLiteral("vi"), [](const char *, const QWidget &page) {
        const QStringList texts = shownTexts(page);
        // One Vietnamese text per screen is enough here, since codes, figures and some labels
        // carry no accents. The width check below applies to all labels, as in English.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), looksVietnamese))
            << texts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(clippedLabels(page).isEmpty())
            << clippedLabels(page).join(QStringLiteral(" | ")).toStdString();
    });
}

} // namespace
} // namespace tovra::saving_product
