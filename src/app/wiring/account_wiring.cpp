/*
 * Connects the account tab, account activity, feedback centre and account update pages to the
 * features they call, by filling hook structs with functions and lambdas. Each struct passes
 * through `required` into its feature's configure function, and that feature's pages are then
 * registered in the route table. Injectors, repositories and the navigation service are looked up
 * when a hook runs, not while wiring. Lambdas that need the application state hold it by
 * reference, so it must outlive the hooks. Slow work is written as coroutines: some hooks return
 * the task for the caller to await, others start it with `launch` and return at once.
 */
#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/app_localization.h"
#include "app/locator_setup.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/hook_check.h"
#include "app/wiring/wiring_context.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account/domain/verification_gate.h"
#include "features/account_activity/account_activity_pages.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_tab/account_tab_pages.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/authentication/ui/contract_with_tovra/contract_with_tovra.h"
#include "features/buysell/buy_sell_injector.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/kit/transaction_simple_card.h"
#include "features/buysell/ui/order_history/orders_history_notifier.h"
#include "features/buysell/ui/order_history/orders_history_view.h"
#include "features/community/community_injector.h"
#include "features/community/data/cm_profile_repository.h"
#include "features/community/data/cm_user_data.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/ekyc/campaign/domain/referral_settings.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/document_capture/ui/ekyc_form_pickers.h"
#include "features/ekyc/domain/contract_preview_helper.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/email_otp/navigation/email_verify_otp_navigator.h"
#include "features/feedback_center/domain/feedback_tracking.h"
#include "features/feedback_center/feedback_center_pages.h"
#include "features/feedback_center/navigation/feedback_center_navigator.h"
#include "features/market/stock_kit/stock_kit_routes.h"
#include "features/market/stock_kit/stock_list/stock_list_types.h"
#include "features/saving_product/sv_product_pages.h"
#include "features/saving_product/ui/bloc/main/sv_product_bloc.h"
#include "features/support_chat/navigation/support_chat_navigator.h"
#include "features/support_chat/support_chat_injector.h"
#include "features/support_chat/support_chat_pages.h"
#include "features/totp/navigation/totp_navigator.h"
#include "features/totp/totp_injector.h"
#include "features/update_account/navigation/update_account_navigator.h"
#include "features/update_account/update_account_injector.h"
#include "features/update_account/update_account_pages.h"
#include "platform/api/api_exception.h"
#include "platform/cache/cache_service.h"
#include "platform/device/url_app_helper.h"
#include "platform/platform_clients.h"
#include "platform/repositories/user_repository.h"
#include "platform/storage_client/storage_client.h"
#include "screens/main_tab_bar/main_tab_bar_view_model.h"
#include "screens/screen_injector.h"
#include "shared/auth/auth_service.h"
#include "shared/auth/jwt.h"
#include "shared/config/config.h"
#include "shared/config/property_keys.h"
#include "widgets/navigation/app_routes.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/theme_model.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace tovra::wiring {

