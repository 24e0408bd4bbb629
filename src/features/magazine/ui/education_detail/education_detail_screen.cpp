/*
 * Shows one lesson in two stages: first a waiting column with a close control and a spinner, then
 * the chapter itself. The constructor builds the waiting column and starts load(), which asks the
 * repository for the chapter and passes a successful result to show(). That hides the waiting
 * column and puts a quiz or an article view in the same layout. Each of those views gets its own
 * state holder, built from the route arguments and the injected dependencies.
 */
#include "features/magazine/ui/education_detail/education_detail_screen.h"

#include "core/launch.h"
#include "features/magazine/domain/magazine_education_repository.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/education_detail/education_article_change_notifier.h"
#include "features/magazine/ui/education_detail/education_article_view.h"
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "features/magazine/ui/education_detail/education_quiz_view.h"
#include "features/magazine/ui/magazine_style.h"
#include "platform/audio/audio_player.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/states/platform_loading_indicator.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::magazine {

EducationDetailScreen::EducationDetailScreen(EducationDetailArgs args, Deps deps, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_deps(std::move(deps))
{
    // The style rule selects by this object name, so the white background stays on the screen
    // itself and does not cascade into its child widgets.
    setObjectName(QStringLiteral("EducationDetailScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EducationDetailScreen { background: white; }"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_waiting = new QWidget(this);
    auto *waiting = new QVBoxLayout(m_waiting);
    waiting->setContentsMargins(0, 0, 0, 0);
    waiting->addWidget(new TovraAppBar({.onBack = [this] { m_deps.navigator.pop(); },
                                        .leading = AppBarBackButton::Kind::close,
                                        .centerTitle = false,
                                        .foregroundColor = magazinePrimaryColor()},
                                       m_waiting));
    waiting->addStretch(1);
    waiting->addWidget(new PlatformLoadingIndicator(32, std::nullopt, m_waiting), 0,
                       Qt::AlignCenter);
    waiting->addStretch(1);
    m_column->addWidget(m_waiting);
    // Has to be set before load() is called, because load() dereferences it straight away.
    m_repository = m_deps.repository();
    launch(this, load());
}

// Defaulted here and not in the header, where MagazineEducationRepository is only forward
// declared: the unique_ptr needs the complete type to delete it.
EducationDetailScreen::~EducationDetailScreen() = default;

QCoro::Task<> EducationDetailScreen::load()
{
    // The screen can be closed while the request is pending. The guarded pointer turns null then,
    // and no member is touched after the co_await without checking it.
    const QPointer<EducationDetailScreen> self(this);
    MagazineEducationRepository &repository = *m_repository;
    QString id = m_args.chapterId;
    std::optional<EducationChapter> chapter;
    try {
        chapter = co_await repository.getEducationSectionDetail(std::move(id));
    } catch (const std::exception &) {
        // Stays on the indicator with its close control.
    }
    if (self && chapter)
        show(*chapter);
}

void EducationDetailScreen::show(const EducationChapter &chapter)
{
    // A hidden widget takes no room in the box layout, so the content added below fills the whole
    // screen.
    m_waiting->hide();
    if (chapter.type() == EducationSectionType::quiz) {
        // The factory is called again because the state holder takes ownership of its repository,
        // while the screen keeps the one load() used. The chapter is copied into Deps, since the
        // reference points into the coroutine frame of load().
        m_content = new EducationQuizView(
            std::make_unique<EducationQuizChangeNotifier>(EducationQuizChangeNotifier::Deps{
                chapter, m_args.index, m_args.hasWatchList, m_args.chapterLabels,
                m_deps.repository(), m_deps.navigator}),
            this);
    } else {
        // Each type other than quiz is shown as an article. The audio factory may be left empty,
        // and calling an empty std::function throws, so it is tested first and the notifier gets a
        // null player instead.
        m_content = new EducationArticleView(
            std::make_unique<EducationArticleChangeNotifier>(EducationArticleChangeNotifier::Deps{
                chapter, m_args.index, m_args.hasWatchList, m_args.chapterLabels,
                m_deps.repository(), m_deps.navigator, m_deps.downloadUrl,
                m_deps.createAudioPlayer ? m_deps.createAudioPlayer() : nullptr}),
            this);
    }
    m_column->addWidget(m_content);
}

} // namespace tovra::magazine
