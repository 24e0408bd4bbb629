#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QSlider;
class QVariantAnimation;

namespace tovra {
class RoundedTovraButton;
class ScrollPage;
class TapArea;
} // namespace tovra

namespace tovra::magazine {

class EducationArticleChangeNotifier;

/// An article chapter: its pages one under the other on one scrolling page, with the banner,
/// the narration and the way to the next chapter. Owns its state holder.
class EducationArticleView final : public QWidget
{
    Q_OBJECT

public:
    explicit EducationArticleView(std::unique_ptr<EducationArticleChangeNotifier> notifier,
                                  QWidget *parent = nullptr);
    ~EducationArticleView() override;

    [[nodiscard]] EducationArticleChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] TapArea *playButton() const { return m_play; }
    [[nodiscard]] QSlider *slider() const { return m_slider; }
    void scrollToTop();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void renderLabel();
    void renderPosition();
    void renderPlaying();
    void renderNext();
    void placeBottomBar();
    void togglePlay();

    std::unique_ptr<EducationArticleChangeNotifier> m_notifier;
    ScrollPage *m_page = nullptr;
    QLabel *m_label = nullptr;
    TapArea *m_play = nullptr;
    QLabel *m_playPicture = nullptr;
    QLabel *m_positionText = nullptr;
    QLabel *m_durationText = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_unplayable = nullptr;
    QWidget *m_next = nullptr;
    QLabel *m_nextTitle = nullptr;
    RoundedTovraButton *m_nextButton = nullptr;
    RoundedTovraButton *m_quizButton = nullptr;
    QWidget *m_bottomBar = nullptr;
    QLabel *m_barPlayPicture = nullptr;
    QVariantAnimation *m_scrollAnimation = nullptr;
};

} // namespace tovra::magazine
