/*
 * Registers one factory per referral route; a factory runs when its page is opened and wires a new
 * widget, and its model where it has one, to the identity container, the settings and the
 * navigation service. Going back, sheets and dialogs are passed in as callbacks built here. The
 * referral navigators must be in the container before a page that uses them is opened, and
 * `navigation` is captured by reference, so it must outlive the registered factories.
 */
#include "features/ekyc/campaign/referral_pages.h"

#include "core/clock.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/ekyc/campaign/domain/referral_settings.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/referral_routes.h"
#include "features/ekyc/campaign/ui/detail_campaign_change_notifier.h"
#include "features/ekyc/campaign/ui/detail_campaign_screen.h"
#include "features/ekyc/campaign/ui/edit_referral_code_change_notifier.h"
#include "features/ekyc/campaign/ui/invitation_condition_screen.h"
#include "features/ekyc/campaign/ui/invitation_sorting_bottom_sheet.h"
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"
#include "features/ekyc/campaign/ui/invitations_screen.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier_v2.h"
#include "features/ekyc/campaign/ui/invite_me_screen.h"
#include "features/ekyc/campaign/ui/invite_me_screen_v2.h"
#include "features/ekyc/campaign/ui/month_filter_screen.h"
#include "features/ekyc/campaign/ui/qr_preview_screen.h"
#include "features/ekyc/campaign/ui/remain_date_dialog.h"
#include "features/ekyc/campaign/ui/reminded_dialog.h"
#include "features/ekyc/campaign/ui/update_referral_code_screen.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "platform/cache/cache_service.h"
#include "shared/datetime/datetime_helper.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"

#include "widgets/navigation/route_settings.h"
#include "widgets/navigation/route_table.h"
#include "widgets/theme/palette.h"
#include <QHash>

