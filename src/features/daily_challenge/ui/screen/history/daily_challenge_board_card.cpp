/*
 * Shows one reward of the history, daily or weekly, as a card whose daily form opens to list the
 * winners. A tap on the header toggles the card and asks the detail holder for that entry; the
 * holder's state changes then redraw the body. Cards given the same holder all hear each change
 * and compare history ids, so opening one closes another that was open. The body is rebuilt from
 * the current state each time.
 */
#include "features/daily_challenge/ui/screen/history/daily_challenge_board_card.h"

#include "core/launch.h"
#include "features/daily_challenge/ui/bloc/challenge_history_detail_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/challenge_texts.h"
#include "shared/text/text_helper.h"
#include "widgets/controls/tap_area.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

QString amountHtml(qint64 amount)
{
    return coloredHtml(text_helper::formatBalance(amount) + QStringLiteral("Đ"),
                       ThemeModel::current().primaryColor, true);
}

} // namespace

// An empty id never matches: without that check, a winner with no id would count as the user when
// identityUid() is empty too.
bool ChallengeViewer::isMe(const QString &userId) const
{
    return identityUid && !userId.isEmpty() && userId == identityUid();
}

// The user's own entry takes the name from the fullName callback if one is set; otherwise the
// winner's stored name is used.
QString ChallengeViewer::convertName(const DailyChallengeAuthor &winner) const
{
    return isMe(winner.userId) && fullName ? fullName() : winner.name;
}

// The detail holder is kept by reference and must outlive the card.
DailyChallengeBoardCard::DailyChallengeBoardCard(std::optional<DailyHistory> daily,
                                                 std::optional<WeekHistory> weekly,
                                                 ChallengeHistoryDetailCubit &detail,
                                                 ChallengeViewer viewer, QWidget *parent)
    : QWidget(parent)
    , m_daily(std::move(daily))
    , m_weekly(std::move(weekly))
    , m_detail(detail)
    , m_viewer(std::move(viewer))
{
    setObjectName(QStringLiteral("DailyChallengeBoardCard"));
    // A plain QWidget subclass needs this attribute to paint a style sheet background. The
    // selector names the card, so its child widgets do not get the border as well.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#DailyChallengeBoardCard { background: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(palette::css(palette::kWhite),
                 palette::css(isWeekly() ? palette::kChallengeWeekly : palette::kChallengeDaily)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto *header = new TapArea([this] { tapHeader(); }, this);
    header->setObjectName(QStringLiteral("challengeBoardHeader"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(challengePicture(QStringLiteral("money.png"), QSize(40, 40), header));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const qint64 amount = m_daily ? m_daily->amount : m_weekly ? m_weekly->amount : 0;
    for (QLabel *label :
         {challengeLabel(amountHtml(amount), kChallengeHeading, Qt::AlignLeft, true, header),
          challengeLabel(date(), kChallengeBody.withWeight(700), Qt::AlignLeft, false, header),
          challengeLabel(name(), kChallengeCaption.withColor(QColor(palette::kTextMuted)),
                         Qt::AlignLeft, false, header)}) {
        // Lets taps on the texts reach the header's TapArea.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    row->addLayout(texts, 1);
    m_arrow = challengeLabel(QStringLiteral("⌄"), kChallengeValue, Qt::AlignCenter, false, header);
    m_arrow->setObjectName(QStringLiteral("challengeBoardArrow"));
    // Weekly cards do not open, so their arrow is hidden and takes up no size.
    m_arrow->setFixedSize(isWeekly() ? QSize(0, 0) : QSize(30, 30));
    m_arrow->setVisible(!isWeekly());
    row->addWidget(m_arrow);
    column->addWidget(header);
    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 8, 0, 8);
    body->setSpacing(12);
    m_body->hide();
    column->addWidget(m_body);
    connect(&m_detail, &CoreBlocBase::stateChanged, this, [this] { onDetailState(); });
}

QString DailyChallengeBoardCard::name() const
{
    return m_daily ? m_daily->winner.name : m_weekly ? m_weekly->winner.name : QString();
}

QString DailyChallengeBoardCard::date() const
{
    if (m_weekly)
        return weeklyDateText(m_weekly->from, m_weekly->to);
    return m_daily ? dailyDateText(m_daily->date) : QString();
}

// Gives the tier's amount and then one numbered line per winner, counted from 1, as in
// "amount<br>1. A<br>2. B". The user's own line is bold orange, the others grey.
QString DailyChallengeBoardCard::itemDetail(const DailyHistoryDetail &tier) const
{
    QString html = amountHtml(tier.amount);
    for (int i = 0; i < tier.winners.size(); ++i) {
        const DailyChallengeAuthor &winner = tier.winners[i];
        const QString line =
            QString::number(i + 1) + QStringLiteral(". ") + m_viewer.convertName(winner);
        html += QStringLiteral("<br>") + (m_viewer.isMe(winner.userId)
                                              ? coloredHtml(line, QColor(palette::kOrange), true)
                                              : coloredHtml(line, QColor(palette::kTextGrey)));
    }
    return html;
}

// Replaces only the stored entry. The header labels keep the text they were built with; the body
// uses the new entry at its next redraw.
void DailyChallengeBoardCard::setDaily(const DailyHistory &entry)
{
    m_daily = entry;
}

void DailyChallengeBoardCard::tapHeader()
{
    if (isWeekly() || !m_daily)
        return;
    m_open = !m_open;
    m_arrow->setText(m_open ? QStringLiteral("⌃") : QStringLiteral("⌄"));
    // Drawn before the load, so details already held for this entry show at once; otherwise the
    // open body stays empty until a state change brings them. Closing loads nothing.
    renderBody();
    if (m_open)
        launch(this, m_detail.getChallengeDetail(*m_daily));
}

void DailyChallengeBoardCard::onDetailState()
{
    const ChallengeHistoryDetailState &state = m_detail.state();
    // If this card is open with id 5 and the holder moves to id 8, this card closes. A state
    // without an entry leaves it open.
    if (m_open && state.entry && m_daily && state.entry->historyId != m_daily->historyId) {
        m_open = false;
        m_arrow->setText(QStringLiteral("⌄"));
    }
    renderBody();
}

void DailyChallengeBoardCard::renderBody()
{
    // Only direct children are removed, as each takes its own children with it. deleteLater waits
    // for the event loop, so the old labels are hidden first to keep them off the screen
    // meanwhile.
    const auto old = m_body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : old) {
        child->hide();
        child->deleteLater();
    }
    m_body->setVisible(m_open);
    if (!m_open || !m_daily)
        return;
    const ChallengeHistoryDetailState &state = m_detail.state();
    // The holder may be on another card's entry or still lack details; the body then stays empty.
    if (!state.entry || state.entry->historyId != m_daily->historyId || !state.entry->details)
        return;
    for (const DailyHistoryDetail &tier : *state.entry->details) {
        QLabel *label =
            challengeLabel(itemDetail(tier), kChallengeBody, Qt::AlignLeft, true, m_body);
        label->setObjectName(QStringLiteral("challengeBoardTier"));
        m_body->layout()->addWidget(label);
    }
}

QStringList DailyChallengeBoardCard::shownTiers() const
{
    QStringList tiers;
    if (!m_open)
        return tiers;
    // Old labels waiting for deletion are still children, so hidden ones are skipped. isHidden()
    // looks at the label's own flag, so the result does not depend on the window being on screen.
    for (const QLabel *label : m_body->findChildren<QLabel *>(QStringLiteral("challengeBoardTier")))
        if (!label->isHidden())
            tiers.append(label->text());
    return tiers;
}

} // namespace tovra::daily_challenge
