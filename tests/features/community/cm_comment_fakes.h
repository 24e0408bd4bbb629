/*
 * Stands in for the live comment source and the comment backend in the bloc tests. The first fake
 * hands out a stream and lets a test push lists into it; the second notes its calls as short
 * strings or values and then answers from fields the test sets beforehand. Calls are noted before
 * any failure is raised, so a refused call can still be checked.
 */
#pragma once

#include "core/rx/subject.h"
#include "features/community/data/cm_firestore_service.h"
#include "features/community/domain/cm_comment_use_cases.h"
#include "support/fake_clock.h"

#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace tovra::community::test_fakes {

/// Comment lists the test pushes; each follow starts a stream of its own.
class FakeCmFirestoreService final : public CmFirestoreService
{
public:
    rx::Stream<QList<CmComment>> getCommentListStream(const QString &postId) override
    {
        followed.append(postId);
        // Replaces the previous subject, so lists delivered later go only to the latest follow.
        current = std::make_unique<rx::BehaviorSubject<QList<CmComment>>>();
        return current->stream();
    }
    // Needs an earlier getCommentListStream call, since current is null until then.
    void deliver(const QList<CmComment> &comments) { current->add(comments); }

    QStringList followed;
    std::unique_ptr<rx::BehaviorSubject<QList<CmComment>>> current;
};

/// Records every write; replies come from `replies` by comment id, after `replyDelayMs` of
/// the fake clock; a comment id in `failingReplies` fails, and every write fails while
/// `refuseWrites` is set.
class FakeCmCommentUseCases final : public CmCommentUseCases
{
public:
    // The base gets no service, as the overrides below answer from this object's own fields.
    FakeCmCommentUseCases() : CmCommentUseCases(nullptr) {}

    QCoro::Task<> sendComment(CmComment comment) override
    {
        sent.append(comment);
        refuseWhenAsked();
        co_return;
    }
    QCoro::Task<> deleteComment(QString commentId, QString postId) override
    {
        deleted.append(postId + QLatin1Char('/') + commentId);
        refuseWhenAsked();
        co_return;
    }
    QCoro::Task<QList<CmReply>> getReplies(QString, QString commentId,
                                           std::optional<qint64> afterTime) override
    {
        // Gives "c1" for a first load and "c1<1700000000" for one bounded by a time.
        fetched.append(commentId +
                       (afterTime ? QStringLiteral("<") + QString::number(*afterTime) : QString()));
        // Waits only for a positive delay, and then until the test advances the fake clock. At 0
        // the answer needs no clock.
        if (replyDelayMs > 0)
            co_await test::clockDelay(replyDelayMs);
        // Decided after the delay, so a failing load can be seen loading first.
        if (failingReplies.contains(commentId))
            throw std::runtime_error("replies refused");
        // An id without an entry gives an empty list. The time bound plays no part in the answer.
        co_return replies.value(commentId);
    }
    QCoro::Task<QString> createReply(QString, QString commentId, CmReply reply) override
    {
        created.append(commentId + QLatin1Char(':') + reply.text);
        refuseWhenAsked();
        co_return newReplyId;
    }
    QCoro::Task<> deleteReply(QString replyId, QString, QString) override
    {
        deletedReplies.append(replyId);
        refuseWhenAsked();
        co_return;
    }
    QCoro::Task<> report(CmReport) override { co_return; }

    QList<CmComment> sent;
    QStringList deleted;
    QStringList fetched;
    QStringList created;
    QStringList deletedReplies;
    QHash<QString, QList<CmReply>> replies;
    QStringList failingReplies;
    // The id createReply gives to each new reply, unless a test sets another.
    QString newReplyId = QStringLiteral("r-new");
    int replyDelayMs = 0;
    bool refuseWrites = false;

private:
    // Called from inside the coroutines, so the exception is kept in the task and appears where it
    // is awaited.
    void refuseWhenAsked() const
    {
        if (refuseWrites)
            throw std::runtime_error("write refused");
    }
};

} // namespace tovra::community::test_fakes
