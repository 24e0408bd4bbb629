/*
 * Replaces the magazine's education repository, its navigators and the audio player, so that tests
 * can run the education screens without a network, real pages or sound. The test keeps the state
 * and the fakes work on it: the repository refers to an EducationStore, the audio player shares a
 * block of records, and the navigator exposes its own lists. A test sets fields beforehand to
 * choose an answer or a failure, then reads the recorded calls to check what was asked and in
 * which order. A Gate placed in the store keeps a progress read suspended until the test opens it.
 */
#pragma once

#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"
#include "platform/audio/audio_player.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace tovra::test {

/// Opens once; tasks waiting on it resume then.
class Gate final : public QObject
{
    Q_OBJECT

public:
    void open()
    {
        // The flag is set before the signal goes out, because a waiter resumed by the signal tests
        // the flag again. In the other order it could find the gate still closed and wait for a
        // second signal.
        m_open = true;
        Q_EMIT opened();
    }
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QCoro::Task<> wait()
    {
        // The flag is tested first, so a wait on a gate that is already open finishes without
        // suspending; waiting for the signal alone would hang there.
        while (!m_open) {
            auto waiting = qCoro(this, &Gate::opened);
            co_await std::move(waiting);
        }
    }

Q_SIGNALS:
    void opened();

private:
    // Nothing sets this back to false, so each hold needs a new gate.
    bool m_open = false;
};

/// The course and the user's records in memory. Reads of a chapter's progress wait on
/// `progressGate` when one is given; writes are recorded in order.
struct EducationStore
{
    QList<magazine::EducationSection> parts;
    QHash<QString, magazine::EducationChapter> chapters;
    // Keyed by chapter id; a chapter without an entry reads as page 0 and not done.
    QHash<QString, magazine::UserEducationChapter> progress;
    QString cancelReason;
    // Keeps every write, repeated ones for a chapter included, while `progress` keeps only the
    // latest per chapter.
    QList<magazine::UserEducationChapter> writes;
    QStringList reasonsWritten;
    // Not owned. Null lets reads answer at once; a gate must outlive the reads that wait on it.
    Gate *progressGate = nullptr;
    bool failProgress = false;
    // A refused write leaves both `reasonsWritten` and `cancelReason` as they were.
    bool failReason = false;
};

// Keeps only a reference to the store, which must therefore outlive the repository and its
// unfinished tasks.
class FakeEducationRepository final : public magazine::MagazineEducationRepository
{
public:
    explicit FakeEducationRepository(EducationStore &store) : m_store(store) {}

    QCoro::Task<QList<magazine::EducationSection>> getListEducationSections() override
    {
        // Copied first: returning a member moves from it.
        const QList<magazine::EducationSection> parts = m_store.parts;
        co_return parts;
    }
    rx::Stream<QList<magazine::UserEducationChapter>> getListUserEducationSectionStream() override
    {
        // The callback captures the store and not the repository, so the stream depends only on
        // the store's lifetime.
        EducationStore *store = &m_store;
        return rx::Stream<QList<magazine::UserEducationChapter>>(
            [store](
                std::shared_ptr<const rx::Observer<QList<magazine::UserEducationChapter>>> out) {
                // Hands over the records as they are now, in the hash's unspecified order. Later
                // writes are not pushed to the observer.
                out->data(store->progress.values());
                return rx::Subscription();
            });
    }
    QCoro::Task<QList<magazine::UserEducationChapter>> getListUserEducationSection() override
    {
        co_return m_store.progress.values();
    }
    QCoro::Task<magazine::EducationChapter> getEducationSectionDetail(QString id) override
    {
        // An unknown id throws, unlike a progress read, which falls back to a blank record.
        if (!m_store.chapters.contains(id))
            throw std::runtime_error("no such chapter");
        co_return m_store.chapters.value(id);
    }
    QCoro::Task<magazine::UserEducationChapter> getUserEducationSection(QString id) override
    {
        // Taken before the wait, so the code that runs after resuming reaches the store without
        // going through `this`.
        EducationStore &store = m_store;
        if (store.progressGate) {
            auto waiting = store.progressGate->wait();
            co_await std::move(waiting);
        }
        // Tested after the gate, so a test can let a read start, set the flag while it waits, and
        // then open the gate to make it fail.
        if (store.failProgress)
            throw std::runtime_error("progress unreadable");
        co_return store.progress.value(id, magazine::UserEducationChapter{id, 0, false});
    }
    QCoro::Task<> setUserEducationSection(qint64 page, QString id, bool done) override
    {
        const magazine::UserEducationChapter record{id, page, done};
        m_store.writes.append(record);
        m_store.progress.insert(id, record);
        co_return;
    }
    QCoro::Task<QString> getCancelReason() override
    {
        const QString reason = m_store.cancelReason;
        co_return reason;
    }
    QCoro::Task<> updateCancelReason(QString reason) override
    {
        if (m_store.failReason)
            throw std::runtime_error("write refused");
        m_store.reasonsWritten.append(reason);
        m_store.cancelReason = reason;
        co_return;
    }

private:
    EducationStore &m_store;
};

