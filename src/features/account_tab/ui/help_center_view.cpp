/*
 * Lays out a help page in two groups: the legal documents first, then the ways to reach support.
 * Each row passes through the local row lambda, which wraps its action in click tracking before
 * makeAccountRow() builds it. The user is read once, during construction, so a later change of
 * verification does not alter a page already built.
 */
#include "features/account_tab/ui/help_center_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_page.h"
#include "features/account_tab/ui/account_rows.h"
#include "platform/device/url_app_helper.h"
#include "shared/config/config.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace tovra::account_tab {

namespace {

QString withoutScheme(const QString &address)
{
    QString text = address;
    text.remove(QStringLiteral("https://")).remove(QStringLiteral("http://"));
    if (text.startsWith(QLatin1String("www.")))
        text.remove(0, 4);
    return text;
}

QWidget *groupHeading(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *line = new QVBoxLayout(box);
    line->setContentsMargins(16, 24, 16, 8);
    auto *label = new QLabel(text, box);
    label->setFont(ThemeModel::current().titleMedium.withWeight(700).font());
    line->addWidget(label);
    return box;
}

} // namespace

HelpCenterView::HelpCenterView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("helpCenterView"));
    QVBoxLayout *column =
        accountPage(*this, i18n(QStringLiteral("account.help_center")), navigation);
    // Both an unset hook and a null user leave verified false, which hides the contract row.
    const account::UserInfoV2 *user = hooks.user.userInfo ? hooks.user.userInfo() : nullptr;
    const bool verified = user && user->ekycStatus == account::EkycStatus::complete;
    const QString website = Config::websiteUrl();
    const UrlAppSettings &links = UrlAppHelper::settings();
    const auto row = [this](AccountRowArgs args) {
        // The original action is moved out before args.onTap is replaced, so that the wrapper can
        // call it. The title is copied for the same reason: args itself is moved away at the end.
        auto action = std::move(args.onTap);
        const QString title = args.title;
        args.onTap = [title, action] {
            AccountTracking::trackAccSupportCardClick(title);
            // A row may come without an action, for example when the openContract hook is unset;
            // its tap is then tracked and nothing more.
            if (action)
                action();
        };
        args.chevron = false;
        return makeAccountRow(std::move(args), this);
    };

    column->addWidget(makeAccountBand(8, this));
    column->addWidget(groupHeading(i18n(QStringLiteral("account_terms_and_policies")), this));
    const QString terms = i18n(QStringLiteral("account_terms_and_conditions"));
    column->addWidget(
        row({.title = terms,
             .icon = QStringLiteral("icons/help_center/term_of_use.svg"),
             .onTap = [website, terms] {
                 // The address and the title are captured by value, since the constructor's locals
                 // are gone by the time of a tap.
                 launch(nullptr,
                        UrlAppHelper::open(website + QStringLiteral("/dieu-khoan-su-dung"), terms));
             }}));
    const QString privacy = i18n(QStringLiteral("account_privacy_policy"));
    // The divider depends on what follows: verified users get the contract row below, so a line
    // separates them; for others this row ends the group and has none.
    column->addWidget(
        row({.title = privacy,
             .icon = QStringLiteral("icons/help_center/privacy_policy.svg"),
             .divider = verified,
             .onTap = [website, privacy] {
                 launch(nullptr, UrlAppHelper::open(website + QStringLiteral("/chinh-sach-bao-mat"),
                                                    privacy));
             }}));
    if (verified)
        column->addWidget(row({.title = i18n(QStringLiteral("contract_with_tovra")),
                               .icon = QStringLiteral("icons/help_center/contract_with_tovra.svg"),
                               .divider = false,
                               .onTap = hooks.routes.openContract}));

    column->addWidget(makeAccountBand(8, this));
    column->addWidget(groupHeading(i18n(QStringLiteral("account_need_help")), this));
    column->addWidget(row({.title = QStringLiteral("Email"),
                           .icon = QStringLiteral("icons/help_center/email.svg"),
                           .trailingText = links.supportEmail,
                           .onTap = [] { UrlAppHelper::sendEmail(); }}));
    // The text shown comes from facebookPageNameUrl, but the tap opens facebookPageIdUrl, read
    // from the settings at that moment, so a change to one must be matched in the other.
    column->addWidget(row({.title = QStringLiteral("Facebook"),
                           .icon = QStringLiteral("icons/help_center/facebook.svg"),
                           .trailingText = withoutScheme(links.facebookPageNameUrl),
                           .onTap = [] {
                               launch(nullptr, UrlAppHelper::openFacebook(
                                                   UrlAppHelper::settings().facebookPageIdUrl));
                           }}));
    // The row shows the bare site address, while the tap opens its contact page.
    column->addWidget(row({.title = QStringLiteral("Website"),
                           .icon = QStringLiteral("icons/help_center/website.svg"),
                           .trailingText = withoutScheme(website),
                           .divider = false,
                           .onTap = [website] {
                               launch(nullptr,
                                      UrlAppHelper::open(website + QStringLiteral("/lien-he")));
                           }}));
    column->addStretch(1);
}

} // namespace tovra::account_tab
