/*
 * Builds a page with two tabs of invitation cards and a remind-all button, and redraws it whenever
 * the model reports a change. Pull gestures reach the model through one refresh controller per
 * tab, and the model's change signal leads back to render(), which rebuilds both tabs. Taps on
 * cards go to the model by friend id. The remind-all lock belongs to this widget, not to the
 * model, and a timer lifts it. Teardown has an order: refreshers first, then the model.
 */
#include "features/ekyc/campaign/ui/invitations_screen.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/domain/referral_tracking.h"
#include "features/ekyc/campaign/ui/invitation_card.h"
#include "features/ekyc/campaign/ui/invitations_change_notifier.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/lists/tovra_tab_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

QWidget *invitationsTitle(const std::function<void()> &toFilter, QWidget *parent)
{
    auto *title = new QWidget(parent);
    auto *column = new QVBoxLayout(title);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    auto *main =
        referralLabel(i18n(QStringLiteral("list_of_referral")), 16, 700, referralText(), title);
    main->setAlignment(Qt::AlignCenter);
    column->addWidget(main);
    auto *filter = new TapArea(toFilter, title);
    filter->setObjectName(QStringLiteral("invitationsFilter"));
    filter->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(filter);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Equal stretches on both sides keep the text and its arrow together in the middle, while the
    // whole row takes the tap.
    row->addStretch(1);
    row->addWidget(
        referralLabel(i18n(QStringLiteral("3_months_closest")), 12, 400, referralMuted(), filter));
    row->addWidget(referralIcon(QStringLiteral("invitation/drop_down_rounded.svg"), 14, filter));
    row->addStretch(1);
    column->addWidget(filter);
    return title;
}

} // namespace

InvitationsScreen::InvitationsScreen(InvitationsChangeNotifier *model,
                                     std::function<void()> openSort, std::function<void()> onBack,
                                     QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("InvitationsScreen"));
    // As a child, the model is deleted after the destructor body has run, so it can still be
    // disposed there.
    m_model->setParent(this);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(0);
    // The title is built before the bar exists and therefore starts without a parent.
    auto *bar =
        new TovraAppBar({.onBack = std::move(onBack),
                         .titleWidget = invitationsTitle([this] { m_model->toFilter(); }, nullptr)},
                        this);
    auto *sort = new TapArea(std::move(openSort), bar);
    sort->setObjectName(QStringLiteral("invitationsSort"));
    auto *sortRow = new QVBoxLayout(sort);
    sortRow->setContentsMargins(8, 0, 16, 0);
    sortRow->addWidget(referralIcon(QStringLiteral("invitation/sort_ascending.svg"), 24, sort));
    bar->addAction(sort);
    column->addWidget(bar);

    m_tabs = new TovraTabBar({i18n(QStringLiteral("referral_tab_in_progress")),
                              i18n(QStringLiteral("referral_tab_done"))},
                             false, this);
    column->addWidget(m_tabs);
    // The tabs switch by the tab bar only.
    m_pages = new QStackedWidget(this);
    // One index ties together tab, list, refresher and model data: 0 is in progress, 1 is done.
    // Changing the order of the tabs means changing every test of tab == 0.
    for (int tab = 0; tab < 2; ++tab) {
        m_lists[tab] =
            new ScrollPage({.margins = QMargins(16, 12, 16, 12), .spacing = 12}, m_pages);
        RefreshController &controller =
            tab == 0 ? m_model->processingRefresh() : m_model->successfulRefresh();
        m_refreshers[tab] = new SmartRefresher(m_lists[tab], controller,
                                               {.enablePullDown = true, .enablePullUp = true});
        // Pulling down reloads from page 1; pulling up, connected next, appends the following
        // page.
        connect(&controller, &RefreshController::refreshRequested, this, [this, tab] {
            tab == 0 ? m_model->loadProcessingInvitations(true)
                     : m_model->loadSuccessInvitations(true);
        });
        connect(&controller, &RefreshController::loadRequested, this, [this, tab] {
            tab == 0 ? m_model->loadProcessingInvitations() : m_model->loadSuccessInvitations();
        });
        m_pages->addWidget(m_lists[tab]);
    }
    connect(m_tabs, &TovraTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_pages, 1);

    m_remindAll = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("remind_all")), .onPressed = [this] { tapRemindAll(); }},
        this);
    m_remindAll->setObjectName(QStringLiteral("invitationsRemindAll"));
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 12, 0, 0);
    // Stretches of 1, 2 and 1 give the button about half the row: some 200 of 400 pixels.
    bottom->addStretch(1);
    bottom->addWidget(m_remindAll, 2);
    bottom->addStretch(1);
    column->addLayout(bottom);

    connect(m_model, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws the starting state, since a change signal may not come until the first load has ended.
    render();
}

