/*
 * Lays out a quiz as an exit bar, a question counter, the question pages and a row with two
 * buttons, and keeps them in step with the notifier. Presses go to the notifier, which changes its
 * state and moves the pages through the shared page controller. Its changed signal then runs
 * render(), which reads the state back into the counter, the pages and the buttons. The widgets
 * keep no quiz state of their own, so render() can run at any time after construction.
 */
#include "features/magazine/ui/education_detail/education_quiz_view.h"

#include "core/i18n.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "features/magazine/ui/education_detail/quiz_question_page.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/page_view.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::magazine {

EducationQuizView::EducationQuizView(std::unique_ptr<EducationQuizChangeNotifier> notifier,
                                     QWidget *parent)
    : QWidget(parent), m_notifier(std::move(notifier))
{
    setObjectName(QStringLiteral("EducationQuizView"));
    // Without this attribute a QWidget subclass ignores the background from its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EducationQuizView { background: %1; }")
                      .arg(palette::css(palette::kPageGrey)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(TovraAppBar::kHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 0, 16, 0);
    barRow->addStretch(1);
    auto *exit = new TapArea(
        [this] {
            // Tracked before close(), which pops the lesson.
            EduTracking::trackQuizzExit();
            m_notifier->close();
        },
        bar);
    exit->setObjectName(QStringLiteral("quizExit"));
    exit->setCursor(Qt::PointingHandCursor);
    exit->setFixedSize(28, 28);
    magazinePicture(QStringLiteral("edu/edu_exit.svg"), QSize(28, 28), exit)->move(0, 0);
    barRow->addWidget(exit);
    column->addWidget(bar);

    // Created empty: the render() call at the end of the constructor fills in the text.
    m_counter = magazineLabel(QString(), 15, 600, magazinePrimaryColor(), this);
    m_counter->setObjectName(QStringLiteral("quizCounter"));
    m_counter->setContentsMargins(16, 0, 16, 0);
    column->addWidget(m_counter);

    // Only the buttons move between the questions.
    m_pageView = new PageView(m_notifier->pageController(), {.userSwipes = false}, this);
    // All pages are built up front and kept for the life of the view, because render() walks
    // m_pages and would hit a dangling pointer if a page were deleted while out of view. They
    // start hidden, since a child widget would otherwise appear together with its parent.
    for (const EducationPage &page : m_notifier->chapter().pages) {
        auto *questionPage = new QuizQuestionPage(page, *m_notifier, m_pageView);
        questionPage->setProperty(PageView::kKeepAlive, true);
        questionPage->hide();
        m_pages.push_back(questionPage);
    }
    // The builder hands out the existing page for an index and does not create one, so it ignores
    // the parent it is offered.
    m_pageView->setPages(int(m_pages.size()),
                         [this](int index, QWidget *) -> QWidget * { return m_pages.at(index); });
    // Closes the loop between controller and state: a page reported in view becomes the current
    // page. After a button press it usually is already, and setCurrentPage() then does nothing.
    connect(m_pageView, &PageView::pageChanged, m_notifier.get(),
            &EducationQuizChangeNotifier::setCurrentPage);
    column->addWidget(m_pageView, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    m_back = new RoundedTovraButton({.title = i18n(QStringLiteral("back question")),
                                     .onPressed = [this] { m_notifier->previousQuestion(); },
                                     .fillColor = QColor(Qt::white),
                                     .textColor = magazinePrimaryColor(),
                                     .bordered = true},
                                    this);
    m_back->setObjectName(QStringLiteral("quizBack"));
    // One button serves both steps. Whether it advances or finishes is decided at the moment of
    // the press, from the same isLastPage() that picks its title in render().
    m_next = new RoundedTovraButton({.title = QString(),
                                     .onPressed =
                                         [this] {
                                             if (m_notifier->isLastPage())
                                                 m_notifier->onFinish();
                                             else
                                                 m_notifier->nextQuestion();
                                         }},
                                    this);
    m_next->setObjectName(QStringLiteral("quizNext"));
    // The left button keeps its room while invisible.
    QSizePolicy keep = m_back->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_back->setSizePolicy(keep);
    buttons->addWidget(m_back, 1);
    buttons->addWidget(m_next, 1);
    column->addLayout(buttons);

    // The signal only reports later changes, so the first state has to be rendered by hand. This
    // comes last because render() uses the counter, the pages and both buttons.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

// Disposing here saves the progress before the members are destroyed. The notifier's destructor
// calls dispose() again, which then returns early.
EducationQuizView::~EducationQuizView()
{
    m_notifier->dispose();
}

// Rebuilds every visible part on each change, because the signal does not say what changed. Pages
// are zero-based and shown from one: page 0 of 5 reads 1/5, with the left button hidden, and page
// 4 reads 5/5, with the finish title on the right button.
void EducationQuizView::render()
{
    const EducationQuizChangeNotifier &model = *m_notifier;
    m_counter->setText(i18n(QStringLiteral("question")) + QLatin1Char(' ') +
                       QString::number(model.currentPage() + 1) + QLatin1Char('/') +
                       QString::number(model.pageCount()));
    for (QuizQuestionPage *page : m_pages)
        page->render();
    m_back->setVisible(model.currentPage() > 0);
    // The current arguments are copied and only the title is replaced, so the press handler given
    // in the constructor survives.
    RoundedTovraButton::Args next = m_next->args();
    next.title = model.isLastPage() ? i18n(QStringLiteral("finish question"))
                                    : i18n(QStringLiteral("next question"));
    m_next->setArgs(std::move(next));
}

} // namespace tovra::magazine
