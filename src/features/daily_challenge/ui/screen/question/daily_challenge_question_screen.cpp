/*
 * Shows the day's question as a page: the timer, a badge with the difficulty, an optional picture,
 * the question, its options and a button floating over the scrolling content. The question is read
 * from the cubit once, in the constructor; after that the page itself only recolours the button
 * when the state changes. The page does not own the cubit, so it keeps a QPointer and checks it
 * before later use. The button launches questionSuccess, and destroying the page launches cancel.
 */
#include "features/daily_challenge/ui/screen/question/daily_challenge_question_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/daily_challenge/ui/bloc/challenge_question_cubit.h"
#include "features/daily_challenge/ui/challenge_look.h"
#include "features/daily_challenge/ui/screen/question/daily_challenge_answer.h"
#include "features/daily_challenge/ui/screen/question/question_linear_process.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_launch.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::daily_challenge {

namespace {

constexpr auto kQuestionRoute = "/daily_challenge/question";

QWidget *questionBadge(const Challenge &question, QWidget *parent)
{
    auto *badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("challengeQuestionBadge"));
    // Has the style sheet's background painted for this widget. The rule names the badge by its
    // id, so the labels and pictures inside do not take on the orange.
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("#challengeQuestionBadge { background: %1; "
                                        "border-radius: 12px; }")
                             .arg(palette::css(palette::kOrange)));
    auto *row = new QHBoxLayout(badge);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(4);
    const TextStyle style = kChallengeCaption.withColor(Qt::white).withWeight(600);
    // The two spaces here and the two before the level text widen the gap around the dividing line
    // beyond the row's spacing of 4.
    QLabel *label =
        challengeLabel(question.label + QStringLiteral("  "), style, Qt::AlignLeft, false, badge);
    label->setWordWrap(false);
    row->addWidget(label);
    row->addWidget(challengePicture(QStringLiteral("line.svg"), QSize(2, 14), badge));
    QLabel *level = challengeLabel(QStringLiteral("  ") + i18n(QStringLiteral("challenge_level")),
                                   style, Qt::AlignLeft, false, badge);
    level->setWordWrap(false);
    row->addWidget(level);
    // The first questionLevel stars are filled: at level 2, stars 0 and 1 are filled and star 2 is
    // white. A level of 0 or less leaves all three white, and one above 3 fills them all. The
    // object names tell the two kinds apart.
    for (int i = 0; i < 3; ++i) {
        QWidget *star =
            challengePicture(i < question.questionLevel ? QStringLiteral("star.svg")
                                                        : QStringLiteral("star_white.svg"),
                             QSize(14, 14), badge);
        star->setObjectName(i < question.questionLevel ? QStringLiteral("challengeStarFilled")
                                                       : QStringLiteral("challengeStarEmpty"));
        row->addWidget(star);
    }
    return badge;
}

// The picture fills the width; one that fails to load leaves no trace.
QWidget *questionImage(const QString &url, QWidget *parent)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QStringLiteral("challengeQuestionImage"));
    // Hidden, the label takes no room in the column. Only a successful load shows it, so a failed
    // one leaves the page as if there were no picture.
    image->hide();
    NetworkImageLoader::shared().load({.url = url}, image, [image](const ImageResult &result) {
        if (!result.ok())
            return;
        // The 32 stands for the page's left and right margins of 16. A parent 390 wide gives 358;
        // below 232 the floor of 200 takes over. The width is measured when the picture arrives,
        // so a later resize does not scale it again.
        const int width = qMax(image->parentWidget()->width() - 32, 200);
        image->setPixmap(
            QPixmap::fromImage(result.image.scaledToWidth(width, Qt::SmoothTransformation)));
        image->show();
    });
    return image;
}

} // namespace

