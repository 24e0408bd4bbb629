/*
 * Holds the state of one opened lesson and connects it to the repository, the audio player and the
 * navigator. The constructor starts the loads and the narration set-up, which may finish in
 * different orders and report through signals. Once set up, the player's position reports move the
 * position and detect the end. Play and seek change the local state first and then launch the
 * player call. Disposal writes the progress, detaches the position listener and stops the player
 * before the base class is disposed.
 */
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "platform/audio/audio_player.h"

#include <QPointer>
#include <QTimer>

namespace tovra::magazine {

namespace {

constexpr qint64 kSecond = 1000;

QString twoDigits(qint64 value)
{
    return value < 10 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}

} // namespace

// Milliseconds are cut to whole seconds before the split: 125999 becomes 125 s and reads 02:05.
// Hours are not split off, so 6000000 ms reads 100:00.
QString getDurationFormat(std::optional<qint64> durationMs)
{
    const qint64 seconds = durationMs.value_or(0) / kSecond;
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

std::optional<QString> articleImagePath(const QString &source)
{
    static const QString marker = QStringLiteral("education%2Fimages%2F");
    const qsizetype at = source.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    QString name = source.mid(at + marker.size());
    // A source may carry the marker twice. Only the name between the two is kept: marker,
    // "a.png?alt=media", marker, "b.png" gives "education/images/a.png".
    const qsizetype second = name.indexOf(marker);
    if (second >= 0)
        name.truncate(second);
    name.remove(QStringLiteral("?alt=media"));
    if (name.isEmpty())
        return std::nullopt;
    return QStringLiteral("education/images/") + name;
}

EducationArticleChangeNotifier::EducationArticleChangeNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_bannerColor(randomLessonColor())
{
    firstGetData();
    runFuture(initAudio(), {}, [this](std::exception_ptr) {
        m_narrationFailed = true;
        Q_EMIT durationChanged();
        // Pressed before it failed: nothing plays, so the button goes back to "play".
        if (m_playing)
            setPlaying(false);
    });
    QTimer::singleShot(200, this, [this] {
        m_position = 0;
        Q_EMIT positionChanged();
    });
}

EducationArticleChangeNotifier::~EducationArticleChangeNotifier()
{
    // The isDisposed() check in dispose() lets this follow an explicit dispose() by the owner
    // without writing the progress a second time.
    dispose();
}

QString EducationArticleChangeNotifier::name() const
{
    return m_deps.chapterLabels.value(m_deps.chapter.id, QStringLiteral("--"));
}

QString EducationArticleChangeNotifier::titleDoneButton() const
{
    // An empty m_nextChapter means either that there is none or that it has not arrived yet, so
    // the title can change once nextChapterChanged() is emitted.
    if (!m_nextChapter)
        return i18n(QStringLiteral("magazine_done"));
    return m_nextChapter->type() == EducationSectionType::quiz
               ? i18n(QStringLiteral("magazine_summary_quiz"))
               : i18n(QStringLiteral("magazine_next_chapter_button"));
}

void EducationArticleChangeNotifier::firstGetData()
{
    MagazineEducationRepository &repository = *m_deps.repository;
    runFuture<UserEducationChapter>(repository.getUserEducationSection(m_deps.chapter.id),
                                    [this](UserEducationChapter record) {
                                        m_currentPage = record.currentPage;
                                        // The record can arrive after the done button was pressed,
                                        // so a stored "not done" must not clear a lesson finished
                                        // in the meantime.
                                        m_done = m_done || record.isDone;
                                        m_recordLoaded = true;
                                        notifyListeners();
                                    });
    runFuture<QString>(repository.getCancelReason(),
                       [this](QString reason) { m_cancelReason = std::move(reason); });
    if (m_deps.chapter.nextSectionId)
        runFuture<EducationChapter>(
            repository.getEducationSectionDetail(*m_deps.chapter.nextSectionId),
            [this](EducationChapter next) {
                m_nextChapter = std::move(next);
                Q_EMIT nextChapterChanged();
                notifyListeners();
            });
}

QCoro::Task<> EducationArticleChangeNotifier::initAudio()
{
    if (!m_deps.audioPlayer || !m_deps.downloadUrl)
        co_return;
    const QPointer<EducationArticleChangeNotifier> self(this);
    AudioPlayer &player = *m_deps.audioPlayer;
    QString path = QStringLiteral("education/audios/") + m_deps.chapter.id + QStringLiteral(".mp3");
    auto addressing = m_deps.downloadUrl(std::move(path));
    QString url = co_await std::move(addressing);
    // The notifier may have been destroyed during the wait, and the player with it, since m_deps
    // owns it. Neither may be touched after that.
    if (!self)
        co_return;
    const qint64 length = co_await player.setUrl(std::move(url));
    if (!self)
        co_return;
    m_duration = length;
    Q_EMIT durationChanged();
    notifyListeners();
    co_await player.setVolume(1.0);
    co_await player.setSpeed(1.0);
    co_await player.setLooping(false);
    if (!self)
        co_return;
    // Installed last, so that position reports start only when the length is known, which
    // onPosition() needs to recognise the end. The callback captures this and is therefore cleared
    // in dispose().
    player.setPositionListener([this](qint64 at) { onPosition(at); });
}

void EducationArticleChangeNotifier::onPosition(qint64 at)
{
    // Both sides are compared in whole seconds. With a length of 90500 ms, a report of 90900 still
    // passes, while 91000 is dropped.
    if (m_duration && *m_duration / kSecond < at / kSecond)
        return; // beyond the narration's length
    m_lastPosition = at;
    m_position = at;
    Q_EMIT positionChanged();
    // The end is the first report inside the last whole second: for a length of 90500 ms, a report
    // of 90000 already counts.
    if (m_duration && *m_duration / kSecond == at / kSecond) {
        // The end: the next play starts from the beginning; the player is not paused.
        QTimer::singleShot(0, this, [this] {
            setPlaying(false);
            m_lastPosition = 0;
            m_position = 0;
            Q_EMIT positionChanged();
        });
    }
}

void EducationArticleChangeNotifier::setPlaying(bool playing)
{
    m_playing = playing;
    Q_EMIT playingChanged();
    notifyListeners();
}

void EducationArticleChangeNotifier::playAudio()
{
    EduTracking::trackAudioPlay();
    // Nothing can play: the button stays on "play", and the line under it says why.
    if (m_narrationFailed)
        return;
    setPlaying(true);
    if (!m_deps.audioPlayer)
        return;
    // This tests whether a position is stored, not whether it is non-zero. After the end the
    // stored 0 therefore still seeks back to the start, while a first play without any position
    // skips the seek.
    if (m_lastPosition)
        launch(this, m_deps.audioPlayer->seek(*m_lastPosition));
    launch(this, m_deps.audioPlayer->play());
}

void EducationArticleChangeNotifier::pauseAudio()
{
    setPlaying(false);
    if (m_deps.audioPlayer)
        launch(this, m_deps.audioPlayer->pause());
}

void EducationArticleChangeNotifier::seed(double seconds)
{
    // The cast comes before the multiplication, so 12.9 gives 12000 ms rather than 12900.
    const qint64 at = qint64(seconds) * kSecond;
    m_lastPosition = at;
    m_position = at;
    Q_EMIT positionChanged();
    if (!m_deps.audioPlayer)
        return;
    launch(this, m_deps.audioPlayer->seek(at));
    if (m_playing)
        launch(this, m_deps.audioPlayer->play());
}

void EducationArticleChangeNotifier::setScrollOffset(double offset, double screenHeight)
{
    // The comparison is strict: with a height of 800, offset 400 is not scrolled and 401 is. The
    // signal goes out only when the answer flips, not on each scroll step.
    const bool scrolled = offset > screenHeight / 2;
    if (scrolled == m_scrolled)
        return;
    m_scrolled = scrolled;
    Q_EMIT scrolledChanged();
}

void EducationArticleChangeNotifier::onDoneButton()
{
    // Set before pop(), because closing the lesson can lead to dispose(), which stores these two
    // values.
    m_done = true;
    m_currentPage = 0;
    // What is needed after pop() is held in locals, because pop() may destroy this notifier and
    // its m_deps. The navigator itself is only referenced, not owned.
    const std::optional<EducationChapter> next = m_nextChapter;
    EducationDetailNavigator &navigator = m_deps.navigator;
    const EducationDetailArgs args{next ? next->id : QString(), m_deps.index + 1,
                                   m_deps.hasWatchList, m_deps.chapterLabels};
    navigator.pop();
    if (next)
        navigator.start(args);
}

void EducationArticleChangeNotifier::onCancel()
{
    // m_cancelReason starts empty and is filled by the load in firstGetData(), so the exit leads
    // to the survey until a non-empty reason has arrived.
    if (!m_cancelReason.isEmpty())
        m_deps.navigator.pop();
    else
        m_deps.navigator.toSurvey();
}

void EducationArticleChangeNotifier::close()
{
    m_deps.navigator.pop();
}

void EducationArticleChangeNotifier::toSaving()
{
    m_deps.navigator.toSaving();
}

void EducationArticleChangeNotifier::saveCurrentPage()
{
    // Before the stored record has arrived (or after its load failed) nothing is known to
    // write: a record of page 0, not done, would replace the stored progress. A finished
    // lesson has something to say either way.
    if (!m_recordLoaded && !m_done)
        return;
    runFuture(m_deps.repository->setUserEducationSection(m_currentPage.value_or(0),
                                                         m_deps.chapter.id, m_done));
}

void EducationArticleChangeNotifier::dispose()
{
    if (isDisposed())
        return;
    // The save comes before the base class is marked disposed, and the check above keeps it to one
    // write.
    saveCurrentPage();
    if (m_deps.audioPlayer) {
        m_deps.audioPlayer->setPositionListener({});
        launch(nullptr, m_deps.audioPlayer->stop());
    }
    CoreChangeNotifier::dispose();
}

} // namespace tovra::magazine