namespace {

// The test for a user record comes first because the gate is handed a reference to that record.
// With no record the answer is false and the gate isn't asked. The deposit and withdrawal hooks do
// nothing further on false.
bool passesGate(AppChangeNotifier &appState)
{
    return appState.hasUserInfo() &&
           locator().get<account::VerificationGate>().checkEkycCondition(appState.userInfo());
}

QCoro::Task<QList<deposit_withdraw::AccountBackend>> bankAccounts()
{
    // The use case is a local of the coroutine, so it stays alive in the frame until the awaited
    // call has finished. A plain function returning `useCase->call()` would destroy it while the
    // request was still running.
    const auto useCase = deposit_withdraw::depositWithdrawInjector()
                             .create<deposit_withdraw::DwGetListUserAccountUseCase>();
    co_return co_await useCase->call();
}

// The withdraw screen needs an account to pay into: without one the condition sheet explains.
QCoro::Task<> toWithdrawal()
{
    // The accounts are requested again on each call, so one added a moment ago can count. If the
    // request throws, the coroutine ends here and neither screen opens.
    const QList<deposit_withdraw::AccountBackend> accounts = co_await bankAccounts();
    auto &navigator =
        deposit_withdraw::depositWithdrawInjector().get<deposit_withdraw::WithdrawInputNavigator>();
    if (accounts.isEmpty())
        navigator.showWithdrawCondition();
    else
        navigator.start();
}

// Opens the list of bank accounts when there is one to show, otherwise the form for adding one. A
// verified user with two accounts gets the list; a verified user with none and an unverified user
// both get the form, because `accounts` is empty in either case.
QCoro::Task<> toBankAccount(bool verified)
{
    QList<deposit_withdraw::AccountBackend> accounts;
    // Only verified users have bank accounts to list.
    if (verified)
        accounts = co_await bankAccounts();
    auto &container = deposit_withdraw::depositWithdrawInjector();
    if (!accounts.isEmpty()) {
        container.get<deposit_withdraw::UserAccountsNavigator>().start();
        co_return;
    }
    // The callback leads from the add-account flow to the account list. It captures nothing and
    // looks the navigator up again, so it stays valid after this coroutine has ended.
    container.get<deposit_withdraw::AddAcountNavigator>().start([] {
        deposit_withdraw::depositWithdrawInjector()
            .get<deposit_withdraw::UserAccountsNavigator>()
            .start();
    });
}

// Asks the backend for the user's record. The account tab gets this as a separate hook from
// `userInfo`, which reads what the application state already holds.
QCoro::Task<account::UserBackend> loadUserBackend()
{
    const std::unique_ptr<ekyc::EkycGetUserBackendUseCase> useCase =
        ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>();
    co_return co_await useCase->call();
}

// Stores the picture and returns the address to show it from. It neither saves that address nor
// tells the community: `saveAvatarUrl` and `updateCommunityAvatar` do that with the result.
QCoro::Task<QString> uploadAvatar(QByteArray jpeg)
{
    const std::optional<QString> uid = signedInUserId();
    // Stops before a path is built, since the user's id is part of it. The exception reaches
    // whoever awaits the task.
    if (!uid)
        throw std::runtime_error("nobody is signed in");
    // The path depends on the id alone: user "u1" gives "users/u1/avatar.jpg". A later picture of
    // the same user therefore goes to the same path as the earlier one.
    const QString path = QStringLiteral("users/") + *uid + QStringLiteral("/avatar.jpg");
    StorageClient &storage = *platformClients().storage;
    auto uploading = storage.upload(path, std::move(jpeg), QStringLiteral("image/jpeg"));
    co_await std::move(uploading);
    // The address is requested after the upload has been awaited, so a failed upload throws before
    // this point and no address is returned.
    auto addressing = storage.downloadUrl(path);
    co_return co_await std::move(addressing);
}

// Writes the address to Firestore first and to the application state second, so a failed write
// leaves the state with the old picture. `url` is taken by value because it is needed again after
// the suspension, and `appState` must outlive the task.
QCoro::Task<> saveAvatarUrl(AppChangeNotifier &appState, QString url)
{
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    auto writing = repository->updateAvatarUrlToFirestore(url);
    co_await std::move(writing);
    // Checked after the wait, not before it, because the user record may have gone while the write
    // was running.
    if (appState.hasUserInfo()) {
        // The record is copied, changed in one field and set as a whole, which keeps its other
        // fields and passes the change through `setUserInfo`.
        account::UserInfoV2 user = appState.userInfo();
        user.avatarUrl = url;
        appState.setUserInfo(std::move(user));
    }
}

// Sends the new picture address to the community backend. A user without a community profile has
// nothing to update there, so that one error counts as success and the avatar change can go on.
QCoro::Task<> updateCommunityAvatar(QString url)
{
    // The backend's answer for a user without a community profile.
    constexpr int kNoCommunityProfile = 115001;
    auto &profiles = community::communityInjector().get<community::CmProfileRepository>();
    try {
        auto sending = profiles.updateAvatarUrl(std::move(url));
        // The await has to stand inside the try block, since a failure of the request is thrown
        // here and not where the task is created.
        co_await std::move(sending);
    } catch (const ApiException &error) {
        // Error 115001 ends the function normally, while 115002, say, is rethrown unchanged.
        // Exceptions that aren't an ApiException aren't caught at all.
        if (error.errorCode() != kNoCommunityProfile)
            throw;
    }
}

// The task carries no value, so a failure can reach the caller only as an exception. A caller that
// changes the password should await this before `updatePassword`, which does no check of its own
// here.
QCoro::Task<> reauthenticate(QString password)
{
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    co_await repository->authenticateWithPassword(std::move(password));
}

QCoro::Task<> updatePassword(QString password)
{
    // Held in the coroutine frame so that the repository outlives the request it runs.
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    co_await repository->updatePassword(std::move(password));
}

// Covers just the repository's part of logging out. Disposing of the auth service, resetting the
// registries, clearing the preferences and resetting the community user are hooks of their own.
QCoro::Task<> signOut()
{
    const std::unique_ptr<UserRepository> repository = locator().create<UserRepository>();
    co_await repository->logOut();
}

// Calls the backend and nothing else: the user is still signed in locally afterwards, until the
// `logoutClosedAccount` hook is used.
QCoro::Task<> deactivateAccount()
{
    const auto useCase = ekyc::ekycInjector().create<ekyc::EkycDeactivateAccountUseCase>();
    co_await useCase->call();
}

QCoro::Task<> deleteAccount(QString reason)
{
    const auto useCase = ekyc::ekycInjector().create<ekyc::EkycDeleteAccountUseCase>();
    // Wrapping the reason makes it a given value even when the text is empty, so the use case
    // receives an empty string and not nullopt.
    std::optional<QString> given = std::move(reason);
    co_await useCase->call(std::move(given));
}

// The claim says whether an update request of the user is still waiting for the back office.
QCoro::Task<bool> isUpdateRequestPending()
{
    // The flag is read from the token's claims, not from the user record, so the answer is as
    // recent as the token obtained here.
    auto refreshing = AuthService::shared().getAccessToken(true);
    const QString token = co_await std::move(refreshing);
    const nlohmann::ordered_json claims = Jwt::parseJwt(token);
    const auto claim = claims.find("is_send_update_info_request");
    // The order of the tests matters: the end iterator must not be dereferenced, and `get<bool>`
    // throws on a value of another type. A missing claim, or the text "true" in place of the
    // boolean, therefore gives false.
    co_return claim != claims.end() && claim->is_boolean() && claim->get<bool>();
}

// Shows the user's contract. The presence of a savings profile picks which contract is requested,
// and only the chosen request is started.
QCoro::Task<> openContract()
{
    const bool withSavings = saving_product::svProductBloc().state().profile.has_value();
    auto addressing = withSavings ? ekyc::ContractPreviewHelper::getContractCodeFinalSaving()
                                  : ekyc::ContractPreviewHelper::getContractCodeFinal();
    const QString address = co_await std::move(addressing);
    // With no address there is no contract to show, so the account tab stays as it is, without a
    // message.
    if (address.isEmpty())
        co_return;
    // The push is launched and not awaited, so this task ends once the page is on its way and
    // doesn't wait for the user to leave it. The callback closes the page.
    launch(nullptr, navigation().pushPage(new authentication::ContractWithTovra(
                        address, [] { navigation().pop(); })));
}

// The floating chat button is for the users of the support-chat group.
account_tab::AccountTabHooks::Support supportChat()
{
    // The switch is passed by address and not as a value, so the account tab can read its present
    // state instead of the one at wiring time.
    return {.supportChatEnabled = &property_keys::isChatBotActive,
            .openSupportChat = &openSupportChat};
}

QCoro::Task<> clearPreferences()
{
    // The answer is received and ignored, so this step of the logout completes normally whether it
    // is true or false; only an exception stops it.
    [[maybe_unused]] const bool cleared = co_await CacheService::shared().clear(true);
}

// Translates a portfolio transaction into the plain fields of the buy and sell card, so the card
// needs no knowledge of the portfolio type. Descriptions and colour are worked out here, once,
// when the card is built.
QWidget *transactionCard(const portfolio::Transaction &row, QWidget *parent)
{
    const QColor neutral = ThemeModel::current().unselectedWidgetColor;
    return new buysell::TransactionSimpleCard(
        {.id = row.id,
         .createdAt = row.createdAt,
         .amount = row.amount,
         .before = row.before,
         .after = row.after,
         .statusDescription = row.statusDescription(),
         .transactionTypeDescription = row.transactionTypeDescription(),
         .amountColor = row.amountTextColor(neutral)},
        parent);
}

// A row of the stock list in choosing mode closes the list with its symbol.
void closeStockListWith(const QString &symbol)
{
    // The symbol leaves as a QString inside a std::any. `chooseStock` looks for exactly that type,
    // so sending another one would read as no choice.
    navigation().pop(symbol);
}

// The market's stock list in choosing mode: the tapped row's symbol, none when left without one.
QCoro::Task<std::optional<QString>>
chooseStock(std::function<void(const QString &keyword, int count)> onSearchResult)
{
    // The route's argument carries both callbacks: one reports searches while the list is open,
    // the other closes it with a result. Setting `onChosen` is what gives the row tap its choosing
    // behaviour here.
    market::StockListNavigatorDto dto;
    dto.onSearched = std::move(onSearchResult);
    dto.onChosen = &closeStockListWith;
    auto choosing = navigation().push(market::kMarketStockListRoute, std::move(dto));
    const std::any chosen = co_await std::move(choosing);
    // The pointer form of any_cast returns null for an empty or differently typed value instead of
    // throwing. Closing with "ABC" returns "ABC"; leaving the list without a choice returns
    // nullopt.
    if (const auto *symbol = std::any_cast<QString>(&chosen))
        co_return *symbol;
    co_return std::nullopt;
}

// Lends the activity pages the order list and cards of the buy and sell feature as factories, so
// they can show them without including that feature's classes.
void wireAccountActivity(RouteTable &table)
{
    account_activity::configureAccountActivity(required<account_activity::AccountActivityHooks>(
        "account_activity::AccountActivityHooks",
        {
            .ordersPage = [](std::function<void(const buysell::Order &)> onTap) -> QWidget * {
                // Each call builds a new view with its own notifier and use case, so two order
                // pages don't share loading state or scroll through the same results.
                return new buysell::OrdersHistoryView(
                    std::make_unique<buysell::OrdersHistoryNotifier>(
                        buysell::buySellInjector().create<buysell::BuySellGetUserOrdersUseCase>()),
                    std::move(onTap));
            },
            .transactionCard = &transactionCard,
            .transactionSkeleton = [](QWidget *parent) -> QWidget * {
                return new buysell::TransactionSimpleCardSkeleton(parent);
            },
            .chooseStock = &chooseStock,
            .navigator = []() -> account_activity::AccountActivityNavigator & {
                // The return type is spelled out because a lambda without it would deduce a value
                // and try to copy the navigator instead of returning a reference.
                return screens::screenInjector().get<account_activity::AccountActivityNavigator>();
            },
            .isPremiumEnabled = &Config::isEnablePremium,
        }));
    account_activity::registerAccountActivityPages(table);
}

// Gives the feedback pages their document client, the user's id and a way home. The id is an empty
// string when nobody is signed in.
void wireFeedbackCenter(RouteTable &table)
{
    feedback_center::configureFeedbackCenter(required<feedback_center::FeedbackCenterHooks>(
        "feedback_center::FeedbackCenterHooks",
        {
            .documents = []() -> firestore::DocumentClient & { return documents(); },
            .userId = [] { return signedInUserId().value_or(QString()); },
            .toHome =
                [] {
                    // Two steps are needed to get home: the tab bar selects its home tab, and the
                    // pages lying above the root are removed so that it can be seen.
                    locator().get<screens::MainTabBarViewModel>().changeTab(
                        screens::MainTabBarItem::home);
                    navigation().popToRoot();
                },
        }));
    feedback_center::registerFeedbackCenterPages(table);
}

// Adapts the account update's location request to the picker of the ekyc feature. That picker
// takes a set of places, so the current choice and the parent are put into the slots for the
// requested level. For a ward with parent 42 and no choice yet, `district` holds id 42 and `ward`
// stays empty.
QCoro::Task<std::optional<account::Location>>
pickLocation(update_account::LocationLevel level, std::optional<account::Location> selected,
             std::optional<qint64> parentId)
{
    using Level = ekyc::EkycInformationAddressContact::Level;
    ekyc::EkycPlaces places;
    Level picked = Level::province;
    switch (level) {
    case update_account::LocationLevel::province:
        places.province = selected;
        break;
    case update_account::LocationLevel::district:
        picked = Level::district;
        // The parent is known by its id alone, so the other fields keep their defaults. A missing
        // parent becomes id 0.
        places.province = account::Location{.id = parentId.value_or(0)};
        places.district = selected;
        break;
    case update_account::LocationLevel::ward:
        picked = Level::ward;
        places.district = account::Location{.id = parentId.value_or(0)};
        places.ward = selected;
        break;
    }
    // The picker reads the places through a callback, which returns its own copy and so doesn't
    // depend on this function's local.
    auto picker = ekyc::ekycPlacePicker(navigation(), picked, [places] { return places; });
    // `picker` is a named local, so the callable and what it captured stay alive in the frame
    // until the user has chosen.
    auto choosing = picker();
    co_return co_await std::move(choosing);
}

void wireUpdateAccount(RouteTable &table)
{
    update_account::configureUpdateAccount(required<update_account::UpdateAccountHooks>(
        "update_account::UpdateAccountHooks",
        {
            .verifyEmail =
                [](const QString &email, std::function<void(QString token)> onSuccess) {
                    // The navigator is built for this one call and is gone once `start` returns.
                    // The success callback is moved into the flow and later receives the token
                    // that proves the address.
                    ekyc::EmailVerifyOtpNavigatorImpl(navigation(), &ekyc::currentEmailOtpIdentity)
                        .start(std::move(onSuccess), email);
                },
            .pickLocation = &pickLocation,
            .updateDocument =
                [] { ekyc::ekycInjector().get<ekyc::TakeDocumentNavigator>().start(true); },
        }));
    update_account::registerUpdateAccountPages(table);
}

} // namespace

