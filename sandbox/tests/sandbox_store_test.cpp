/*
 * Exercises the store on real database files in temporary folders, from exclusive opening to
 * crash-free reuse of the log. Nested units are followed through commit and rollback, with the
 * test reading back both the stored rows and the effects outside the database: callbacks, outbox
 * and mail files. A unit or transaction that leaves its scope without `commit()` is undone, so the
 * inner braces in these tests are what decide the outcome. The last two tests write enough data to
 * make the write-ahead log be copied back while commits continue.
 */
#include "sandbox_context.h"
#include "sandbox_store.h"
#include "sandbox_unit_of_work.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace tovra::sandbox::test {
namespace {

TEST(SandboxStore, ASecondStoreOnTheSameDatabaseIsRefused)
{
    // Declared before the stores, so it is destroyed after them and the folder is removed only
    // once they are gone.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sandbox.sqlite"));
    SandboxStore first;
    QString error;
    ASSERT_TRUE(first.open(file, &error)) << error.toStdString();
    SandboxStore second;
    EXPECT_FALSE(second.open(file, &error));
    EXPECT_FALSE(error.isEmpty());
    // Closing gives up the hold on the file; the object that was just refused can then open it, so
    // a failed open leaves it usable.
    first.close();
    EXPECT_TRUE(second.open(file, &error)) << error.toStdString();
}

TEST(SandboxUnitOfWork, AnInnerUnitThatGivesUpUndoesOnlyItsOwnPart)
{
    QTemporaryDir dir;
    SandboxContext context;
    ASSERT_TRUE(context.store.open(dir.filePath(QStringLiteral("sandbox.sqlite")), nullptr));
    SandboxStore &store = context.store;
    {
        SandboxUnitOfWork outer(context);
        store.setMeta(QStringLiteral("outer"), QStringLiteral("kept"));
        {
            // Never committed: its destructor undoes this write at the closing brace, while the
            // outer unit's earlier write stays pending.
            SandboxUnitOfWork refused(context);
            store.setMeta(QStringLiteral("refused"), QStringLiteral("dropped"));
        }
        {
            SandboxUnitOfWork accepted(context);
            store.setMeta(QStringLiteral("accepted"), QStringLiteral("kept"));
            accepted.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(store.meta(QStringLiteral("outer")), QStringLiteral("kept"));
    EXPECT_EQ(store.meta(QStringLiteral("refused")), std::nullopt);
    EXPECT_EQ(store.meta(QStringLiteral("accepted")), QStringLiteral("kept"));
    {
        // Locals are destroyed in reverse order, so the inner unit ends before the outer one. Its
        // commit only hands its work to the outer unit, which then ends uncommitted and takes that
        // work down with it.
        SandboxUnitOfWork outer(context);
        SandboxUnitOfWork inner(context);
        store.setMeta(QStringLiteral("inner only"), QStringLiteral("x"));
        inner.commit();
    }
    EXPECT_EQ(store.meta(QStringLiteral("inner only")), std::nullopt) << "the outer gave up";
    // Also shows that a rollback at the outermost level leaves no transaction open for later
    // writes to fall into.
    EXPECT_FALSE(store.inTransaction());
}

// Listeners, the mail folder and closed sockets cannot be taken back: they hear of a unit's
// work once it commits, and never of work rolled back, a raw transaction inside it included.
TEST(SandboxUnitOfWork, WhatLeavesTheStoreWaitsForTheCommit)
{
    QTemporaryDir dir;
    SandboxContext context;
    context.dataDir = dir.path();
    ASSERT_TRUE(context.store.open(dir.filePath(QStringLiteral("sandbox.sqlite")), nullptr));
    QStringList heard;
    QStringList closed;
    context.documentsChanged = [&](const QStringList &paths) { heard += paths; };
    context.accountClosed = [&](const QString &uid, const char *) { closed.append(uid); };
    // A folder that does not exist lists as empty, so this gives 0 before any mail has been
    // written.
    const auto mailFiles = [&] {
        return QDir(dir.filePath(QStringLiteral("mail"))).entryList(QDir::Files).size();
    };
    // One run causes one effect of each kind: a changed document, a mail and a closed account. The
    // account is saved as disabled because that is what sets off `accountClosed`.
    const auto work = [&](const QString &path) {
        auto document = std::make_shared<StoredDocument>();
        document->path = path;
        writeDocumentAnnounced(context, document);
        context.sendMail(QStringLiteral("a@tovra.vn"), QStringLiteral("Mã"), QStringLiteral("x"),
                         QStringLiteral("123456"));
        SandboxAccount account;
        account.uid = QStringLiteral("u1");
        account.disabled = true;
        // Committing this raw transaction inside a unit must not release the effects early; the
        // unit around it still decides.
        SandboxTransaction raw(context.store);
        context.saveAccount(account);
        raw.commit();
    };
    {
        SandboxUnitOfWork unit(context);
        work(QStringLiteral("users/u1/notification/undone"));
        EXPECT_TRUE(heard.isEmpty()) << "not before the commit";
    }
    // The unit has now ended without a commit, so the effects it held must have been dropped, not
    // merely delayed.
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(context.outbox.empty());
    EXPECT_EQ(mailFiles(), 0);
    EXPECT_EQ(readDocument(context, QStringLiteral("users/u1/notification/undone")), nullptr);
    EXPECT_FALSE(context.accountByUid(QStringLiteral("u1")));

    {
        SandboxUnitOfWork unit(context);
        work(QStringLiteral("users/u1/notification/kept"));
        {
            // This nested unit runs the same work and gives up. Of the two runs in this block only
            // the outer one may show, hence one path, one uid, one outbox entry and one mail file
            // below.
            SandboxUnitOfWork refused(context);
            work(QStringLiteral("users/u1/notification/refused"));
        }
        EXPECT_TRUE(heard.isEmpty());
        unit.commit();
    }
    EXPECT_EQ(heard, QStringList{QStringLiteral("users/u1/notification/kept")});
    EXPECT_EQ(closed, QStringList{QStringLiteral("u1")});
    EXPECT_EQ(context.outbox.size(), 1u);
    EXPECT_EQ(mailFiles(), 1);
    EXPECT_FALSE(context.store.inTransaction());

    // Outside any unit it all happens at once, as before.
    work(QStringLiteral("users/u1/notification/alone"));
    // One effect from the committed unit plus one from this direct call makes 2, for the paths
    // heard and the mail files alike.
    EXPECT_EQ(heard.size(), 2);
    EXPECT_EQ(mailFiles(), 2);
}

// Commits go on on the caller's thread while the log is copied back on another; every commit
// is there after a reopening.
TEST(SandboxStore, CheckpointsRunOffTheCommittingThread)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sandbox.sqlite"));
    // Atomic because the checkpoint callback writes them from another thread while this one polls.
    // They live outside the store's scope so that they outlast the callback.
    std::atomic<int> checkpoints = 0;
    std::atomic<bool> onCommittingThread = false;
    const Qt::HANDLE committing = QThread::currentThreadId();
    {
        // The scope ends the store before the file is opened again below; a second store on an
        // open file would be refused.
        SandboxStore store;
        QString error;
        ASSERT_TRUE(store.open(file, &error, [&] {
            // Sticky: once a checkpoint has run on the committing thread, later ones elsewhere
            // cannot clear the flag. It is set before the counter rises, so whoever sees the count
            // also sees the flag.
            onCommittingThread = onCommittingThread || QThread::currentThreadId() == committing;
            ++checkpoints;
        })) << error.toStdString();
        // Some 2,400 pages of 16 KiB: past the log's checkpoint size twice.
        const QString value(12 * 1024, QLatin1Char('v'));
        // Each key is new and has its own commit, so key0 to key1199 must give exactly 1200 rows
        // after the reopening.
        for (int i = 0; i < 1200; ++i) {
            SandboxTransaction transaction(store);
            store.setMeta(QStringLiteral("key%1").arg(i), value);
            transaction.commit();
        }
        // The checkpoint may still be under way when the last commit returns. The wait is capped
        // at ten seconds, so a missing checkpoint fails the expectation below instead of hanging
        // the run.
        QElapsedTimer waited;
        waited.start();
        while (checkpoints == 0 && waited.elapsed() < 10'000)
            QTest::qWait(10);
    }
    EXPECT_GT(checkpoints, 0);
    EXPECT_FALSE(onCommittingThread);
    SandboxStore reopened;
    ASSERT_TRUE(reopened.open(file, nullptr));
    EXPECT_EQ(reopened.meta(QStringLiteral("key1199")), QString(12 * 1024, QLatin1Char('v')));
    // The pattern counts only this test's rows, whatever else the table holds.
    auto count = reopened.prepare("SELECT count(*) FROM meta WHERE key LIKE 'key%'");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 1200);
}

// Under steady commits the log is copied back and starts over: it stays bounded however much
// is written, and its file is written over rather than cut back, which held a commit up for tens
// of milliseconds.
TEST(SandboxStore, TheLogStaysBoundedUnderSteadyCommits)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sandbox.sqlite"));
    SandboxStore store;
    QString error;
    ASSERT_TRUE(store.open(file, &error)) << error.toStdString();
    // Some 160 MB of pages, written as fast as one thread commits.
    const QString value(12 * 1024, QLatin1Char('v'));
    qint64 largest = 0;
    int cutBack = 0;
    for (int i = 0; i < 10'000; ++i) {
        SandboxTransaction transaction(store);
        // Only 500 keys are used, each written 20 times, so the table stops growing while the log
        // keeps receiving pages. The appended number makes every value differ from the one it
        // replaces.
        store.setMeta(QStringLiteral("key%1").arg(i % 500), value + QString::number(i));
        transaction.commit();
        if (i % 100 == 0) {
            const qint64 size = QFileInfo(file + QStringLiteral("-wal")).size();
            // Compared before `largest` is raised, so a sample counts only if the file is smaller
            // than at some earlier sample. Sizes of 4, 8, 8 and 2 MB would give 1, for the last.
            cutBack += size < largest;
            largest = std::max(largest, size);
        }
    }
    // 32 MiB is about a fifth of what is written, so a log that was never started over would go
    // well past it.
    EXPECT_LT(largest, 32 * 1024 * 1024);
    EXPECT_EQ(cutBack, 0);
}

} // namespace
} // namespace tovra::sandbox::test
