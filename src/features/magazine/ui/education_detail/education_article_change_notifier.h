#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/magazine/domain/model/education_chapter.h"
#include "features/magazine/navigation/magazine_route_params.h"

#include <QCoroTask>
#include <QRgb>

#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class AudioPlayer;
}

namespace tovra::magazine {

class EducationDetailNavigator;
class MagazineEducationRepository;

/// "mm:ss" of whole seconds; minutes are not limited to two digits; none reads 00:00.
[[nodiscard]] QString getDurationFormat(std::optional<qint64> durationMs);
/// The storage path of an article image's source: what follows "education%2Fimages%2F" (up to
/// a second one), without "?alt=media", under "education/images/"; none for another source.
[[nodiscard]] std::optional<QString> articleImagePath(const QString &source);

/// One opened article: its progress record, the next chapter, the drop reason and the
/// narration. Progress is written once, at dispose.
class EducationArticleChangeNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        EducationChapter chapter;
        int index = 0;
        bool hasWatchList = false;
        ChapterLabels chapterLabels;
        std::unique_ptr<MagazineEducationRepository> repository;
        EducationDetailNavigator &navigator;
        std::function<QCoro::Task<QString>(QString path)> downloadUrl;
        std::unique_ptr<AudioPlayer> audioPlayer;
    };

    explicit EducationArticleChangeNotifier(Deps deps, QObject *parent = nullptr);
    ~EducationArticleChangeNotifier() override;

    [[nodiscard]] const EducationChapter &chapter() const { return m_deps.chapter; }
    /// The chapter's label, "--" when the labels have none.
    [[nodiscard]] QString name() const;
    [[nodiscard]] QRgb bannerColor() const { return m_bannerColor; }
    [[nodiscard]] qint64 position() const { return m_position; }
    [[nodiscard]] std::optional<qint64> duration() const { return m_duration; }
    /// The narration's address or file could not be loaded, or nothing can play it here.
    [[nodiscard]] bool narrationFailed() const { return m_narrationFailed; }
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool isScrolled() const { return m_scrolled; }
    [[nodiscard]] std::optional<qint64> currentPage() const { return m_currentPage; }
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] bool hasRecord() const { return m_recordLoaded; }
    [[nodiscard]] const std::optional<EducationChapter> &nextChapter() const
    {
        return m_nextChapter;
    }
    [[nodiscard]] QString titleDoneButton() const;

    void playAudio();
    void pauseAudio();
    /// The slider moved to `seconds` (the fraction is cut off).
    void seed(double seconds);
    /// The page's scroll offset against half the window's height.
    void setScrollOffset(double offset, double screenHeight);
    void onDoneButton();
    /// The exit control: the survey once per user, else closes the lesson.
    void onCancel();
    /// The back control: closes the lesson like the system back.
    void close();
    void toSaving();

    void dispose() override;

Q_SIGNALS:
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void scrolledChanged();
    void nextChapterChanged();

private:
    void firstGetData();
    [[nodiscard]] QCoro::Task<> initAudio();
    void onPosition(qint64 at);
    void setPlaying(bool playing);
    void saveCurrentPage();

    Deps m_deps;
    QRgb m_bannerColor;
    qint64 m_position = 0;
    std::optional<qint64> m_lastPosition;
    std::optional<qint64> m_duration;
    bool m_narrationFailed = false;
    bool m_playing = false;
    bool m_scrolled = false;
    std::optional<qint64> m_currentPage;
    bool m_done = false;
    bool m_recordLoaded = false;
    std::optional<EducationChapter> m_nextChapter;
    QString m_cancelReason;
};

} // namespace tovra::magazine