void callSupportHotline()
{
    // Read on each call, so the number isn't fixed at wiring time.
    const QString number = ekyc::ReferralSettings::fromEnvironment().supportHotline;
    // Without a handler for calls the number is shown, with a way to copy it.
    if (QDesktopServices::openUrl(QUrl(QStringLiteral("tel:") + number)))
        return;
    navigation().showMessageDialog(
        i18n(QStringLiteral("support_hotline"), {{QStringLiteral("number"), number}}),
        i18n(QStringLiteral("support_hotline_copy")), [number] {
            // The number is captured by value because this function has long returned when the
            // button is pressed. The dialog is closed after copying.
            QGuiApplication::clipboard()->setText(number);
            navigation().pop();
        });
}

// The built-in address applies only while TOVRA_SUPPORT_URL is unset; a variable set to an empty
// value counts as set and replaces it.
void openSupportPage()
{
    // The support page is a setting, like every outside address.
    const QString address =
        qEnvironmentVariable("TOVRA_SUPPORT_URL", QStringLiteral("https://tovra.vn/ho-tro"));
    launch(nullptr, UrlAppHelper::open(address, i18n(QStringLiteral("contact_customer_support"))));
}

void openSupportChat()
{
    support_chat::supportChatInjector().get<support_chat::SupportChatNavigator>().toChatWithTovra();
}

