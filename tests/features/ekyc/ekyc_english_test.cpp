// The identity form, its guides and the referral pages speak the chosen language: English shows
// no Vietnamese letter, and the default language keeps the Vietnamese texts.
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/ui/invitation_condition_screen.h"
#include "features/ekyc/campaign/ui/invitation_sorting_bottom_sheet.h"
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"
#include "features/ekyc/campaign/ui/invitations_screen.h"
#include "features/ekyc/campaign/ui/month_filter_screen.h"
#include "features/ekyc/campaign/ui/remain_date_dialog.h"
#include "features/ekyc/campaign/ui/reminded_dialog.h"
#include "features/ekyc/document_capture/ui/choose_type_nation.h"
#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"
#include "features/ekyc/document_capture/ui/guide_take_document.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "referral_fakes.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

using test::referralFriend;
using test::ReferralRepository;

// Does nothing on every call. The screens need a navigator to be built, but this test only looks
// at the text they show, so no route has to lead anywhere.
class EnglishInviteMeNavigator final : public InviteMeNavigator
{
public:
    void startV2() override {}
    void toFilter(MonthFilterArgs) override {}
    void toDetailCampaign(DetailCampaignArgs) override {}
    void toTermOfCondition() override {}
    void toReward(std::optional<int>) override {}
    void toMyInvitations(std::optional<MyAchievement>) override {}
    void toQrPreview(QrPreviewArgs) override {}
    void toEditReferralCode(EditReferralCodeArgs) override {}
};

// Supplies what the pages need to be built without a real backend: a repository with one started
// and one finished friend, the two use cases over it, and navigation that is only recorded.
class EkycEnglishTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the size that layout scaling works from before any page is built, so the pages do
        // not depend on the machine's screen.
        SizeConfig::init(QSizeF(375, 812));
        // Dates are counted back from the current moment, 3 and 20 days, because the screen's own
        // now callback also returns the real time. Fixed dates would grow older with each run.
        Invitation started =
            referralFriend(QStringLiteral("a"), QDateTime::currentDateTime().addDays(-3));
        // Sample names, here and in the identity form, must use plain letters. The English pass
        // accepts no Vietnamese letter on a page, so a name with one would fail it even if every
        // text were translated.
        started.name = QStringLiteral("Lan");
        Invitation finished =
            referralFriend(QStringLiteral("z"), QDateTime::currentDateTime().addDays(-20),
                           {QStringLiteral("verified"), QStringLiteral("deposited"),
                            QStringLiteral("traded"), QStringLiteral("completed")});
        finished.name = QStringLiteral("Minh");
        repository->pages[QStringLiteral("new")] = {{started}};
        repository->pages[QStringLiteral("successful")] = {{finished}};
    }

    // Builds the one page that loads its content from the repository. The model is created with
    // new and handed to the screen, and the fixture keeps no pointer to it.
    std::unique_ptr<QWidget> invitationsScreen()
    {
        auto *model = new InvitationsChangeNotifier({
            .navigator = navigator,
            .invitations = invitations,
            .remind = remind,
            .getUsersRemind = [] { return test::referralValue(QMap<QString, qint64>()); },
            .cacheUserRemind = [](QStringList) { return test::referralDone(); },
            .showReminded = [] {},
            .showRemainDate = [] {},
            .showError = [](std::exception_ptr) {},
            .now = [] { return QDateTime::currentDateTime(); },
        });
        auto screen = std::make_unique<InvitationsScreen>(model, nullptr, nullptr);
        screen->resize(390, 844);
        // Lets the loading tasks finish before the screen is returned, so the friends' rows are
        // part of the text that gets checked and not just an empty page.
        tovra::test::drainEvents(6);
        return screen;
    }

    // Must stay above the two use cases: default initializers run in declaration order, and both
    // copy this pointer. Placed below them, it would be read before it exists.
    std::shared_ptr<ReferralRepository> repository = std::make_shared<ReferralRepository>();
    GetInvitationUseCase invitations{repository};
    RemindUserUseCaseImpl remind{repository};
    EnglishInviteMeNavigator navigator;
    tovra::test::RecordingNavigation navigation;
};

TEST_F(EkycEnglishTexts, TheIdentityAndReferralPagesSpeakTheChosenLanguage)
{
    // Each entry pairs a name with a function that builds the page, so widgets are created inside
    // the helper and not up front. To cover a new page, add an entry here; if it loads data, drain
    // events before returning it, as invitationsScreen() does.
    tovra::test::expectBothLanguages({
        {"identity form",
         [&] {
             return std::make_unique<EkycIdentityForm>(
                 EkycIdentityForm::Values{.name = QStringLiteral("Lan Tran")},
                 EkycIdentityForm::Hooks{}, navigation);
         }},
        {"photo guide", [&] { return std::make_unique<GuideTakeDocument>(&navigation); }},
        {"document kinds",
         [&] {
             return std::make_unique<ChooseTypeNation>(account::DocumentType::cccd_chip,
                                                       &navigation);
         }},
        {"invitations", [&] { return invitationsScreen(); }},
        {"sorting",
         [] {
             return std::make_unique<InvitationSortingBottomSheet>([](QString) {}, std::nullopt,
                                                                   nullptr);
         }},
        {"months",
         [] {
             // A fixed end date is enough here, since the month list is built from the argument
             // and not from the friends set up above.
             return std::make_unique<MonthFilterScreen>(
                 MonthFilterArgs{QDateTime(QDate(2027, 2, 15), QTime(23, 59, 59)), {}, {}}, nullptr,
                 [] {});
         }},
        {"conditions",
         [] {
             return std::make_unique<InvitationConditionScreen>(
                 QStringLiteral("https://tovra.vn/terms"), nullptr);
         }},
        {"time to complete", [] { return std::make_unique<RemainDateDialog>(); }},
        {"reminded", [] { return std::make_unique<RemindedDialog>(); }},
    });
}

} // namespace
} // namespace tovra::ekyc
