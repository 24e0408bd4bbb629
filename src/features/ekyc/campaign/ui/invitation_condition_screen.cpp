/*
 * Builds the page with the programme's conditions: a bar with a back action above a scrolling
 * column. The same HTML list appears twice, under a heading for the referrer and under one for the
 * friend, and a click on its link goes to openCampaignLink.
 */
#include "features/ekyc/campaign/ui/invitation_condition_screen.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/detail_campaign_screen.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

QString invitationConditionsHtml(const QString &termsUrl)
{
    // The address is escaped because it becomes part of HTML, where a quote or an ampersand of a
    // query string could be misread.
    return i18n(QStringLiteral("referral_conditions_html"),
                {{QStringLiteral("url"), termsUrl.toHtmlEscaped()},
                 {QStringLiteral("colour"), palette::css(palette::kAzure)}});
}

InvitationConditionScreen::InvitationConditionScreen(QString termsUrl, std::function<void()> onBack,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("InvitationConditionScreen"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new TovraAppBar({.title = i18n(QStringLiteral("referral_conditions_screen_title")),
                         .onBack = std::move(onBack)},
                        this));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 8, 16, 24), .spacing = 8}, this);
    // Made once before the loop, as the text does not depend on the side it is shown for.
    const QString html = invitationConditionsHtml(termsUrl);
    // Both lists open their link the same way.
    for (const QString &heading : {i18n(QStringLiteral("referral_for_referrer")),
                                   i18n(QStringLiteral("referral_for_referee"))}) {
        auto *title = referralLabel(heading.toUpper(), 15, 700, referralText(), scroll->content());
        title->setObjectName(QStringLiteral("conditionHeading"));
        scroll->column()->addWidget(title);
        auto *list = referralLabel(html, 14, 400, referralText(), scroll->content(), true);
        list->setObjectName(QStringLiteral("conditionList"));
        // QLabel passes the link's target as the signal's argument, which is the address
        // openCampaignLink takes.
        connect(list, &QLabel::linkActivated, this, &openCampaignLink);
        scroll->column()->addWidget(list);
    }
    // Takes up the spare height, so short content stays at the top.
    scroll->column()->addStretch(1);
    column->addWidget(scroll, 1);
}

} // namespace tovra::ekyc
