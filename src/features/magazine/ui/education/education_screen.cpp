/*
 * Builds the course page once and then refreshes it from the notifier. The constructor lays out a
 * stack with a loading placeholder and a scroll page, which holds the welcome card with its
 * progress panel and the list of parts. It then ties the notifier's changed signal to render().
 * Taps go the other way: the welcome button asks the notifier to pick a chapter, while search and
 * back go straight to navigation. The screen owns the notifier and the part widgets only refer to
 * it.
 */
#include "features/magazine/ui/education/education_screen.h"

#include "core/i18n.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/education/edu_section.h"
#include "features/magazine/ui/education/education_change_notifier.h"
#include "features/magazine/ui/education/education_skeleton_loader.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::magazine {

/// The grey track and its fill from the left; a fill of none takes the whole track.
class EducationProgressBar final : public QWidget
{
public:
    explicit EducationProgressBar(QWidget *parent) : QWidget(parent) { setFixedHeight(8); }
    void setFill(std::optional<double> width)
    {
        m_fill = width;
        update();
    }
    // Worked out when painting, so a resize needs no new setFill(). The caller derives the width
    // from the window, not from this bar, hence the clamp: 300 on a bar 259 wide becomes 259.
    [[nodiscard]] double fillWidth() const
    {
        return m_fill ? std::clamp(*m_fill, 0.0, double(width())) : double(width());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(magazineTrackColor());
        painter.drawRoundedRect(rect(), 4, 4);
        painter.setBrush(QColor(palette::kOrange));
        painter.drawRoundedRect(QRectF(0, 0, fillWidth(), height()), 4, 4);
    }

private:
    std::optional<double> m_fill;
};

namespace {

// No layout measures these pictures, so the fixed size has to cover them by hand: the teacher ends
// at 60 + 96 = 156 across and 110 down. Created last, it is painted over the circle it overlaps.
QWidget *welcomeDecorations(QWidget *card)
{
    auto *decor = new QWidget(card);
    decor->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *circle =
        magazinePicture(QStringLiteral("edu/edu_pattern_circle.svg"), QSize(80, 80), decor);
    circle->move(40, 0);
    auto *dash = magazinePicture(QStringLiteral("edu/edu_pattern_dash.svg"), QSize(60, 20), decor);
    dash->move(0, 70);
    auto *teacher = magazinePicture(QStringLiteral("edu/edu_teacher.svg"), QSize(96, 110), decor);
    teacher->move(60, 0);
    decor->setFixedSize(156, 110);
    return decor;
}

} // namespace

EducationScreen::EducationScreen(std::unique_ptr<EducationChangeNotifier> notifier,
                                 EducationNavigator &navigator, NavigationServiceType &navigation,
                                 QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::move(notifier))
    , m_navigator(navigator)
    , m_navigation(navigation)
{
    setObjectName(QStringLiteral("EducationScreen"));
    // A QWidget subclass needs this attribute for its style sheet background to be painted; the id
    // selector keeps the rule off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#EducationScreen { background: %1; }").arg(magazinePageColor().name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new TovraAppBar(
        {.title = i18n(QStringLiteral("education")), .onBack = [this] { m_navigation.pop(); }},
        this);
    auto *search = new TapArea(
        [this] {
            EduTracking::trackSearch();
            m_navigator.toSearch();
        },
        bar);
    search->setObjectName(QStringLiteral("educationSearch"));
    search->setCursor(Qt::PointingHandCursor);
    search->setFixedSize(40, 40);
    auto *searchIcon = magazinePicture(QStringLiteral("edu/edu_search.svg"), QSize(24, 24), search);
    searchIcon->move(8, 8);
    bar->addAction(search);
    column->addWidget(bar);

    m_stack = new QStackedWidget(this);
    // render() selects pages by number, so the order of the addWidget() calls matters: placeholder
    // 0, content 1.
    m_stack->addWidget(new EducationSkeletonLoader(m_stack));
    auto *page = new ScrollPage({.margins = QMargins(16, 8, 16, 24), .spacing = 16}, m_stack);

    auto *card = new QWidget(page->content());
    card->setObjectName(QStringLiteral("welcomeCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#welcomeCard { background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:1, stop:0 %1, stop:1 %2); border-radius: 16px; }")
                            .arg(palette::css(palette::kPrimary), palette::css(palette::kNavy)));
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->setSpacing(12);
    auto *top = new QHBoxLayout;
    auto *greetings = new QVBoxLayout;
    m_greeting = magazineLabel(QString(), 20, 700, Qt::white, card);
    m_greeting->setObjectName(QStringLiteral("greeting"));
    // Rich text lets the greeting colour the name, which is why render() must escape the name it
    // inserts.
    m_greeting->setTextFormat(Qt::RichText);
    greetings->addWidget(m_greeting);
    greetings->addWidget(
        magazineLabel(i18n(QStringLiteral("magazine_welcome_line")), 16, 500, Qt::white, card));
    m_welcomeButton =
        new RoundedTovraButton({.title = i18n(QStringLiteral("magazine_start_learning")),
                                .onPressed = [this] { onWelcomeButton(); },
                                .fillColor = QColor(Qt::white),
                                .textColor = magazinePrimaryColor()},
                               card);
    m_welcomeButton->setObjectName(QStringLiteral("welcomeButton"));
    greetings->addWidget(m_welcomeButton);
    top->addLayout(greetings, 1);
    top->addWidget(welcomeDecorations(card), 0, Qt::AlignBottom);
    cardColumn->addLayout(top);

    auto *panel = new QWidget(card);
    panel->setObjectName(QStringLiteral("progressPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#progressPanel { background: white; border-radius: 12px; }"));
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(12, 12, 12, 12);
    panelRow->setSpacing(12);
    m_progressPicture = new QLabel(panel);
    m_progressPicture->setFixedSize(40, 40);
    panelRow->addWidget(m_progressPicture);
    auto *progressColumn = new QVBoxLayout;
    progressColumn->setSpacing(8);
    m_progressText = magazineLabel(QString(), 14, 400, magazineTextColor(), panel);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    m_progressText->setTextFormat(Qt::RichText);
    progressColumn->addWidget(m_progressText);
    m_bar = new EducationProgressBar(panel);
    m_bar->setObjectName(QStringLiteral("progressBar"));
    progressColumn->addWidget(m_bar);
    panelRow->addLayout(progressColumn, 1);
    cardColumn->addWidget(panel);
    page->column()->addWidget(card);

    m_partsBlock = new QWidget(page->content());
    m_partsBlock->setObjectName(QStringLiteral("partsBlock"));
    m_partsBlock->setAttribute(Qt::WA_StyledBackground);
    m_partsBlock->setStyleSheet(
        QStringLiteral("#partsBlock { background: white; border-radius: 12px; }"));
    m_parts = new QVBoxLayout(m_partsBlock);
    m_parts->setContentsMargins(0, 0, 0, 0);
    m_parts->setSpacing(0);
    page->column()->addWidget(m_partsBlock);
    page->column()->addStretch(1);
    m_stack->addWidget(page);
    column->addWidget(m_stack, 1);

    // Loading began in the notifier's constructor, before this connection existed, so the direct
    // render() call picks up whatever it already holds.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

