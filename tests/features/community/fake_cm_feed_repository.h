/*
 * Serves a feed from memory to tests of code that takes a CmFeedRepository. A test fills the
 * answer fields, runs the code, then reads the lists in which the calls left their arguments.
 * Timeline and reaction calls may suspend on the fake clock, and they go on when the test advances
 * it. Commenting, replying, reporting, deleting and copy trading finish at once and leave no
 * record.
 */
#pragma once

#include "features/community/domain/cm_feed_repository.h"
#include "support/fake_clock.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tovra::community::test_fakes {

/// Answers from what the test set; a reaction answer may wait for the fake clock.
class FakeCmFeedRepository final : public CmFeedRepository
{
public:
    struct ReactionCall
    {
        QString postId;
        QString authorId;
        CmReactionType type;
        QString fullName;
    };

    // Taken from the front, one page per request; when none is left, a request gets an empty page.
    QList<QList<CmPost>> timelinePages;
    QList<std::optional<qint64>> timelineCursors;
    QList<CmPost> trendPosts;
    /// When set, each trend request takes the next of these instead of `trendPosts`.
    QList<QList<CmPost>> trendPages;
    QList<std::optional<double>> trendCursors;
    // Keyed by the page number asked for; a number without an entry answers with an empty list.
    QHash<int, QStringList> recommendedIdPages;
    QList<int> askedIdPages;
    QList<QStringList> askedPostIds;
    QList<QStringList> markedRead;
    QList<ReactionCall> reactionCalls;
    /// The answer to a reaction, by post id; none throws.
    QHash<QString, CmUpdateReactionResponse> reactionAnswers;
    int reactionDelayMs = 0;
    /// Delays the next timeline page until the fake clock moved on.
    int timelineDelayMs = 0;

    // An empty author becomes "author-" plus the id, so post("p") belongs to "author-p".
    static CmPost post(const QString &id, qint64 displayedAt = 0, const QString &author = {})
    {
        CmPost made;
        made.id = id;
        made.displayedAtUnix = displayedAt;
        made.author.userId = author.isEmpty() ? QStringLiteral("author-") + id : author;
        return made;
    }

    QCoro::Task<QList<CmPost>> getPostListTimeline(std::optional<qint64> beforeTime) override
    {
        // Noted before the delay, so a test can see the request while its answer is still pending.
        timelineCursors.append(beforeTime);
        if (timelineDelayMs > 0)
            co_await test::clockDelay(timelineDelayMs);
        if (timelinePages.isEmpty())
            co_return QList<CmPost>();
        // The page is picked after the delay: of two overlapping requests, the one that resumes
        // first gets the first page.
        co_return timelinePages.takeFirst();
    }
    QCoro::Task<QList<CmPost>> getPostListTrend(std::optional<double> beforeScore) override
    {
        trendCursors.append(beforeScore);
        // Once the queued pages run out, requests fall back to `trendPosts`.
        if (!trendPages.isEmpty())
            co_return trendPages.takeFirst();
        co_return trendPosts;
    }
    QCoro::Task<QStringList> getPostIdListRecommendation(int page) override
    {
        askedIdPages.append(page);
        co_return recommendedIdPages.value(page);
    }
    QCoro::Task<QList<CmPost>> getPostListRecommendation(QStringList ids) override
    {
        askedPostIds.append(ids);
        QList<CmPost> posts;
        for (const QString &id : ids)
            posts.append(post(id));
        co_return posts;
    }
    QCoro::Task<> markPostsAsRead(QStringList ids) override
    {
        markedRead.append(ids);
        co_return;
    }
    QCoro::Task<CmPost> getPostDetail(QString postId) override { co_return post(postId); }
    QCoro::Task<> deletePost(QString) override { co_return; }
    QCoro::Task<> addComment(CmComment) override { co_return; }
    QCoro::Task<> deleteComment(QString, QString) override { co_return; }
    QCoro::Task<QList<CmReply>> getReplies(QString, QString, std::optional<qint64>) override
    {
        co_return QList<CmReply>();
    }
    QCoro::Task<QString> createReply(QString, QString, CmReply) override { co_return QString(); }
    QCoro::Task<> deleteReply(QString, QString, QString) override { co_return; }
    QCoro::Task<> reports(CmReport) override { co_return; }
    QCoro::Task<CmUpdateReactionResponse>
    updateReaction(QString postId, QString authorId, CmReactionType type, QString fullName) override
    {
        reactionCalls.append({postId, authorId, type, fullName});
        if (reactionDelayMs > 0)
            co_await test::clockDelay(reactionDelayMs);
        // Looked up after the delay, so a refusal comes as late as an answer would, and a test may
        // still change the answer while the request waits.
        if (!reactionAnswers.contains(postId))
            throw std::runtime_error("reaction refused");
        co_return reactionAnswers.value(postId);
    }
    QCoro::Task<> copyTrade(QString, QString, QString) override { co_return; }
};

} // namespace tovra::community::test_fakes