/// Writes one line per call: "detail <id> <index> <hasWatchList>", "search", "ekyc", …
class RecordingEducationNavigator final : public magazine::EducationNavigator,
                                          public magazine::EducationDetailNavigator
{
public:
    QStringList calls;
    // This and `started` hold only the latest arguments in full; the line in `calls` carries just
    // part of them.
    std::optional<magazine::CongratsParams> congrats;
    std::optional<magazine::EducationDetailArgs> started;

    void start() override { calls << QStringLiteral("education"); }
    void toSectionDetail(const QString &chapterId, const magazine::ChapterLabels &, int index,
                         bool hasWatchList) override
    {
        // The labels are left out of the line: chapter "c1" at index 2 with a watch list gives
        // "detail c1 2 true".
        calls << QStringLiteral("detail %1 %2 %3")
                     .arg(chapterId)
                     .arg(index)
                     .arg(hasWatchList ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void toSearch() override { calls << QStringLiteral("search"); }
    void toEkyc() override { calls << QStringLiteral("ekyc"); }
    void toWatchList() override { calls << QStringLiteral("watch_list"); }
    void toDeposit() override { calls << QStringLiteral("deposit"); }

    // Recorded as "start c1 2", which keeps it apart from the overload without arguments, recorded
    // as "education".
    void start(const magazine::EducationDetailArgs &args) override
    {
        started = args;
        calls << QStringLiteral("start %1 %2").arg(args.chapterId).arg(args.index);
    }
    void toCongrats(const magazine::CongratsParams &params) override
    {
        congrats = params;
        calls << QStringLiteral("congrats %1").arg(params.isLast ? "last" : "not last");
    }
    void toSurvey() override { calls << QStringLiteral("survey"); }
    void toSaving() override { calls << QStringLiteral("saving"); }
    void pop() override { calls << QStringLiteral("pop"); }
    void toMarket() override { calls << QStringLiteral("market"); }
    void popToRoot() override { calls << QStringLiteral("popToRoot"); }
};

/// A narration player that plays nothing: its length is set by the test, which also sends the
/// position reports.
class FakeAudioPlayer final : public AudioPlayer
{
public:
    // Held by shared pointer, so the test can still read the calls and use the listener after
    // giving the player away.
    struct Shared
    {
        QStringList calls;
        // Emptying this makes `setUrl` throw, as for a narration that cannot be loaded.
        std::optional<qint64> length = 65'000;
        PositionListener listener;
    };

    explicit FakeAudioPlayer(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

    QCoro::Task<qint64> setUrl(QString url) override
    {
        // Recorded before the length is looked at, so a failed load still shows in the list.
        m_shared->calls << QStringLiteral("url ") + url;
        if (!m_shared->length)
            throw std::runtime_error("cannot load");
        co_return *m_shared->length;
    }
    QCoro::Task<> setVolume(double volume) override
    {
        m_shared->calls << QStringLiteral("volume %1").arg(volume);
        co_return;
    }
    QCoro::Task<> setSpeed(double speed) override
    {
        // The default number format drops trailing zeros: 1.5 gives "speed 1.5" and 1.0 gives
        // "speed 1".
        m_shared->calls << QStringLiteral("speed %1").arg(speed);
        co_return;
    }
    QCoro::Task<> setLooping(bool looping) override
    {
        // The flag is written as a number, so turning looping on reads "looping 1".
        m_shared->calls << QStringLiteral("looping %1").arg(looping);
        co_return;
    }
    QCoro::Task<> play() override
    {
        m_shared->calls << QStringLiteral("play");
        co_return;
    }
    QCoro::Task<> pause() override
    {
        m_shared->calls << QStringLiteral("pause");
        co_return;
    }
    QCoro::Task<> seek(qint64 positionMs) override
    {
        m_shared->calls << QStringLiteral("seek %1").arg(positionMs);
        co_return;
    }
    QCoro::Task<> stop() override
    {
        m_shared->calls << QStringLiteral("stop");
        co_return;
    }
    void setPositionListener(PositionListener listener) override
    {
        // Kept in the shared block, from which the test calls it to report a position. A new
        // listener replaces the previous one.
        m_shared->listener = std::move(listener);
    }

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace tovra::test
