#include "features/ekyc/campaign/ui/invite_me_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/campaign/navigation/invite_me_navigator.h"
#include "features/ekyc/campaign/navigation/referral_route_args.h"
#include "features/ekyc/campaign/ui/invite_me_change_notifier.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/controls/copy_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace tovra::ekyc {

namespace {

constexpr int kStepExpandMs = 350;
constexpr int kScrollDelayMs = 300;

QWidget *inviteMeBox(QWidget *left, QWidget *right, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("inviteMeBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#inviteMeBox{background:%1;border-radius:6px;}")
                           .arg(referralBoxFill().name()));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->addWidget(left, 1);
    if (right)
        row->addWidget(right);
    return box;
}

} // namespace

std::array<bool, 3> toggledStepGroups(std::array<bool, 3> flags, int index)
{
    if (index < 0 || index >= 3)
        return flags;
    for (int j = 0; j < 3; ++j)
        flags[j] = j == index ? !flags[j] : false;
    return flags;
}

InviteMeScreen::InviteMeScreen(InviteMeChangeNotifier *model, std::function<void()> onBack,
                               QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("InviteMeScreen"));
    m_model->setParent(this);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TovraAppBar(
        {.title = i18n(QStringLiteral("refer_friends")), .onBack = std::move(onBack)}, this));
    m_scroll = new ScrollPage({.margins = QMargins(0, 0, 0, 24), .spacing = 16}, this);
    column->addWidget(m_scroll, 1);
    auto *slot = new QWidget(m_scroll->content());
    m_cards = new QVBoxLayout(slot);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(16);
    m_scroll->column()->addWidget(slot);
    m_scroll->column()->addStretch(1);
    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    EkycTracking::trackInviteFriendView();
    render();
}

InviteMeScreen::~InviteMeScreen()
{
    m_model->dispose();
}

