#include "sandbox_context.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// Accounts are kept once read: a save is read back at once, and what a rolled-back transaction
// saved is gone again however often it was read inside it.
TEST(SandboxAccounts, ReadsFollowSavesAndRollbacks)
{
    QTemporaryDir dir;
    SandboxContext context;
    QString error;
    ASSERT_TRUE(context.store.open(dir.filePath(QStringLiteral("sandbox.sqlite")), &error))
        << error.toStdString();
    SandboxAccount account;
    account.uid = QStringLiteral("u1");
    account.displayName = QStringLiteral("An");
    context.saveAccount(account);
    ASSERT_EQ(context.accountByUid(account.uid)->displayName, QStringLiteral("An"));

    account.displayName = QStringLiteral("Bình");
    context.saveAccount(account);
    EXPECT_EQ(context.accountByUid(account.uid)->displayName, QStringLiteral("Bình"));

    {
        SandboxTransaction transaction(context.store);
        account.displayName = QStringLiteral("Chi");
        account.disabled = true;
        context.saveAccount(account);
        EXPECT_EQ(context.accountByUid(account.uid)->displayName, QStringLiteral("Chi"));
        EXPECT_EQ(context.accountByUid(account.uid)->displayName, QStringLiteral("Chi"));
    }
    const auto after = context.accountByUid(account.uid);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->displayName, QStringLiteral("Bình"));
    EXPECT_FALSE(after->disabled);

    context.deleteAccount(account.uid);
    EXPECT_FALSE(context.accountByUid(account.uid));
    context.store.close();
}

} // namespace
} // namespace tovra::sandbox::test
