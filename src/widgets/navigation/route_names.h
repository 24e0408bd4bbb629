/*
 * Holds the texts by which routes are pushed, found on the stack and popped. A RouteKey built from
 * one of these constants keeps just the pointer; its name() makes a QString from it, which push
 * hands to pushRoute. The arrays have static storage and one definition shared by the including
 * files, so that pointer stays valid for the whole run. The bytes are read as Latin-1, one
 * character each, so a new text has to stay ASCII. Nothing here checks that two texts differ, and
 * a pop by name cannot tell apart routes that share one.
 */
#pragma once

// The route names of the application; the texts are matched byte for byte.
namespace tovra::routes {

// Carries no leading slash, like "walkthrough" and "login", while "/register" has one. The slash
// counts in a comparison: "/login" and "login" are two different names.
inline constexpr char kMainTabBar[] = "main_tab_bar"; // MainTabBarView
inline constexpr char kWalkthrough[] = "walkthrough"; // WalkthroughView
inline constexpr char kRegister[] = "/register";      // RegisterScreen
inline constexpr char kRegisterVerifyEmail[] =
    "/register/verify_email";             // RegisterVerifyEmailScreen
inline constexpr char kLogin[] = "login"; // LoginScreen
// The hyphen and the slash are plain characters of one flat name; no parent is derived from them
// here. The text begins with that of kMainTabBar but is not equal to it, so a whole-name match
// keeps the two apart.
inline constexpr char kMainTabBarAccountAccountActivity[] =
    "main_tab_bar-account/account_activity";                            // AccountActivityScreen
inline constexpr char kLoginForgotPassword[] = "login/forgot_password"; // ForgotPasswordScreen
inline constexpr char kMainTabBarAccountSetting[] = "main_tab_bar-account/setting"; // SettingView
inline constexpr char kMainTabBarAccountHelpCenter[] =
    "main_tab_bar-account/help_center"; // HelpCenterView
// The longer names repeat the parent's literal in full instead of being built from
// kMainTabBarAccountSetting. Changing "main_tab_bar-account/setting" there leaves this name and
// the three after it as they are.
inline constexpr char kMainTabBarAccountSettingChangePassword[] =
    "main_tab_bar-account/setting/change_password"; // ChangePasswordView
inline constexpr char kMainTabBarAccountSettingLanguage[] =
    "main_tab_bar-account/setting/language"; // LanguageView
inline constexpr char kMainTabBarAccountSettingManageAccount[] =
    "main_tab_bar-account/setting/manage_account"; // ManageAccountScreen
inline constexpr char kMainTabBarAccountSettingDeleteReport[] =
    "main_tab_bar-account/setting/delete_report";               // DeleteReportScreen
inline constexpr char kEducation[] = "/education";              // MagazineTabBarView
inline constexpr char kEducationSearch[] = "/education/search"; // EducationSearchScreen
inline constexpr char kEducationDetailSurvey[] =
    "/education/detail/survey"; // EducationSurveyScreen
inline constexpr char kEducationDetailCongrats[] = "/education/detail/congrats"; // CongratsScreen
// This text is a prefix of the survey and congrats names above, so names must be compared whole.
// With a prefix test, a pop to "/education/detail" would also stop at "/education/detail/survey".
inline constexpr char kEducationDetail[] = "/education/detail";       // EducationDetailScreen
inline constexpr char kDwDepositInput[] = "/dw/deposit_input";        // DepositInputScreen
inline constexpr char kDwDepositPreOrder[] = "/dw/deposit_pre_order"; // DepositPreOrderScreen
inline constexpr char kDwDepositInformation[] =
    "/dw/deposit_information";                                     // DepositInformationScreen
inline constexpr char kDwDepositDetail[] = "/dw/deposit_detail";   // DepositDetailScreen
inline constexpr char kDwAddAccount[] = "/dw/add_account";         // AddAccountScreen
inline constexpr char kDwWithdrawInput[] = "/dw/withdraw_input";   // WithdrawInputView
inline constexpr char kDwWithdrawDetail[] = "/dw/withdraw_detail"; // WithdrawDetailScreen
inline constexpr char kDwUserAccounts[] = "/dw/user_accounts";     // UserAccountsScreen
inline constexpr char kDwAccountDetail[] = "/dw/account_detail";   // AccountDetailScreen
inline constexpr char kMarketStockList[] = "/market/stock_list";   // StockListScreenV2
inline constexpr char kBuySellTransactionDetail[] =
    "/buy_sell/transaction_detail";                                     // TransactionDetailScreen
inline constexpr char kBuySellOrderDetail[] = "/buy_sell/order_detail"; // OrderDetailScreen
inline constexpr char kInviteMe[] = "/invite_me";                       // InviteMeScreen
// A name of its own beside "/invite_me", so that a push or a pop says which of the two screens it
// means.
inline constexpr char kInviteMeV2[] = "/invite_me_v2";                  // InviteMeScreenV2
inline constexpr char kQrPreview[] = "/qr_preview";                     // QrPreviewScreen
inline constexpr char kInvitations[] = "/invitations";                  // InvitationsScreen
inline constexpr char kInvitationCondition[] = "/invitation_condition"; // InvitationConditionScreen
inline constexpr char kMonthFilter[] = "/month_filter";                 // MonthFilterScreen
inline constexpr char kEditReferralCide[] = "/edit_referral_cide";      // UpdateReferralCodeScreen
inline constexpr char kPromotion[] = "/promotion";                      // PromotionScreen
inline constexpr char kAward[] = "/award";                              // AwardScreen
inline constexpr char kDetailCampaign[] = "/detail_campaign";           // DetailCampaignScreen
inline constexpr char kOnboarding[] = "/onboarding";                    // OnboardingScreen
// The order of the "/ekyc" constants sets no order of steps; nothing here links one of these pages
// to the next, so the pushing code decides what follows.
inline constexpr char kEkycTakeDocument[] = "/ekyc/take_document";      // TakeDocumentScreen
inline constexpr char kEkycDocumentInformation[] =
    "/ekyc/document_information";                                      // DocumentInformationScreen
inline constexpr char kEkycDetectFace[] = "/ekyc/detect_face";         // DetectFaceScreen
inline constexpr char kEkycAnswerQuestion[] = "/ekyc/answer_question"; // AnswerQuestionScreen
inline constexpr char kEkycUsageAgreement[] = "/ekyc/usage_agreement"; // UsageAgreementScreen
inline constexpr char kEkycCongratulationFinish[] =
    "/ekyc/congratulation_finish"; // CongratulationFinishEkycScreen
inline constexpr char kEkycChooseCardStock[] = "/ekyc/choose_card_stock"; // ChooseCardStockScreen
inline constexpr char kEkycVerifyPhone[] = "/ekyc/verify_phone";          // VerifyPhoneScreen
inline constexpr char kDwDividendDetail[] = "/dw/dividend_detail";        // DividendDetailScreen
// Not a child of "/register" by its text: an underscore follows where "/register/verify_email" has
// a slash.
inline constexpr char kRegisterReferral[] = "/register_referral";         // RegisterReferralScreen
// Letter case counts in a byte for byte match, so "/portfolioSector" and "/portfoliosector" would
// be two names. The same holds for the other texts with capitals, such as "/feedbackCenter".
inline constexpr char kPortfolioSector[] = "/portfolioSector"; // PortfolioSectorDetailScreen
// One name for either of two screens: a pop to "/stockScreenV2" goes by the name alone and cannot
// choose between them.
inline constexpr char kStockScreenV2[] =
    "/stockScreenV2"; // CoveredWarrantScreen` or `StockScreenV2
inline constexpr char kPremiumCurrentPlan[] = "/premium/current-plan";   // CurrentPlanScreen
inline constexpr char kMarketIndustry[] = "/market_industry";            // MarketIndustryScreen
inline constexpr char kMarketCompanySector[] = "/market_company_sector"; // MarketGroupScreen
inline constexpr char kWatchList[] = "/watch_list";                      // WatchListDetailScreen
inline constexpr char kWatchListEdit[] = "/watch_list/edit";             // WatchListEditScreen
inline constexpr char kWatchListAdd[] = "/watch_list/add";               // WatchListAddStocksScreen
inline constexpr char kVipDashboard[] = "/vip_dashboard";                // VipDashboardScreen
inline constexpr char kUserInformationScreen[] = "/user_information_screen"; // UserInformationView
inline constexpr char kUpdateAccountScreen[] = "/update_account_screen";     // UpdateAccountScreen
inline constexpr char kQuiz[] = "/quiz";                                     // QuizScreen
inline constexpr char kPdfViewer[] = "/pdf_viewer";                          // PDFViewer
inline constexpr char kNewsfeedCommunity[] = "/newsfeed_community";          // CmGlobalFeedScreen
// A name may also reach pushLink as text at run time, so a literal is a contract with whoever
// sends it. If this one changed, a link still carrying "/newsfeed_community/post_detail" would
// have no page and show the missing-route page.
inline constexpr char kNewsfeedCommunityPostDetail[] =
    "/newsfeed_community/post_detail"; // CmPostDetailScreen
inline constexpr char kNewsfeedCommunityPostReport[] =
    "/newsfeed_community/post_report";                               // the argument
inline constexpr char kMarketIndex[] = "/market_index";              // MarketIndexDetailScreen
inline constexpr char kBenefitInvestment[] = "/benefit_investment";  // BenefitInvestmentScreen
inline constexpr char kTradingDetail[] = "/trading_detail";          // TradingScreen
inline constexpr char kOrderUnitScreen[] = "/order_unit_screen";     // BuySellOrderUnit
// Good for pushing only: the page then carries kBuySellConfirmPageName, so a later popToPath has
// to ask for "buy_sell_confirm"; asking for "/trading_confirm" would not match it.
inline constexpr char kTradingConfirm[] = "/trading_confirm";        // BuySellConfirm
// Differs from kBuySellConfirmPageName by the leading slash alone, yet it belongs to another
// screen. Swapping the two constants compiles, since both are char arrays, and shows up only when
// the program runs.
inline constexpr char kBuySellConfirm[] = "/buy_sell_confirm";       // BuySellProcess
inline constexpr char kTotp[] = "/totp";                             // TotpScreen
inline constexpr char kTotpRules[] = "/totp/rules";                  // TotpRules
inline constexpr char kTotpSetting[] = "/totp/setting";              // TotpSetting
inline constexpr char kTotpVerify[] = "/totp/verify";                // EmailConfirmTotp
inline constexpr char kTotpManage[] = "/totp/manage";                // TotpManageScreen
inline constexpr char kTotpConfirm[] = "/totp/confirm";              // TotpConfirm
inline constexpr char kTotpCodeDetail[] = "/totp/code_detail";       // TotpCodeView
inline constexpr char kSvProduct[] = "/sv_product";                  // SvProductScreen
inline constexpr char kSavingMain[] = "/saving_main";                // SavingMainScreen
inline constexpr char kSavingFixedList[] = "/saving_fixed_list";     // SavingFixedListScreen
inline constexpr char kSavingFixedDetail[] = "/saving_fixed_detail"; // SavingFixedDetailScreen
inline constexpr char kSavingWithdralConfirm[] =
    "/saving_withdral_confirm";                     // SavingFixedWithdrawConfirmScreen
inline constexpr char kSavingEst[] = "/saving_est"; // SavingFixedEstScreen
// Extends the text of kSavingFixedDetail without a slash and names a separate screen; popping to
// one does not find the other.
inline constexpr char kSavingFixedDetailFcm[] = "/saving_fixed_detail_fcm"; // FixedDetailFcmScreen
inline constexpr char kSavingFixedRegister[] =
    "/saving_fixed_register";                                          // SavingFixedRegisterScreen
inline constexpr char kSvProductHistory[] = "/sv_product/history";     // SvProductHistory
inline constexpr char kNewSvProduct[] = "/new_sv_product";             // NewSvProduct
inline constexpr char kNewSvProductRule[] = "/new_sv_product/rule";    // SvProductRule
// There is no constant for "/watch_list_v2" alone. This is a complete name, unrelated by its text
// to the "/watch_list/" ones.
inline constexpr char kWatchListV2All[] = "/watch_list_v2/all";        // WatchListV2All
inline constexpr char kDailyChallenge[] = "/daily_challenge";          // DailyChallengeScreen
inline constexpr char kFeedbackCenter[] = "/feedbackCenter";           // FeedBackCenterScreen
inline constexpr char kFeedbackHistory[] = "/feedbackHistory";         // FeedbackHistoryScreen
inline constexpr char kSupportChat[] = "/support_chat";                // SupportChatWindow
inline constexpr char kMoxContestant[] = "/mox_contestant";            // MoxContestantScreen
inline constexpr char kMoxOverview[] = "/mox_overview";                // MoxOverviewScreen
inline constexpr char kMoxRegister[] = "/mox_register";                // MoxRegisterScreen
// The name to push, not the one to pop to: the page on the stack is known by
// kStockColorPickerPageName.
inline constexpr char kColorPatternPicker[] = "/color_pattern_picker"; // StockColorPickerScreen
inline constexpr char kBlogsTag[] = "/blogs/tag";                      // BlogsTagScreen
inline constexpr char kBlogsDetail[] = "/blogs/detail";                // BlogDetailScreen

// Names carried by pages instead of their pushed name.
inline constexpr char kBuySellConfirmPageName[] =
    "buy_sell_confirm"; // pushed as "/trading_confirm"
// Shares neither wording nor separators with the pushed name, hyphens here and underscores there,
// so one cannot be worked out from the other; code that looks for this page on the stack needs
// this constant.
inline constexpr char kStockColorPickerPageName[] =
    "stock-color-picker"; // pushed as "/color_pattern_picker"
// Pushed by the link opener; no page answers it, so it shows the missing-route page.
inline constexpr char kWebView[] = "web_view";

} // namespace tovra::routes
