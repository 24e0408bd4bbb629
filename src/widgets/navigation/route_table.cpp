/*
 * Resolves a route request, a name plus an argument, into a deferred page builder, a transition
 * and the settings the pushed page will carry. The constructor loads a fixed list of rows and
 * indexes them by name; feature code then attaches a page factory to a row through registerPage,
 * which ends in installPage. generateRoute joins the two: it looks up the row, then the factory,
 * and falls back to a placeholder page when either is absent. Factories therefore have to be
 * registered before the first request for their route, or that request resolves to the
 * placeholder. No widget is created during resolution, because that happens when the returned
 * builder is called.
 */
#include "widgets/navigation/route_table.h"

#include "core/tracking_service.h"
#include "widgets/navigation/no_path_page.h"
#include "widgets/navigation/route_names.h"

#include <stdexcept>

namespace tovra {

namespace {

// Supplies the rows that m_entries is built from. Each row is filled by position, so its values
// must follow the field order of RouteEntry: name, transition, settings rule, own name. The own
// name is read just for rows with RouteSettingsRule::Own, which is why the other rows pass an
// empty QString. Adding a row makes a name known to find and acceptable to installPage, but
// requests for it still get the placeholder page until a factory is registered.
std::vector<RouteEntry> routeTableEntries()
{
    // Row order does not affect lookup, which goes through the hash index, but it is the order
    // callers of entries() see. Names should be unique, since the index keeps one position per
    // name. The settings rule changes what the pushed page carries, not what its factory receives:
    // a row with RouteSettingsRule::None can still have a page that reads an argument.
    return {
        {QLatin1String(routes::kMainTabBar), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kWalkthrough), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kRegister), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kRegisterVerifyEmail), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kLogin), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kMainTabBarAccountAccountActivity), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kLoginForgotPassword), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountSetting), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountHelpCenter), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountSettingChangePassword), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountSettingLanguage), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountSettingManageAccount), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMainTabBarAccountSettingDeleteReport), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEducation), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kEducationSearch), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEducationDetailSurvey), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEducationDetailCongrats), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEducationDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwDepositInput), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kDwDepositPreOrder), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwDepositInformation), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwDepositDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwAddAccount), RouteTransition::Present, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kDwWithdrawInput), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwWithdrawDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwUserAccounts), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kDwAccountDetail), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMarketStockList), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kBuySellTransactionDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kBuySellOrderDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kInviteMe), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kInviteMeV2), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kQrPreview), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kInvitations), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kInvitationCondition), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMonthFilter), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kEditReferralCide), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kPromotion), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kAward), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kDetailCampaign), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kOnboarding), RouteTransition::Fade, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kEkycTakeDocument), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycDocumentInformation), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycDetectFace), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kEkycAnswerQuestion), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycUsageAgreement), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycCongratulationFinish), RouteTransition::Fade,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycChooseCardStock), RouteTransition::Fade,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kEkycVerifyPhone), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kDwDividendDetail), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kRegisterReferral), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kPortfolioSector), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kStockScreenV2), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kPremiumCurrentPlan), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMarketIndustry), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kMarketCompanySector), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kWatchList), RouteTransition::Plain, RouteSettingsRule::None,
         QString()},
        {QLatin1String(routes::kWatchListEdit), RouteTransition::Plain, RouteSettingsRule::None,
         QString()},
        {QLatin1String(routes::kWatchListAdd), RouteTransition::Plain, RouteSettingsRule::None,
         QString()},
        {QLatin1String(routes::kVipDashboard), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kUserInformationScreen), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kUpdateAccountScreen), RouteTransition::Present,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kQuiz), RouteTransition::Plain, RouteSettingsRule::None, QString()},
        {QLatin1String(routes::kPdfViewer), RouteTransition::Present, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kNewsfeedCommunity), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kNewsfeedCommunityPostDetail), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kNewsfeedCommunityPostReport), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kMarketIndex), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kBenefitInvestment), RouteTransition::Plain, RouteSettingsRule::None,
         QString()},
        {QLatin1String(routes::kTradingDetail), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kOrderUnitScreen), RouteTransition::Plain, RouteSettingsRule::None,
         QString()},
        {QLatin1String(routes::kTradingConfirm), RouteTransition::Plain, RouteSettingsRule::Own,
         QStringLiteral("buy_sell_confirm")},
        {QLatin1String(routes::kBuySellConfirm), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotp), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpRules), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpSetting), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpVerify), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpManage), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpConfirm), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kTotpCodeDetail), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kSvProduct), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kSavingMain), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kSavingFixedList), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSavingFixedDetail), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSavingWithdralConfirm), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSavingEst), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kSavingFixedDetailFcm), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSavingFixedRegister), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSvProductHistory), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kNewSvProduct), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kNewSvProductRule), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kWatchListV2All), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kDailyChallenge), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kFeedbackCenter), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kFeedbackHistory), RouteTransition::Plain,
         RouteSettingsRule::Request, QString()},
        {QLatin1String(routes::kSupportChat), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kMoxContestant), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kMoxOverview), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kMoxRegister), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kColorPatternPicker), RouteTransition::Plain, RouteSettingsRule::Own,
         QStringLiteral("stock-color-picker")},
        {QLatin1String(routes::kBlogsTag), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
        {QLatin1String(routes::kBlogsDetail), RouteTransition::Plain, RouteSettingsRule::Request,
         QString()},
    };
}

} // namespace

