/*
 * Pins down the limits and list arithmetic of the watch list rules, which are plain functions
 * tested on values with no window or bloc. The refusals are checked by their message, the accepted
 * changes by the lists handed back for writing.
 */
#include "features/watch_list_v2/domain/watch_list_rules.h"

#include <gtest/gtest.h>

namespace tovra::watch_list_v2 {
namespace {

using watch_list::WatchList;

// Symbols run from S0 to S(count - 1), so they are distinct and none equals the "NEW" added by the
// tests.
WatchList listOf(const QString &id, int count)
{
    WatchList list;
    list.id = id;
    list.name = id;
    for (int i = 0; i < count; ++i)
        list.stocks.append(QStringLiteral("S%1").arg(i));
    return list;
}

TEST(WatchListRules, NamesRefuseSpecialCharactersButNotVietnameseDigitsOrBlanks)
{
    // True means refused. A name of blanks and one with a check mark both pass this check.
    const std::vector<std::pair<QString, bool>> cases{
        {QStringLiteral("Cổ phiếu ngân hàng 2026"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("Top #1"), true},
        {QStringLiteral("Bank."), true},
        {QStringLiteral("A-Z"), true},
        {QStringLiteral("me@home"), true},
        {QStringLiteral("Đầu tư ✓"), false},
    };
    for (const auto &[name, refused] : cases)
        EXPECT_EQ(hasSpecialCharacter(name), refused) << name.toStdString();
    EXPECT_EQ(initialWatchListName(QString(35, QLatin1Char('a'))).size(), 30);
}

TEST(WatchListRules, TenStoredListsRefuseAnotherWithTheExcessInTheToast)
{
    EXPECT_TRUE(createLimitMessage(9).isEmpty());
    EXPECT_TRUE(createLimitMessage(10).endsWith(QStringLiteral("bỏ bớt 1")));
    // The excess counts the list about to be created: 12 + 1 - 10 = 3.
    EXPECT_TRUE(createLimitMessage(12).endsWith(QStringLiteral("bỏ bớt 3")));
}

TEST(WatchListRules, AddingASymbolRefusesEveryListWhenOneWouldPassTwenty)
{
    // "a" has room for a sixth symbol, but "b" would reach 21, so neither list is changed.
    const auto refused = addSymbolsToLists({listOf("a", 5), listOf("b", 20)}, {"NEW"});
    ASSERT_TRUE(std::holds_alternative<AddToListsRefused>(refused));
    EXPECT_EQ(std::get<AddToListsRefused>(refused).message,
              QStringLiteral("Số lượng sản phẩm theo dõi tối đa là 20 mục. Vui lòng bỏ chọn bớt 1 "
                             "mục để tiếp tục."));

    WatchList holding = listOf("c", 2);
    holding.stocks.append("NEW");
    // 19 + 1 lands exactly on the limit of 20 and is still allowed.
    const auto added = addSymbolsToLists({listOf("a", 19), holding}, {"NEW"});
    ASSERT_TRUE(std::holds_alternative<QList<WatchList>>(added));
    const auto &lists = std::get<QList<WatchList>>(added);
    ASSERT_EQ(lists.size(), 1); // the list that already holds it is not written
    EXPECT_EQ(lists.first().stocks.size(), 20);
    EXPECT_EQ(lists.first().stocks.last(), "NEW");
}

// The target is a gap in the original rows, counted before the member leaves. Moving A from 0 to 3
// first leaves B, C, D; the target then drops to 2 and gives B, C, A, D. Target 4 is the end, and
// a move towards the front needs no such shift.
TEST(WatchListRules, MoveTargetCountsTheMemberTakenOut)
{
    const QStringList rows{"A", "B", "C", "D"};
    EXPECT_EQ(moveMember(rows, 0, 3), (QStringList{"B", "C", "A", "D"}));
    EXPECT_EQ(moveMember(rows, 0, 4), (QStringList{"B", "C", "D", "A"}));
    EXPECT_EQ(moveMember(rows, 3, 0), (QStringList{"D", "A", "B", "C"}));
    EXPECT_EQ(moveMember(rows, 1, 1), rows);
}

} // namespace
} // namespace tovra::watch_list_v2