// Members are destroyed before QWidget deletes its children, so the destructor of a part widget
// runs after its model is gone and must not use it.
EducationScreen::~EducationScreen()
{
    m_notifier->dispose();
}

// The count only selects the tracking event. A finished course, whose button offers a review, is
// tracked as continuing too, because its count is not 0.
void EducationScreen::onWelcomeButton()
{
    if (m_notifier->totalDone() != 0)
        EduTracking::trackContinueLearn();
    else
        EduTracking::trackStartLearn();
    m_notifier->startLearn();
}

void EducationScreen::render()
{
    const EducationChangeNotifier &model = *m_notifier;
    m_stack->setCurrentIndex(model.isLoading() ? 0 : 1);
    // The widgets below keep their initial texts until loading ends, whether by success or
    // failure.
    if (model.isLoading())
        return;
    m_greeting->setText(i18n(QStringLiteral("magazine_greeting"),
                             {{QStringLiteral("colour"), palette::css(palette::kYellow)},
                              {QStringLiteral("name"), model.name().toHtmlEscaped()}}));
    const int done = model.totalDone();
    const int total = model.totalChapter();
    // Starts from the current arguments so that the callback and colours survive the title change.
    // With 10 chapters, 0 done offers to start, 3 to continue and 10 to review.
    RoundedTovraButton::Args welcome = m_welcomeButton->args();
    welcome.title = done == total ? i18n(QStringLiteral("magazine_review_lessons"))
                    : done != 0   ? i18n(QStringLiteral("magazine_continue_learning"))
                                  : i18n(QStringLiteral("magazine_start_learning"));
    m_welcomeButton->setArgs(std::move(welcome));
    if (model.isCompleted()) {
        m_progressPicture->setPixmap(
            magazinePixmap(QStringLiteral("edu/edu_welcome_congrats.svg"), QSize(40, 40)));
        m_progressText->setText(i18n(QStringLiteral("magazine_all_done")));
        m_bar->hide();
    } else {
        m_progressPicture->setPixmap(
            magazinePixmap(QStringLiteral("edu/grad_hat.png"), QSize(40, 40)));
        m_progressText->setText(i18n(QStringLiteral("magazine_progress"),
                                     {{QStringLiteral("done"), QString::number(done)},
                                      {QStringLiteral("total"), QString::number(total)}}));
        // percentage() is none only when done equals total, and that case took the other branch,
        // so the bar gets a real width here.
        m_bar->setFill(model.percentage());
        m_bar->show();
    }
    // The notifier stores its course once, so a size difference marks its arrival and the widgets
    // are built then. Later signals find equal sizes and refresh the existing widgets instead of
    // discarding them with their state, such as whether a part is expanded.
    if (m_sections.size() != std::size_t(model.educationSections().size())) {
        // deleteLater() waits for the event loop, so a part still handling an event is not
        // destroyed under it. The container is cleared at once, as its pointers are about to
        // dangle.
        for (EducationSectionWg *section : m_sections)
            section->deleteLater();
        m_sections.clear();
        int position = 0;
        for (const EducationSection &part : model.educationSections()) {
            // The position ties the widget to the notifier's lock rules, so it must follow the
            // list order: the second part gets 1, the position that waits for verification.
            auto *section =
                new EducationSectionWg(part, position++, *m_notifier, m_navigation, m_partsBlock);
            m_parts->addWidget(section);
            m_sections.push_back(section);
        }
    } else {
        for (EducationSectionWg *section : m_sections)
            section->render();
    }
    // Without parts the white block would have nothing to show, so it is hidden, as after a failed
    // fetch.
    m_partsBlock->setVisible(!m_sections.empty());
}

} // namespace tovra::magazine