void wireAccount(RouteTable &table, AppChangeNotifier &appState)
{
    // The ordinary logout is handed over as five separate steps, whose order the account tab
    // decides. A closed account instead goes through the application state's own `logout` in one
    // call.
    account_tab::configureAccountTab(required<account_tab::AccountTabHooks>(
        "account_tab::AccountTabHooks",
        {
            .user = {
                .userInfo = [&appState]() -> const account::UserInfoV2 * {
                    // Returns a pointer into the application state, null without a user. It avoids
                    // a copy, but a caller shouldn't keep it across a change of user.
                    return appState.hasUserInfo() ? &appState.userInfo() : nullptr;
                },
                .userId = [] { return signedInUserId().value_or(QString()); },
                .loadUserBackend = &loadUserBackend,
                .reloadUserInfo = [&appState] { return appState.fetchUserData(); },
                .isUpdateRequestPending = &isUpdateRequestPending,
            },
            .money = {
                .toDeposit =
                    [&appState] {
                        if (passesGate(appState))
                            deposit_withdraw::depositWithdrawInjector()
                                .get<deposit_withdraw::DepositInputNavigator>()
                                .start();
                    },
                .toWithdrawal =
                    [&appState] {
                        // The gate is asked before the coroutine starts, so a user who doesn't
                        // pass causes no account request.
                        if (passesGate(appState))
                            launch(nullptr, toWithdrawal());
                    },
                .toBankAccount =
                    [&appState] {
                        // Unlike deposit and withdrawal, this entry isn't closed by the gate: the
                        // status only decides whether accounts are requested. It is worked out
                        // here and passed as a bool, so the coroutine keeps no reference to the
                        // application state.
                        const bool verified =
                            appState.hasUserInfo() &&
                            appState.userInfo().ekycStatus == account::EkycStatus::complete;
                        launch(nullptr, toBankAccount(verified));
                    },
            },
            .routes = {
                .toAccountActivity =
                    [] {
                        screens::screenInjector()
                            .get<account_activity::AccountActivityNavigator>()
                            .start();
                    },
                .toSmartOtp = [] { totp::totpInjector().create<totp::TotpNavigator>()->start(); },
                .toWalkthrough =
                    [] { launch(nullptr, navigation().pushAndRemoveUntil(kWalkthroughRoute)); },
                .toUpdateAccount =
                    [](const account::UserBackend &record) {
                        update_account::updateAccountInjector()
                            .get<update_account::UpdateAccountNavigator>()
                            .start(record);
                    },
                .openContract = [] { launch(nullptr, openContract()); },
            },
            .logout = {
                .disposeAuth = [] { return AuthService::shared().dispose(); },
                .resetRegistries = [] { return resetLocator(); },
                .signOut = &signOut,
                .clearPreferences = &clearPreferences,
                .resetCommunityUser = [] { community::cmUser().reset(); },
            },
            .support = supportChat(),
            .avatar =
                {
                    .uploadAvatar = &uploadAvatar,
                    .saveAvatarUrl =
                        [&appState](QString url) { return saveAvatarUrl(appState, url); },
                    .updateCommunityAvatar = &updateCommunityAvatar,
                },
            .password =
                {
                    .reauthenticate = &reauthenticate,
                    .updatePassword = &updatePassword,
                },
            .closing =
                {
                    .deactivateAccount = &deactivateAccount,
                    .deleteAccount = &deleteAccount,
                    .logoutClosedAccount = [&appState] { return appState.logout(); },
                },
            .setLocale = [](const QString &locale) { return setAppLocale(locale); },
        }));
    // Pages are registered after their hooks are configured, so a route in the table doesn't lead
    // to a page that still lacks them. The same order holds inside the three helpers below; the
    // support chat gets only its pages here.
    account_tab::registerAccountTabPages(table);
    wireAccountActivity(table);
    wireFeedbackCenter(table);
    wireUpdateAccount(table);
    support_chat::registerSupportChatPages(table);
}

} // namespace tovra::wiring
