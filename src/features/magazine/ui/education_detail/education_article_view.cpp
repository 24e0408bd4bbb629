/*
 * Builds the whole lesson page once in the constructor and afterwards refreshes only the parts
 * that change. Taps and slider moves go to the notifier, and its signals lead back to render
 * methods that read the current state from it. The bottom bar lies over the scroll area instead of
 * in a layout, so it is positioned by hand when shown or resized. Destroying the view disposes the
 * notifier, which is when progress is saved.
 */
#include "features/magazine/ui/education_detail/education_article_view.h"

#include "core/i18n.h"
#include "features/magazine/magazine_hooks.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"
#include "features/magazine/ui/education_detail/education_article_page.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::magazine {

namespace {

constexpr qint64 kMinute = 60'000'000; // microseconds

QString playPicture(bool playing)
{
    return playing ? QStringLiteral("edu/edu_pause.svg") : QStringLiteral("edu/edu_play.svg");
}

// The picture fills the tap area. A caller that has to change the picture later passes `shown` to
// receive its label; one with a fixed picture passes nullptr.
TapArea *pictureButton(const QString &asset, int size, std::function<void()> onTap, QLabel **shown,
                       QWidget *parent)
{
    auto *button = new TapArea(std::move(onTap), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size, size);
    auto *picture = magazinePicture(asset, QSize(size, size), button);
    picture->move(0, 0);
    if (shown)
        *shown = picture;
    return button;
}

} // namespace