void InviteMeScreen::tapStepGroup(int index)
{
    if (index < 0 || index >= 3)
        return;
    m_open = toggledStepGroups(m_open, index);
    render();
    QTimer::singleShot(kScrollDelayMs, m_scroll, [scroll = m_scroll] {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void InviteMeScreen::render()
{
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    QWidget *parent = m_cards->parentWidget();
    auto *background = new NetworkImageWithTovraHolder(m_model->backgroundImage(), ImageFit::cover,
                                                       std::nullopt, parent);
    background->setFixedHeight(kHeaderImageHeight / 2);
    m_cards->addWidget(background);

    auto *invite = new QWidget;
    auto *inviteColumn = new QVBoxLayout(invite);
    inviteColumn->setContentsMargins(0, 0, 0, 0);
    inviteColumn->setSpacing(10);
    auto *title =
        referralLabel(i18n(QStringLiteral("invite_friends")), 18, 700, referralText(), invite);
    title->setAlignment(Qt::AlignCenter);
    inviteColumn->addWidget(title);
    auto *hint = referralLabel(i18n(QStringLiteral("send_the_referral_code_below_to_your_friends")),
                               13, 400, referralMuted(), invite);
    hint->setAlignment(Qt::AlignCenter);
    inviteColumn->addWidget(hint);
    auto *codeRow = new QWidget;
    auto *codeLine = new QHBoxLayout(codeRow);
    codeLine->setContentsMargins(0, 0, 0, 0);
    codeLine->addWidget(
        referralLabel(i18n(QStringLiteral("referral_id")), 13, 400, referralMuted(), codeRow), 1);
    codeLine->addWidget(referralLabel(m_model->referralCode(), 14, 700, referralText(), codeRow));
    const QPointer<InviteMeChangeNotifier> model(m_model);
    inviteColumn->addWidget(
        inviteMeBox(codeRow,
                    new CopyButton(
                        [model] {
                            if (model)
                                launch(model, model->copy(i18n(QStringLiteral("referral_id")),
                                                          model->referralCode()));
                        },
                        1.0, 16),
                    invite));
    // No referral link exists: the indicator keeps turning.
    inviteColumn->addWidget(inviteMeBox(
        referralLabel(i18n(QStringLiteral("referral_link")), 13, 400, referralMuted(), invite),
        new PlatformLoadingIndicator(16), invite));
    inviteColumn->addWidget(
        new RoundedTovraButton({.title = i18n(QStringLiteral("invite_friends"))}, invite));
    m_cards->addWidget(
        new ShadowDefaultCard({.child = invite, .margin = QMargins(16, 0, 16, 0)}, parent));

    const auto &campaign = m_model->campaign();
    if (campaign && campaign->isActive()) {
        auto *card = new QWidget;
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->addWidget(referralLabel(campaign->shortTitle, 16, 700, referralText(), card));
        cardColumn->addWidget(
            referralLabel(campaign->shortDescription, 14, 400, referralMuted(), card));
        const QString id = campaign->id;
        auto *details = new TapArea(
            [model, id] {
                if (model)
                    model->navigator().toDetailCampaign(DetailCampaignArgs{id, true});
            },
            card);
        details->setObjectName(QStringLiteral("inviteMeSeeDetails"));
        auto *detailsRow = new QHBoxLayout(details);
        detailsRow->setContentsMargins(0, 0, 0, 0);
        detailsRow->addWidget(referralLabel(i18n(QStringLiteral("see_details")), 14, 500,
                                            referralPrimary(), details));
        cardColumn->addWidget(details, 0, Qt::AlignLeft);
        auto *image =
            new NetworkImageWithTovraHolder(campaign->smallImage, ImageFit::cover, 8.0, card);
        image->setFixedHeight(140);
        cardColumn->addWidget(image);
        m_cards->addWidget(
            new ShadowDefaultCard({.child = card, .margin = QMargins(16, 0, 16, 0)}, parent));
    }
    const QList<nlohmann::ordered_json> steps =
        campaign ? campaign->steps() : QList<nlohmann::ordered_json>{};
    if (steps.isEmpty())
        return;
    auto *guide = new QWidget;
    auto *guideColumn = new QVBoxLayout(guide);
    guideColumn->setContentsMargins(0, 0, 0, 0);
    guideColumn->setSpacing(8);
    guideColumn->addWidget(
        referralLabel(i18n(QStringLiteral("instruct_your_friends_to_perform_the_following_steps")),
                      15, 700, referralText(), guide));
    for (int i = 0; i < steps.size(); ++i) {
        const bool open = i < 3 && m_open[std::size_t(i)];
        auto *group = new TapArea([this, i] { tapStepGroup(i); }, guide);
        group->setObjectName(QStringLiteral("inviteMeStepGroup%1").arg(i));
        auto *groupRow = new QHBoxLayout(group);
        groupRow->setContentsMargins(10, 8, 10, 8);
        groupRow->addWidget(referralLabel(QString::fromStdString(steps[i].value("title", "")), 14,
                                          600, referralText(), group),
                            1);
        groupRow->addWidget(referralLabel(open ? QStringLiteral("▴") : QStringLiteral("▾"), 16, 700,
                                          referralPrimary(), group));
        guideColumn->addWidget(inviteMeBox(group, nullptr, guide));
        auto *subSteps = new QWidget;
        auto *subColumn = new QVBoxLayout(subSteps);
        subColumn->setContentsMargins(8, 0, 8, 0);
        int number = 1;
        for (const auto &sub : steps[i].value("sub_title", nlohmann::ordered_json::array())) {
            if (!sub.is_string())
                continue;
            subColumn->addWidget(referralLabel(QString::number(number++) + QStringLiteral(". ") +
                                                   QString::fromStdString(sub.get<std::string>()),
                                               13, 400, referralText(), subSteps, true));
        }
        guideColumn->addWidget(new ExpandedSection(subSteps, open, kStepExpandMs, guide));
    }
    m_cards->addWidget(
        new ShadowDefaultCard({.child = guide, .margin = QMargins(16, 0, 16, 0)}, parent));
}

} // namespace tovra::ekyc