// Fills m_entries first and then derives m_index from it, so the rows must be complete before the
// loop runs. No method changes m_entries afterwards, which keeps the stored positions valid and
// lets find hand out pointers into the vector. Code that added or removed rows later would have to
// rebuild the index and would invalidate those pointers.
RouteTable::RouteTable() : m_entries(routeTableEntries())
{
    // The index stores positions rather than pointers, so it stays correct if the table is copied
    // or moved with its vector. The first row gets 0, the second 1, and so on. QHash::insert
    // replaces an existing value, so for a repeated name the later row would be the one found,
    // while entries() would still list both.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].name, i);
}

// Returns the row for an exact, case-sensitive name, or null when there is none; callers must test
// for null. The row belongs to the table, so the pointer must not be deleted or kept beyond the
// table's lifetime.
const RouteEntry *RouteTable::find(const QString &name) const
{
    // One hash lookup serves both the test and the result. The iterator yields a position, so it
    // is dereferenced once more through m_entries, and only after the comparison with constEnd.
    const auto it = m_index.constFind(name);
    return it == m_index.constEnd() ? nullptr : &m_entries[*it];
}

// The non-template end of registerPage, which has already wrapped the feature's factory so that it
// takes the whole request and extracts the typed argument itself. Both checks come before the
// insert, so a registration that throws leaves m_factories as it was.
void RouteTable::installPage(const QString &name, PageFactory factory)
{
    // generateRoute looks for a factory only after it has found a row. Without this check, a
    // factory under an unknown name would be stored but unreachable, while hasPage would report
    // true for it.
    if (!find(name))
        throw std::logic_error("no route named " + name.toStdString());
    // QHash::insert overwrites silently, so without this test a second feature registering the
    // same name would replace the first one's page.
    if (m_factories.contains(name))
        throw std::logic_error("route registered twice: " + name.toStdString());
    m_factories.insert(name, std::move(factory));
}

// Resolves a request without building anything. The result holds its own copies of the factory,
// the request and the callback, so the caller may discard the settings and call the builder later.
// An unknown name gives a usable route, not an error; a wrong argument also passes here and
// surfaces when the builder runs. A page built for the placeholder is returned as a raw pointer
// that nothing here keeps, so the caller has to take charge of it.
GeneratedRoute RouteTable::generateRoute(const RouteSettings &settings) const
{
    // Tracking precedes the lookup, so names that end at the placeholder page are reported too. An
    // absent or empty name is skipped. The report belongs to the request: resolving the same name
    // twice reports it twice, whether or not a page is built.
    if (settings.name && !settings.name->isEmpty())
        TrackingService::shared().trackScreen(*settings.name);

    // An absent name is treated like an unknown one: entry stays null and the placeholder branch
    // below handles both.
    const RouteEntry *entry = settings.name ? find(*settings.name) : nullptr;
    // With no row, constEnd stands for "no factory", so the iterator can be compared in either
    // case without being dereferenced.
    const auto factory = entry ? m_factories.constFind(entry->name) : m_factories.constEnd();
    // Past this branch, entry is non-null and factory points at a stored element, which the rest
    // of the method relies on when it dereferences both.
    if (!entry || factory == m_factories.constEnd()) {
        // Unknown names (and routes whose feature has no page yet) are no failure.
        const QString text = missingRouteText(settings.name);
        // The back callback is copied now, so a later setMissingPageBack affects routes generated
        // after it, not this one. If none was set, the page receives an empty function. The route
        // carries the request unchanged, including the name that could not be resolved.
        return {[text, back = m_missingPageBack] {
                    return static_cast<QWidget *>(new NoPathPage(text, back));
                },
                RouteTransition::Plain, settings};
    }

    GeneratedRoute route;
    route.transition = entry->transition;
    // Chooses what the route itself carries. This is separate from what the page factory gets,
    // which is the full request under each of the three rules.
    switch (entry->settingsRule) {
    case RouteSettingsRule::Request:
        route.settings = settings;
        break;
    // Leaves route.settings as nullopt, its default state. That differs from settings whose name
    // is absent: here the route has no settings object at all.
    case RouteSettingsRule::None:
        break;
    // Replaces the requested name with the row's own and drops the argument. A request for
    // routes::kTradingConfirm with an argument gives a route named "buy_sell_confirm" with empty
    // arguments, yet its page factory still reads the original argument.
    case RouteSettingsRule::Own:
        route.settings = RouteSettings{entry->ownName, {}};
        break;
    }
    // Copies the factory out of the hash instead of keeping the iterator or a reference, because a
    // later registration may rehash m_factories before the page is built. The request is copied
    // for the same reason of lifetime. Reading the argument happens inside this call, so
    // RouteArgumentError is thrown to whoever invokes build.
    route.build = [build = *factory, settings] { return build(settings); };
    return route;
}

// Static because it needs no table state, so the text can be obtained without a RouteTable.
QString RouteTable::missingRouteText(const std::optional<QString> &name)
{
    // An absent name prints as the word null, giving "No path for null"; a name "abc" gives "No
    // path for abc". A name that is present but empty is not replaced, so the text then ends after
    // the prefix.
    return QStringLiteral("No path for ") + name.value_or(QStringLiteral("null"));
}

} // namespace tovra