EducationArticleView::EducationArticleView(std::unique_ptr<EducationArticleChangeNotifier> notifier,
                                           QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("EducationArticleView"));
    // A QWidget subclass paints a style sheet background only with this attribute. Selecting by
    // object name keeps the rule from reaching the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EducationArticleView { background: white; }"));
    EducationArticleChangeNotifier &model = *m_notifier;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_page = new ScrollPage({.margins = QMargins(16, 12, 16, 0), .spacing = 16}, this);
    outer->addWidget(m_page);
    QWidget *content = m_page->content();
    QVBoxLayout *column = m_page->column();

    auto *top = new QHBoxLayout;
    m_label = magazineLabel(QString(), 13, 500, magazineMutedColor(), content);
    m_label->setObjectName(QStringLiteral("articleLabel"));
    top->addWidget(m_label, 1);
    auto *exit = pictureButton(
        QStringLiteral("edu/edu_exit.svg"), 28,
        [this] {
            // Tracked first, because onCancel() may close the lesson, after which the name could
            // no longer be read.
            EduTracking::trackDropChapter(m_notifier->name());
            m_notifier->onCancel();
        },
        nullptr, content);
    exit->setObjectName(QStringLiteral("articleExit"));
    top->addWidget(exit);
    column->addLayout(top);

    auto *title = magazineLabel(model.chapter().title, 22, 700, magazineTextColor(), content);
    title->setObjectName(QStringLiteral("articleTitle"));
    column->addWidget(title);

    auto *banner = new QLabel(content);
    banner->setObjectName(QStringLiteral("articleBanner"));
    banner->setFixedHeight(160);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                              .arg(palette::css(model.bannerColor())));
    banner->setPixmap(magazinePixmap(QStringLiteral("edu/edu_chapter.png"), QSize(130, 130)));
    column->addWidget(banner);

    auto *narration = new QWidget(content);
    narration->setObjectName(QStringLiteral("narrationBox"));
    narration->setAttribute(Qt::WA_StyledBackground);
    narration->setStyleSheet(
        QStringLiteral("#narrationBox { background: %1; border-radius: 12px; }")
            .arg(palette::css(palette::kPageGrey)));
    auto *narrationRow = new QHBoxLayout(narration);
    narrationRow->setContentsMargins(12, 10, 12, 10);
    narrationRow->setSpacing(12);
    // One of two play buttons. Each stores its picture label in its own member, so renderPlaying()
    // can keep both in step.
    m_play = pictureButton(
        playPicture(false), 40, [this] { togglePlay(); }, &m_playPicture, narration);
    m_play->setObjectName(QStringLiteral("narrationPlay"));
    narrationRow->addWidget(m_play);
    auto *times = new QVBoxLayout;
    auto *timeRow = new QHBoxLayout;
    m_positionText = magazineLabel(QString(), 12, 500, magazineMutedColor(), narration);
    m_positionText->setObjectName(QStringLiteral("narrationPosition"));
    m_durationText = magazineLabel(QString(), 12, 500, magazineMutedColor(), narration);
    m_durationText->setObjectName(QStringLiteral("narrationDuration"));
    timeRow->addWidget(m_positionText);
    timeRow->addStretch(1);
    timeRow->addWidget(m_durationText);
    times->addLayout(timeRow);
    m_slider = new QSlider(Qt::Horizontal, narration);
    m_slider->setObjectName(QStringLiteral("narrationSlider"));
    // sliderMoved is sent while the user drags, not when renderPosition() sets the value. With
    // valueChanged, each position report would trigger a seek of its own. The slider counts whole
    // seconds, the unit seed() takes.
    connect(m_slider, &QSlider::sliderMoved, this,
            [this](int seconds) { m_notifier->seed(double(seconds)); });
    times->addWidget(m_slider);
    m_unplayable = magazineLabel(i18n(QStringLiteral("narration_unplayable")), 12, 500,
                                 magazineMutedColor(), narration);
    m_unplayable->setObjectName(QStringLiteral("narrationUnplayable"));
    m_unplayable->setWordWrap(true);
    m_unplayable->hide();
    times->addWidget(m_unplayable);
    narrationRow->addLayout(times, 1);
    column->addWidget(narration);

    // Each page of the chapter becomes its own widget, in stored order, and all of them share the
    // one outer scroll area.
    for (const EducationPage &page : model.chapter().pages)
        column->addWidget(new EducationArticlePage(page, magazineHooks().downloadUrl, content));

    // The label text decides this, not the chapter's id or index: the button appears only when the
    // label from chapterLabels equals what chapterLabel(0, 0) returns. It is checked once, while
    // the page is being built.
    if (model.name() == chapterLabel(0, 0)) {
        auto *saving = new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_saving_cta")),
                                               .onPressed = [this] { m_notifier->toSaving(); },
                                               .fillColor = QColor(palette::kOrange)},
                                              content);
        saving->setObjectName(QStringLiteral("savingButton"));
        column->addWidget(saving);
    }

    // The quiz button and the card below are both created here, and renderNext() shows exactly one
    // of them. Either way the press ends in onDoneButton().
    m_quizButton = new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_summary_quiz")),
                                           .onPressed = [this] { m_notifier->onDoneButton(); }},
                                          content);
    m_quizButton->setObjectName(QStringLiteral("nextQuizButton"));
    column->addWidget(m_quizButton);
    m_next = new QWidget(content);
    m_next->setObjectName(QStringLiteral("nextChapterCard"));
    m_next->setAttribute(Qt::WA_StyledBackground);
    m_next->setStyleSheet(
        QStringLiteral("#nextChapterCard { background: %1; border-radius: 12px; }")
            .arg(palette::css(palette::kPageGrey)));
    auto *nextColumn = new QVBoxLayout(m_next);
    nextColumn->setContentsMargins(12, 12, 12, 12);
    auto *nextRow = new QHBoxLayout;
    auto *nextPicture = new QLabel(m_next);
    nextPicture->setFixedSize(56, 56);
    nextPicture->setAlignment(Qt::AlignCenter);
    nextPicture->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;")
                                   .arg(palette::css(model.bannerColor())));
    nextPicture->setPixmap(magazinePixmap(QStringLiteral("edu/edu_chapter.png"), QSize(44, 44)));
    nextRow->addWidget(nextPicture);
    auto *nextTexts = new QVBoxLayout;
    nextTexts->addWidget(magazineLabel(i18n(QStringLiteral("magazine_next_chapter")), 12, 500,
                                       magazineMutedColor(), m_next));
    m_nextTitle = magazineLabel(QString(), 15, 700, magazineTextColor(), m_next);
    m_nextTitle->setObjectName(QStringLiteral("nextChapterTitle"));
    nextTexts->addWidget(m_nextTitle);
    nextRow->addLayout(nextTexts, 1);
    nextColumn->addLayout(nextRow);
    m_nextButton = new RoundedTovraButton(
        {.title = QString(), .onPressed = [this] { m_notifier->onDoneButton(); }}, m_next);
    m_nextButton->setObjectName(QStringLiteral("doneButton"));
    nextColumn->addWidget(m_nextButton);
    column->addWidget(m_next);
    // Leaves room at the end of the column, so that the bar lying over the page does not cover the
    // last card when scrolled right down.
    column->addSpacing(TovraAppBar::kHeight + 16);

    // A child of the view rather than of the scrolled content, so it stays in place while the page
    // moves. It starts hidden, matching the notifier's initial isScrolled() of false.
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("articleBottomBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar->setStyleSheet(QStringLiteral("#articleBottomBar { background: white; "
                                              "border-top: 1px solid %1; }")
                                   .arg(palette::css(palette::kDivider)));
    auto *barRow = new QHBoxLayout(m_bottomBar);
    barRow->setContentsMargins(16, 6, 16, 6);
    auto *back = new AppBarBackButton(magazineTextColor(), m_bottomBar);
    connect(back, &QAbstractButton::clicked, this, [this] { m_notifier->close(); });
    barRow->addWidget(back);
    barRow->addStretch(1);
    barRow->addWidget(pictureButton(
        playPicture(false), 40, [this] { togglePlay(); }, &m_barPlayPicture, m_bottomBar));
    barRow->addStretch(1);
    auto *up = new TapArea([this] { scrollToTop(); }, m_bottomBar);
    up->setObjectName(QStringLiteral("scrollToTop"));
    up->setFixedSize(32, 32);
    auto *arrow = magazineLabel(QStringLiteral("↑"), 22, 700, magazinePrimaryColor(), up);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setGeometry(0, 0, 32, 32);
    barRow->addWidget(up);
    m_bottomBar->hide();

    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setDuration(200);
    // This curve first moves slightly away from the target: from offset 1000 it goes a little
    // above 1000 before running to 0. The scroll bar limits values beyond its range.
    m_scrollAnimation->setEasingCurve(QEasingCurve::InBack);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &at) { m_page->verticalScrollBar()->setValue(at.toInt()); });
    connect(m_page->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int offset) {
        // The height is read on each scroll and not stored, so the threshold follows the current
        // value.
        m_notifier->setScrollOffset(offset, SizeConfig::screenHeight());
    });

    // The notifier also emits this when the narration fails to load, so renderPosition() must run
    // here for the "unplayable" line to appear.
    connect(&model, &EducationArticleChangeNotifier::durationChanged, this, [this] {
        renderLabel();
        renderPosition();
    });
    connect(&model, &EducationArticleChangeNotifier::positionChanged, this,
            [this] { renderPosition(); });
    connect(&model, &EducationArticleChangeNotifier::playingChanged, this,
            [this] { renderPlaying(); });
    connect(&model, &EducationArticleChangeNotifier::nextChapterChanged, this,
            [this] { renderNext(); });
    // The bar is placed as well as shown, since no layout gives it a position.
    connect(&model, &EducationArticleChangeNotifier::scrolledChanged, this, [this] {
        m_bottomBar->setVisible(m_notifier->isScrolled());
        placeBottomBar();
    });
    // The signals report only later changes, so the first state has to be drawn by hand. Until the
    // loads finish this shows "--" minutes, 00:00 and the card without a chapter title.
    renderLabel();
    renderPosition();
    renderPlaying();
    renderNext();
}

