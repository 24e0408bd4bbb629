/*
 * Builds the card of one invitation and decides what its pill says and does. A completed
 * invitation gets the finished wording, the success colour and a reward pill; an open one gets its
 * current and next step, the days left, an info button and a remind pill. invitationPill makes the
 * pill's text and look from the invitation alone, and the constructor turns the look into colours
 * and an action. That action is kept in the card, so a tap on the pill and a direct call of
 * tapPill run the same code. The card is filled once, in the constructor.
 */
#include "features/ekyc/campaign/ui/invitation_card.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/domain/invitation_rules.h"
#include "features/ekyc/campaign/ui/invitation_step.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/shadow_default_card.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

// Completion is tested first, so a completed invitation gets the reward pill whatever its remind
// count. For the others the text uses the count as shownRemindCount returns it, while the look
// compares the raw count with kMaxReminders: one below the maximum still gives remind, the maximum
// itself gives spent.
InvitationPill invitationPill(const Invitation &invitation)
{
    if (invitation.isCompleted())
        return {i18n(QStringLiteral("referral_get_gift")), InvitationPill::Look::reward};
    const qint64 shown = shownRemindCount(invitation.remindCount);
    const QString text = i18n(QStringLiteral("referral_remind"),
                              {{QStringLiteral("count"), QString::number(shown)}});
    return {text, invitation.remindCount < kMaxReminders ? InvitationPill::Look::remind
                                                         : InvitationPill::Look::spent};
}

InvitationCard::InvitationCard(const Invitation &invitation, const QDateTime &now,
                               Callbacks callbacks, QWidget *parent)
    : QWidget(parent), m_userId(invitation.userId)
{
    setObjectName(QStringLiteral("InvitationCard"));
    const bool completed = invitation.isCompleted();
    // Created without a parent and handed to the shadow card at the end; the widgets below take it
    // as their parent, so they travel with it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The name and the step texts are data placed into a line with markup, so they are escaped: a
    // "<" in a name shows as that character instead of starting a tag.
    const QString name = invitation.name.toHtmlEscaped();
    const QString colour = (completed ? referralSuccess() : referralPrimary()).name();
    const QString line =
        completed ? i18n(QStringLiteral("referral_invitation_done"),
                         {{QStringLiteral("colour"), colour}, {QStringLiteral("name"), name}})
                  : i18n(QStringLiteral("referral_invitation_step"),
                         {{QStringLiteral("colour"), colour},
                          {QStringLiteral("name"), name},
                          {QStringLiteral("step"), invitation.getCurrentStep().toHtmlEscaped()},
                          {QStringLiteral("next"), invitation.getNextStep().toHtmlEscaped()}});
    auto *headline = referralLabel(line, 14, 400, referralText(), content, true);
    headline->setObjectName(QStringLiteral("invitationHeadline"));
    column->addWidget(headline);
    auto *stepRow = new QHBoxLayout;
    stepRow->setSpacing(8);
    stepRow->addWidget(new InvitationStep(invitation, content), 1);
    stepRow->addWidget(referralIcon(completed
                                        ? QStringLiteral("invitation/invite_gift_success.svg")
                                        : QStringLiteral("invitation/invite_gift_pending.svg"),
                                    24, content));
    column->addLayout(stepRow);

    auto *facts = new QHBoxLayout;
    facts->setSpacing(16);
    auto *registered = new QVBoxLayout;
    registered->addWidget(
        referralLabel(i18n(QStringLiteral("register_date")), 12, 400, referralMuted(), content));
    registered->addWidget(referralLabel(invitation.createdAt.toString(QStringLiteral("dd/MM/yyyy")),
                                        13, 600, referralText(), content));
    facts->addLayout(registered);
    auto *expiry = new QVBoxLayout;
    auto *expiryTitle = new QHBoxLayout;
    expiryTitle->setSpacing(2);
    expiryTitle->addWidget(
        referralLabel(i18n(completed ? QStringLiteral("Status") : QStringLiteral("expiration")), 12,
                      400, referralMuted(), content));
    // With 7 days left the info button is orange, with 8 it gets no colour of its own. The colour
    // of the days text is decided separately, by isExpirationSoon.
    const qint64 remain = invitation.remainDate(now);
    if (!completed) {
        auto *info = new InfoButton(
            callbacks.onInfo, remain <= 7 ? std::optional<QColor>(referralOrange()) : std::nullopt,
            14, QMargins(2, 0, 2, 0), content);
        info->setObjectName(QStringLiteral("invitationInfo"));
        expiryTitle->addWidget(info);
    }
    expiryTitle->addStretch(1);
    expiry->addLayout(expiryTitle);
    const QColor remainColour =
        invitation.isExpirationSoon(now) ? referralOrange() : referralText();
    auto *remainText =
        // Not the orders' "Succeed": that one reads "order placed".
        referralLabel(completed ? i18n(QStringLiteral("referral_invitation_succeeded"))
                                : i18n(QStringLiteral("referral_days_left"),
                                       {{QStringLiteral("days"), QString::number(remain)}}),
                      13, 600, completed ? referralSuccess() : remainColour, content);
    remainText->setObjectName(QStringLiteral("invitationRemain"));
    expiry->addWidget(remainText);
    // The stretch gives this column the spare width, which pushes the pill to the right edge.
    facts->addLayout(expiry, 1);

    const InvitationPill pill = invitationPill(invitation);
    auto *pillArea = new TapArea({}, content);
    pillArea->setObjectName(QStringLiteral("invitationPill"));
    auto *pillRow = new QHBoxLayout(pillArea);
    pillRow->setContentsMargins(0, 0, 0, 0);
    m_pill = new QLabel(pill.text, pillArea);
    m_pill->setAlignment(Qt::AlignCenter);
    // The return type is spelled out so that the braced pairs convert to it. The spent look leaves
    // the switch and takes the grey pair after it, which also gives the lambda a value on every
    // path.
    const auto [fill, ink] = [&]() -> std::pair<QString, QString> {
        switch (pill.look) {
        case InvitationPill::Look::reward:
            return {referralSuccess().name(), palette::css(palette::kWhite)};
        case InvitationPill::Look::remind:
            return {referralPaleBlue().name(), referralPrimary().name()};
        case InvitationPill::Look::spent:
            break;
        }
        return {palette::css(palette::kBand), palette::css(palette::kTextGrey)};
    }();
    m_pill->setStyleSheet(QStringLiteral("background:%1;color:%2;border-radius:14px;padding:6px "
                                         "12px;font-size:13px;font-weight:600;")
                              .arg(fill, ink));
    pillRow->addWidget(m_pill);
    // The chosen callback is copied because the parameter ends with the constructor. A spent pill
    // gets no action, and neither does a reward pill whose onReward is empty; both then keep the
    // normal cursor.
    if (pill.look == InvitationPill::Look::reward)
        m_pillAction = callbacks.onReward;
    else if (pill.look == InvitationPill::Look::remind)
        m_pillAction = callbacks.onRemind;
    pillArea->setOnTap([this] { tapPill(); });
    if (m_pillAction)
        pillArea->setCursor(Qt::PointingHandCursor);
    facts->addWidget(pillArea, 0, Qt::AlignBottom);
    column->addLayout(facts);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ShadowDefaultCard({.child = content}, this));
}

QString InvitationCard::pillText() const
{
    return m_pill->text();
}

void InvitationCard::tapPill()
{
    // Calling an empty std::function throws, so a pill without an action ignores the tap.
    if (m_pillAction)
        m_pillAction();
}

} // namespace tovra::ekyc
