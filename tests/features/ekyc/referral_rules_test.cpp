// The rules of the referral pages: the code's filter, the leaderboard rows, the cards, the
// month filter and the sort orders.
#include "features/ekyc/campaign/domain/invitation_rules.h"
#include "features/ekyc/campaign/ui/invitation_card.h"
#include "features/ekyc/campaign/ui/invitation_leader_board.h"
#include "features/ekyc/campaign/ui/invitation_step.h"
#include "features/ekyc/campaign/ui/invite_me_screen.h"
#include "features/ekyc/campaign/ui/update_referral_code_screen.h"

#include <gtest/gtest.h>

namespace tovra::ekyc {
namespace {

// Builds a time in the machine's local zone, with months counted from 1. Parts left out are zero,
// so a bare date means midnight.
QDateTime localAt(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

// Letters without accents, digits, hyphen and underscore stay, in the case they were typed. An
// accented letter is dropped and not reduced to its base letter, so the second word keeps only G,
// i and i.
TEST(ReferralCode, TypedAndPastedCharactersOutsideTheSetAreDropped)
{
    EXPECT_EQ(filterReferralCode(QStringLiteral("ab c!d")), QStringLiteral("abcd"));
    EXPECT_EQ(filterReferralCode(QStringLiteral("Mã-Giới_thiệu-2026")),
              QStringLiteral("M-Gii_thiu-2026"));
    EXPECT_EQ(filterReferralCode(QStringLiteral("CaSe_09-x")), QStringLiteral("CaSe_09-x"));
}

TEST(LeaderBoard, RowsAroundTheUser)
{
    // Builds count leaders with the user at index mine; -1 puts the user nowhere. The scores fall
    // by one from 10, so the list is already in ranking order.
    const auto leaders = [](int count, int mine) {
        QList<InvitationLeader> list;
        for (int i = 0; i < count; ++i)
            list.append({i == mine ? QStringLiteral("me") : QStringLiteral("u%1").arg(i),
                         QStringLiteral("Người %1").arg(i), 10 - i});
        return list;
    };
    const std::optional<QString> me = QStringLiteral("me");
    const struct
    {
        int count;
        int mine;
        // Each expected row holds an index into the leaders and, where set, the flag for the
        // user's own style.
        QList<LeaderRowKind> rows;
    } cases[] = {
        // Seven, the last the user: all, the seventh in own style.
        {7, 6, {{0}, {1}, {2}, {3}, {4}, {5}, {6, true}}},
        // Seven without the user: the first five.
        {7, -1, {{0}, {1}, {2}, {3}, {4}}},
        // The user among the first five keeps a normal row.
        {3, 1, {{0}, {1}, {2}}},
        {6, 5, {{0}, {1}, {2}, {3}, {4}, {5, true}}},
        {0, -1, {}},
    };
    // The first five are shown in any case. A user further down adds the rows up to their own: at
    // index 6 the sixth leader appears as a normal row and the user as the seventh.
    for (const auto &c : cases)
        EXPECT_EQ(leaderRows(leaders(c.count, c.mine), me), c.rows) << c.count << " " << c.mine;
    // Nobody signed in: nobody's row is the own one.
    EXPECT_EQ(leaderRows(leaders(6, 5), std::nullopt).size(), 5);
    EXPECT_EQ(leaderRankIcon(1), QStringLiteral("invitation/invite_bull_1.svg"));
    EXPECT_EQ(leaderRankIcon(5), QStringLiteral("invitation/invite_medal.svg"));
}

// The cap applies to the text only: a count of 3 still reads as 2 of 2. The look changes to spent
// as soon as the count reaches 2.
TEST(InvitationCard, PillsCapTheReminderCountAtTwo)
{
    Invitation invitation;
    const struct
    {
        qint64 count;
        InvitationPill pill;
    } cases[] = {
        {0, {QStringLiteral("Nhắc bạn (0/2)"), InvitationPill::Look::remind}},
        {1, {QStringLiteral("Nhắc bạn (1/2)"), InvitationPill::Look::remind}},
        {2, {QStringLiteral("Nhắc bạn (2/2)"), InvitationPill::Look::spent}},
        {3, {QStringLiteral("Nhắc bạn (2/2)"), InvitationPill::Look::spent}},
    };
    for (const auto &c : cases) {
        invitation.remindCount = c.count;
        EXPECT_EQ(invitationPill(invitation), c.pill) << c.count;
    }
    // The count is still 3 from the last case, so this also shows that completion wins over a
    // spent reminder.
    invitation.userSteps = {QStringLiteral("completed")};
    EXPECT_EQ(invitationPill(invitation).look, InvitationPill::Look::reward);
}

// Segments fill from the left without gaps. A new friend has one; verified and traded give three,
// although the deposit in between is missing. Completed fills the fourth.
TEST(InvitationStep, SegmentsFollowTheSteps)
{
    Invitation invitation;
    invitation.userSteps = {QStringLiteral("new")};
    EXPECT_EQ(invitationSegments(invitation), (QList<bool>{true, false, false, false}));
    invitation.userSteps = {QStringLiteral("verified"), QStringLiteral("traded")};
    EXPECT_EQ(invitationSegments(invitation), (QList<bool>{true, true, true, false}));
    invitation.userSteps.append(QStringLiteral("completed"));
    EXPECT_EQ(invitationSegments(invitation), (QList<bool>{true, true, true, true}));
}

// Any moment within a month stands for the whole month: 10 February, 08:30 becomes the range from
// midnight on the 1st to the last second of the 29th. The end carries 59 milliseconds, not 999,
// and the request text shows them as .059.
TEST(MonthFilter, FebruaryOfALeapYearEndsOnThe29thAt59Milliseconds)
{
    const QList<MonthRange> ranges = monthRanges({localAt(2028, 2, 10, 8, 30)});
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].from, localAt(2028, 2, 1));
    EXPECT_EQ(ranges[0].to, localAt(2028, 2, 29, 23, 59, 59, 59));
    EXPECT_EQ(getDateTimeString(ranges[0].to), QStringLiteral("2028-02-29T23:59:59.059Z"));
    // No months give no ranges; the default window is put in by the notifier, not here.
    EXPECT_TRUE(monthRanges({}).isEmpty());
}

TEST(MonthFilter, TheMonthsTheLastNinetyDaysTouch)
{
    // 90 days before 15 February 2027 is 17 November 2026, so four months are touched. The first
    // entry keeps that exact day and time, the last is the reference itself, and the months
    // between them start on the 1st at midnight.
    const QDateTime february = localAt(2027, 2, 15, 23, 59, 59);
    EXPECT_EQ(offeredMonths(february),
              (QList<QDateTime>{localAt(2026, 11, 17, 23, 59, 59), localAt(2026, 12, 1),
                                localAt(2027, 1, 1), february}));
    // In the leap year 2028, 90 days before 31 March is 1 January, so only three months are
    // offered. The first entry keeps the time 23:59:59, unlike the plain month start after it.
    const QDateTime march = localAt(2028, 3, 31, 23, 59, 59);
    EXPECT_EQ(offeredMonths(march),
              (QList<QDateTime>{localAt(2028, 1, 1, 23, 59, 59), localAt(2028, 2, 1), march}));
}

// A known key returns true and overwrites both output values; any other returns false and leaves
// them alone. Expiration and oldest lead to the same request order.
TEST(InvitationSort, KeysSetTheRequestOrder)
{
    const struct
    {
        const char *key;
        const char *orderBy;
        const char *order;
    } cases[] = {{"sorting.expiration", "created_at", "asc"},
                 {"sorting.completed", "user_step", "desc"},
                 {"sorting.incomplete", "user_step", "asc"},
                 {"sorting.newest", "created_at", "desc"},
                 {"sorting.oldest", "created_at", "asc"}};
    for (const auto &c : cases) {
        // Starting values that no key produces, so an output left unwritten would fail the
        // comparison.
        QString orderBy = QStringLiteral("x");
        QString order = QStringLiteral("y");
        EXPECT_TRUE(generateOrder(QLatin1String(c.key), orderBy, order));
        EXPECT_EQ(orderBy, QLatin1String(c.orderBy)) << c.key;
        EXPECT_EQ(order, QLatin1String(c.order)) << c.key;
    }
    QString orderBy = QStringLiteral("user_step");
    QString order = QStringLiteral("desc");
    EXPECT_FALSE(generateOrder(QString(), orderBy, order));
    EXPECT_EQ(orderBy + order, QStringLiteral("user_stepdesc")) << "an unknown key keeps the order";
}

// Opening a group closes the one that was open, and toggling an open group closes it, so all three
// may be closed. Index 3 lies beyond the three groups and changes nothing.
TEST(OlderInviteMe, AtMostOneStepGroupOpens)
{
    std::array<bool, 3> flags{true, false, false};
    flags = toggledStepGroups(flags, 1);
    EXPECT_EQ(flags, (std::array<bool, 3>{false, true, false}));
    flags = toggledStepGroups(flags, 1);
    EXPECT_EQ(flags, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(toggledStepGroups(flags, 3), flags);
}

} // namespace
} // namespace tovra::ekyc