EducationArticleView::~EducationArticleView()
{
    // Disposing here saves the progress and detaches the player's callback while the child widgets
    // still exist. The notifier's own destructor runs afterwards and finds the work done.
    m_notifier->dispose();
}

void EducationArticleView::togglePlay()
{
    // The notifier's state decides, not the picture on the pressed button, so both play buttons
    // act alike.
    if (m_notifier->isPlaying())
        m_notifier->pauseAudio();
    else
        m_notifier->playAudio();
}

void EducationArticleView::scrollToTop()
{
    // A tap during a running animation starts again from the offset reached so far, not from the
    // earlier start value.
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(m_page->verticalScrollBar()->value());
    m_scrollAnimation->setEndValue(0);
    m_scrollAnimation->start();
}

void EducationArticleView::renderLabel()
{
    const auto duration = m_notifier->duration();
    // The length is in milliseconds, so it is scaled to microseconds before the division, which
    // drops the remainder: 150000 ms gives 2 minutes and 59000 ms gives 0.
    const QString minutes =
        duration ? QString::number(*duration * 1000 / kMinute) : QStringLiteral("--");
    m_label->setText(
        m_notifier->name() + QStringLiteral(" • ") +
        i18n(QStringLiteral("magazine_listen_minutes"), {{QStringLiteral("minutes"), minutes}}));
}

void EducationArticleView::renderPosition()
{
    m_unplayable->setVisible(m_notifier->narrationFailed());
    const auto duration = m_notifier->duration();
    const qint64 position = m_notifier->position();
    m_positionText->setText(getDurationFormat(position));
    m_durationText->setText(getDurationFormat(duration));
    const int maximum = duration ? int(*duration / 1000) : 0;
    // The maximum goes first because a slider cuts its value to the current range. At 150 s into a
    // 300 s narration, setting the value under the default maximum of 99 would leave the handle at
    // 99. Without a length the range is 0 and the handle stays at the start.
    m_slider->setMaximum(maximum);
    // While the user holds the handle, playback reports must not pull it away. The minimum keeps a
    // position beyond the length at the end of the track.
    if (!m_slider->isSliderDown())
        m_slider->setValue(std::min(int(position / 1000), maximum));
}

void EducationArticleView::renderPlaying()
{
    const QString asset = playPicture(m_notifier->isPlaying());
    m_playPicture->setPixmap(magazinePixmap(asset, QSize(40, 40)));
    m_barPlayPicture->setPixmap(magazinePixmap(asset, QSize(40, 40)));
}

void EducationArticleView::renderNext()
{
    const auto &next = m_notifier->nextChapter();
    // With no next chapter this is false, so the card stays visible with an empty title and its
    // button reads as "done".
    const bool quiz = next && next->type() == EducationSectionType::quiz;
    m_quizButton->setVisible(quiz);
    m_next->setVisible(!quiz);
    m_nextTitle->setText(next ? next->title : QString());
    // The arguments are copied and only the title is replaced, which keeps the press handler set
    // in the constructor.
    RoundedTovraButton::Args args = m_nextButton->args();
    args.title = m_notifier->titleDoneButton();
    m_nextButton->setArgs(std::move(args));
}

void EducationArticleView::placeBottomBar()
{
    // The bar covers the full width of the bottom kHeight pixels. Raising it keeps it above the
    // scroll page, which fills the same area.
    m_bottomBar->setGeometry(0, height() - TovraAppBar::kHeight, width(), TovraAppBar::kHeight);
    m_bottomBar->raise();
}

void EducationArticleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout resizes only the scroll page, so without this call the bar would keep its old
    // width and position.
    placeBottomBar();
}

} // namespace tovra::magazine