DailyChallengeQuestionScreen::DailyChallengeQuestionScreen(ChallengeQuestionCubit &question,
                                                           QWidget *parent)
    : QWidget(parent), m_question(&question)
{
    setObjectName(QStringLiteral("DailyChallengeQuestionScreen"));
    fillBackground(*this, Qt::white);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TovraAppBar(
        {.title = i18n(QStringLiteral("challenge_question_title")), .divider = true}, this));
    auto *scroll = new ScrollPage({.margins = QMargins(16, 16, 16, 16), .spacing = 16}, this);
    page->addWidget(scroll, 1);
    QVBoxLayout *column = scroll->column();
    m_process = new QuestionLinearProcess(question, scroll->content());
    column->addWidget(m_process);
    const std::optional<Challenge> &shown = question.state().question;
    // Without a question there is no badge and no picture, and the title below stays empty.
    if (shown) {
        column->addWidget(questionBadge(*shown, scroll->content()), 0, Qt::AlignLeft);
        // hasImage may be true only when image holds a value, as it is dereferenced here.
        if (shown->hasImage())
            column->addWidget(questionImage(shown->image->trimmed(), scroll->content()));
    }
    QLabel *title =
        challengeLabel(shown ? shown->question : QString(), kChallengeHeading.withWeight(700),
                       Qt::AlignLeft, false, scroll->content());
    title->setObjectName(QStringLiteral("challengeQuestionTitle"));
    column->addWidget(title);
    m_answers = new DailyChallengeAnswer(question, scroll->content());
    column->addWidget(m_answers);
    column->addStretch(1);

    // The button is a child of the page and in no layout, so it stays in place while the content
    // scrolls. raise puts it above the scroll area, and placeChoose gives it its position.
    m_choose = new RoundedTovraButton({.title = i18n(QStringLiteral("challenge_choose")),
                                       .onPressed =
                                           [this] {
                                               if (m_question)
                                                   launch(this, m_question->questionSuccess());
                                           }},
                                      this);
    m_choose->setObjectName(QStringLiteral("challengeChoose"));
    m_choose->raise();
    connect(&question, &CoreBlocBase::stateChanged, this, [this] { renderChoose(); });
    // Sets the colour for the state the page opens with, as the connection only covers later
    // changes.
    renderChoose();
}

// There is no check here for an answer already given; that is left to cancel. No widget is passed
// to launch, as this one is being destroyed. If the cubit went first, the pointer is null and
// nothing is sent.
DailyChallengeQuestionScreen::~DailyChallengeQuestionScreen()
{
    // Leaving before an answer uses the day's chance.
    if (m_question)
        launch(nullptr, m_question->cancel());
}

void DailyChallengeQuestionScreen::push(NavigationServiceType &navigation,
                                        ChallengeQuestionCubit &question)
{
    launchRoute(nullptr, navigation.pushNamedPage(new DailyChallengeQuestionScreen(question),
                                                  QLatin1String(kQuestionRoute)));
}

// Colours the button by whether an option is chosen. Only the look changes: the button is not
// disabled, and a press without a choice still reaches questionSuccess.
void DailyChallengeQuestionScreen::renderChoose()
{
    if (!m_question)
        return;
    const ThemeData &theme = ThemeModel::current();
    // Starts from a copy of the present args, so the title and the press handler survive setArgs.
    RoundedTovraButton::Args args = m_choose->args();
    args.fillColor = m_question->state().chosen ? theme.primaryColor : theme.unselectedWidgetColor;
    args.borderColor = args.fillColor;
    m_choose->setArgs(std::move(args));
}

// No layout moves the button, so it has to be placed again whenever the page changes size.
void DailyChallengeQuestionScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChoose();
}

// On a page of 390 by 800 the button sits at x 16 and y 800 - 48 - 24 = 728, 358 wide. It reaches
// 72 up from the bottom edge, less than the 88 the answers leave free under the last option;
// raising either number here means checking that room. The local height hides the widget's own,
// hence this->height().
void DailyChallengeQuestionScreen::placeChoose()
{
    const int side = 16;
    const int height = 48;
    m_choose->setGeometry(side, this->height() - height - 24, width() - 2 * side, height);
}

} // namespace tovra::daily_challenge
