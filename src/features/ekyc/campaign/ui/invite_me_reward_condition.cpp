/*
 * Builds a section whose header opens and closes a body with the numbered steps and a note. A tap
 * on the header runs toggle(), which flips one flag and brings the body and the arrow into line
 * with it.
 */
#include "features/ekyc/campaign/ui/invite_me_reward_condition.h"

#include "core/i18n.h"
#include "features/ekyc/campaign/ui/referral_style.h"
#include "features/ekyc/campaign/ui/simple_number_step.h"
#include "shared/config/config.h"
#include "widgets/animation/expanded_section.h"
#include "widgets/controls/tap_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

constexpr int kExpandMs = 250;
// The arrow shows the present state: down while the body is open, up while it is closed.
const QString kArrowDown = QStringLiteral("▾");
const QString kArrowUp = QStringLiteral("▴");

} // namespace

InviteMeRewardCondition::InviteMeRewardCondition(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The title and the arrow both sit inside this tap area, so the whole row reacts, not the
    // arrow alone.
    m_header = new TapArea([this] { toggle(); }, this);
    m_header->setObjectName(QStringLiteral("rewardConditionHeader"));
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(referralLabel(i18n(QStringLiteral("referral_get_reward_condition_title")),
                                       16, 700, referralText(), m_header),
                         1);
    m_arrow = referralLabel(kArrowDown, 20, 700, referralPrimary(), m_header);
    m_arrow->setObjectName(QStringLiteral("rewardConditionArrow"));
    headerRow->addWidget(m_arrow);
    column->addWidget(m_header);

    auto *body = new QWidget(this);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(12);
    bodyColumn->addWidget(new SimpleNumberStep(Config::invitationSteps(), false, body));
    bodyColumn->addWidget(referralLabel(i18n(QStringLiteral("invitation_get_reward_note")), 12, 400,
                                        referralMuted(), body));
    // The section starts open, matching the down arrow set above. m_expanded must start true as
    // well, or the first tap would change nothing.
    m_body = new ExpandedSection(body, true, kExpandMs, this);
    column->addWidget(m_body);
}

void InviteMeRewardCondition::toggle()
{
    // Flipped first, because both lines below read the new value: from open, a tap gives false, a
    // closing body and the up arrow.
    m_expanded = !m_expanded;
    m_body->setExpand(m_expanded);
    m_arrow->setText(m_expanded ? kArrowDown : kArrowUp);
}

} // namespace tovra::ekyc