InvitationsScreen::~InvitationsScreen()
{
    // The refreshers were built on controllers that the model holds, so they are deleted while the
    // model still exists.
    for (SmartRefresher *refresher : m_refreshers)
        delete refresher;
    m_model->dispose();
}

QList<InvitationCard *> InvitationsScreen::cards(int tab) const
{
    // Cards removed by renderTab() lose their parent at once, so those still waiting for deletion
    // are not found here.
    return m_lists[tab]->content()->findChildren<InvitationCard *>();
}

void InvitationsScreen::tapRemindAll()
{
    // The button still delivers taps while it looks disabled; this test is what stops them.
    if (!m_remindAllEnabled)
        return;
    ReferralTracking::trackRemindAll();
    m_model->remindAll();
    m_remindAllEnabled = false;
    // The lock lasts 60,000 ms, one minute, and is not tied to the outcome of the request. A new
    // screen starts unlocked.
    m_unlock = clock().singleShot(std::chrono::milliseconds(kRemindAllLockMs), [this] {
        m_remindAllEnabled = true;
        render();
    });
    // The flag changed after the call to the model, so another render is needed to show the
    // disabled colour.
    render();
}

void InvitationsScreen::render()
{
    // The present arguments are read, changed and set back, so the title and the tap handler
    // survive the recolouring.
    auto args = m_remindAll->args();
    args.fillColor = m_remindAllEnabled ? ctl::primaryColor() : ctl::disabledColor();
    args.borderColor = args.fillColor;
    m_remindAll->setArgs(args);
    // Once a load has returned an empty page, pulling up is switched off for that tab; a refresh
    // that finds rows turns it on again.
    m_refreshers[0]->setEnablePullUp(m_model->processingHasMore());
    m_refreshers[1]->setEnablePullUp(m_model->successfulHasMore());
    renderTab(0);
    renderTab(1);
}

void InvitationsScreen::renderTab(int tab)
{
    QVBoxLayout *list = m_lists[tab]->column();
    // A card may be in the middle of its own tap: it leaves the list now and dies later.
    while (QLayoutItem *item = list->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        // takeAt() hands over the layout item, which must be deleted separately from its widget;
        // stretches have no widget at all.
        delete item;
    }
    const QList<Invitation> &invitations = tab == 0 ? m_model->processing() : m_model->successful();
    QWidget *content = m_lists[tab]->content();
    // Also the state before the first page arrives. The stretches above and below centre the text
    // vertically.
    if (invitations.isEmpty()) {
        auto *empty = referralLabel(tab == 0 ? i18n(QStringLiteral("referral_no_invitations"))
                                             : i18n(QStringLiteral("referral_no_done_invitations")),
                                    14, 400, referralMuted(), content);
        empty->setObjectName(QStringLiteral("invitationsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        list->addStretch(1);
        list->addWidget(empty);
        list->addStretch(1);
        return;
    }
    // Read once, so all cards of this pass are measured against the same moment.
    const QDateTime now = m_model->now();
    for (const Invitation &invitation : invitations) {
        // The callbacks capture a copy of the id, because a reload clears the list that the
        // reference points into.
        const QString id = invitation.userId;
        InvitationCard::Callbacks callbacks{.onInfo = [this] { m_model->showRemainDateDef(); }};
        // Only cards on the done tab get a reward action; both kinds can remind and show the date
        // explanation.
        if (tab == 0) {
            callbacks.onRemind = [this, id] {
                ReferralTracking::trackRemind();
                m_model->remind(id);
            };
        } else {
            callbacks.onRemind = [this, id] { m_model->remind(id); };
            callbacks.onReward = [this] {
                ReferralTracking::trackGetReward();
                m_model->toReward();
            };
        }
        list->addWidget(new InvitationCard(invitation, now, std::move(callbacks), content));
    }
    // Takes up the spare height, so a short list stays at the top.
    list->addStretch(1);
}

} // namespace tovra::ekyc