namespace tovra::ekyc {

namespace {

// Puts what the container creates into a shared_ptr, the form in which
// DetailCampaignChangeNotifier keeps its repository.
std::shared_ptr<EkycCampaignRepository> referralRepository()
{
    return std::shared_ptr<EkycCampaignRepository>(ekycInjector().create<EkycCampaignRepository>());
}

// Reads the code without waiting. No record gives nullopt, while a record with an empty code gives
// an empty string, so callers can tell the two apart.
std::optional<QString> referralHeldCode()
{
    const auto record = ekycInjector().create<EkycCurrentUserBackendUseCase>()->call();
    return record ? std::optional<QString>(record->code) : std::nullopt;
}

QCoro::Task<QString> referralReloadCode()
{
    // Kept in a local so that the use case lives in the coroutine's frame until the load has
    // finished; as a temporary it would be gone before the await.
    const auto useCase = ekycInjector().create<EkycGetUserBackendUseCase>();
    auto loading = useCase->call();
    const account::UserBackend record = co_await std::move(loading);
    co_return record.code;
}

} // namespace

void registerReferralPages(RouteTable &table, NavigationServiceType &navigation,
                           std::function<std::optional<QString>()> signedInUid)
{
    const auto back = [&navigation] { navigation.pop(); };
    table.registerPage(kInviteMeV2Route, [&navigation, back, signedInUid]() -> QWidget * {
        Container &c = ekycInjector();
        const ReferralSettings settings = ReferralSettings::fromEnvironment();
        auto *model =
            new InviteMeChangeNotifierV2({.navigator = c.get<InviteMeNavigator>(),
                                          .repository = referralRepository(),
                                          .currentCode = &referralHeldCode,
                                          .reloadCode = &referralReloadCode,
                                          .referralStats = c.get<GetReferralStateUseCase>(),
                                          .defaultHeaderImage = settings.defaultHeaderImage});
        // An empty std::function would throw when called, so it is checked first; without it the
        // screen gets no uid. The uid is read as the page is built, not at registration.
        return new InviteMeScreenV2(model, signedInUid ? signedInUid() : std::nullopt, settings,
                                    back);
    });
    table.registerPage(kInviteMeRoute, [back]() -> QWidget * {
        // This model is given the held code only, with no function to reload it and no statistics.
        auto *model = new InviteMeChangeNotifier(ekycInjector().get<InviteMeNavigator>(),
                                                 referralRepository(), &referralHeldCode);
        return new InviteMeScreen(model, back);
    });
    table.registerPage(
        kQrPreviewRoute, [&navigation, back](const QrPreviewArgs &argument) -> QWidget * {
            const auto args = argument;
            return new QrPreviewScreen(args.value, args.referralCode, back,
                                       [&navigation](const QString &message, bool done) {
                                           // `done` picks the form: a snack bar for three seconds
                                           // on success, a dialog otherwise.
                                           if (done)
                                               navigation.showSnackBar(message,
                                                                       QColor(palette::kSuccess),
                                                                       std::chrono::seconds(3));
                                           else
                                               navigation.showExceptionDialog(message);
                                       });
        });
    table.registerPage(kEditReferralCideRoute,
                       [&navigation, back](const EditReferralCodeArgs &argument) -> QWidget * {
                           auto args = argument;
                           // The model receives `onSuccess` together with the use case, so the
                           // opener hears of a new code through that callback and not through the
                           // route.
                           auto *model = new EditReferralCodeChangeNotifier(
                               args.currentCode, args.onSuccess,
                               ekycInjector().get<UpdateReferralCodeUseCase>(), navigation);
                           return new UpdateReferralCodeScreen(model, back);
                       });
    table.registerPage(
        kDetailCampaignRoute, [back, &navigation](const DetailCampaignArgs &args) -> QWidget * {
            auto *model = new DetailCampaignChangeNotifier(args.id, referralRepository());
            auto *screen = new DetailCampaignScreen(model, args.allowCallToAction, back);
            // The button goes where the campaign's "redirect_to" names; a deposit waits for the
            // verification gate elsewhere, and a screen not listed here leaves it doing nothing.
            screen->setOnCallToAction([&navigation](const Campaign &campaign) {
                // Static, so the table is built once, on the first click that gets here. A
                // redirect of {"screen": "daily_challenge"} finds routes::kDailyChallenge, which
                // is pushed as a link; "invite_me" leads to the V2 page.
                static const QHash<QString, const char *> routesByScreen{
                    {QStringLiteral("invite_me"), routes::kInviteMeV2},
                    {QStringLiteral("daily_challenge"), routes::kDailyChallenge}};
                const auto screen = campaign.redirectTo.find("screen");
                // A missing key or a value that is no string ends here; get<std::string>() would
                // throw on the latter.
                if (screen == campaign.redirectTo.end() || !screen->is_string())
                    return;
                const auto route =
                    routesByScreen.constFind(QString::fromStdString(screen->get<std::string>()));
                if (route != routesByScreen.cend())
                    launch(nullptr, navigation.pushLink(QString::fromLatin1(*route)));
            });
            return screen;
        });
    // The terms address is worked out from the environment each time the page is built.
    table.registerPage(kInvitationConditionRoute, [back]() -> QWidget * {
        return new InvitationConditionScreen(ReferralSettings::fromEnvironment().termsOfUseUrl(),
                                             back);
    });
    table.registerPage(
        kMonthFilterRoute, [&navigation, back](const MonthFilterArgs &argument) -> QWidget * {
            // The argument is const, so a copy is made that can be moved into the screen.
            auto args = argument;
            // Opens the sort sheet over the filter and hands it `chosen` to receive the key. No
            // current key is given, unlike on the invitations page, and the last callback pops the
            // sheet.
            const auto openSort = [&navigation](std::function<void(QString)> chosen) {
                auto *sheet = new InvitationSortingBottomSheet(std::move(chosen), std::nullopt,
                                                               [&navigation] { navigation.pop(); });
                launch(nullptr, navigation.modalBottomPage(sheet));
            };
            return new MonthFilterScreen(std::move(args), openSort, back);
        });
    table.registerPage(
        kInvitationsRoute,
        // The page does not read the achievement.
        [&navigation, back](const std::optional<MyAchievement> &) -> QWidget * {
            Container &c = ekycInjector();
            // Designated initialisers must keep the order in which the fields are declared, so a
            // new dependency goes in at its declared place.
            auto *model = new InvitationsChangeNotifier({
                .navigator = c.get<InviteMeNavigator>(),
                .invitations = c.get<GetInvitationUseCase>(),
                .remind = c.get<RemindUserUseCase>(),
                .getUsersRemind = [] { return CacheService::shared().getUsersRemind(); },
                .cacheUserRemind =
                    [](QStringList ids) {
                        return CacheService::shared().cacheUserRemind(std::move(ids));
                    },
                .showReminded =
                    [&navigation] {
                        launch(nullptr, navigation.showDialogPage(new RemindedDialog));
                    },
                .showRemainDate =
                    [&navigation] {
                        launch(nullptr, navigation.showDialogPage(new RemainDateDialog));
                    },
                .showError =
                    [&navigation](std::exception_ptr error) {
                        navigation.showExceptionDialog(error);
                    },
                // The sandbox and the backend read the range in Vietnam's time: its today
                // ends it, whatever the device's zone.
                .now = [] { return datetime_helper::getVNTimeNow(); },
            });
            // The sort callbacks may be called after the model is gone. QPointer turns null when
            // the model is deleted, where a plain pointer would dangle.
            const QPointer<InvitationsChangeNotifier> guard(model);
            const auto openSort = [&navigation, guard] {
                if (!guard)
                    return;
                // The sheet starts from the key in force when it opens, as sortKey() is read here
                // and not at page creation.
                auto *sheet = new InvitationSortingBottomSheet(
                    [guard](QString key) {
                        // Checked again because the choice comes later than the opening, and the
                        // model may have gone in between.
                        if (guard)
                            guard->updateOrderBy(key);
                    },
                    guard->sortKey(), [&navigation] { navigation.pop(); });
                launch(nullptr, navigation.modalBottomPage(sheet));
            };
            return new InvitationsScreen(model, openSort, back);
        });
}

} // namespace tovra::ekyc
