/*
 * Shows one quiz question as formatted text with a tappable box for each option. The page parses
 * its content once, at construction, and builds the boxes from the result. A tap only reports the
 * option to the notifier; the boxes change when render() is called, which asks for the chosen
 * answer and gives each box its look. The look decides the picture, the text colour and the
 * painted border.
 */
#include "features/magazine/ui/education_detail/quiz_question_page.h"

#include "features/magazine/ui/education_detail/education_quiz_change_notifier.h"
#include "features/magazine/ui/magazine_style.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

struct Look
{
    const char *picture;
    QRgb color;
};

// isSelected gets the incorrect picture because answerTypeOf() tests for the right option first:
// what remains is a chosen option that was not matched as correct.
Look lookOf(AnswerType type)
{
    switch (type) {
    case AnswerType::isSelected:
        return {"edu/edu_incorrect.svg", palette::kLoss};
    case AnswerType::isCorrect:
        return {"edu/edu_correct.svg", palette::kUp};
    case AnswerType::normarl:
        break;
    }
    return {"edu/edu_empty_answer.svg", palette::kTextMuted};
}

} // namespace

QuizOptionBox::QuizOptionBox(QString text, std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent), m_text(std::move(text))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    // Reads m_text, as the parameter has already been moved from.
    m_label = magazineLabel(m_text, 15, 500, magazineMutedColor(), this);
    row->addWidget(m_label, 1);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(24, 24);
    row->addWidget(m_picture);
    // Comes last because setLook() writes to both the label and the picture.
    setLook(int(AnswerType::normarl));
}

void QuizOptionBox::setLook(int look)
{
    m_look = look;
    const Look shown = lookOf(AnswerType(look));
    m_picture->setPixmap(magazinePixmap(QString::fromLatin1(shown.picture), QSize(24, 24)));
    // Setting a style sheet replaces the former one entirely, so size and weight are repeated
    // along with the colour.
    m_label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 500; color: %1;")
                               .arg(palette::css(shown.color)));
    // The border is drawn in paintEvent() from m_look, so a new look needs a repaint.
    update();
}

void QuizOptionBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A plain option's border is the page background: only the answer's colours show.
    const QColor border = AnswerType(m_look) == AnswerType::normarl
                              ? QColor(palette::kPageGrey)
                              : QColor(lookOf(AnswerType(m_look)).color);
    painter.setPen(QPen(border, 1.5));
    painter.setBrush(Qt::white);
    // The pen is centred on the outline, so 0.75 of its 1.5 width lies outside. Insetting by 1
    // leaves 0.25 to spare and the border is not clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
}

// The question is parsed from m_page, since the parameter is moved from by then. Members are
// initialised in declaration order, so m_page has to be declared before m_question.
QuizQuestionPage::QuizQuestionPage(EducationPage page, EducationQuizChangeNotifier &model,
                                   QWidget *parent)
    : QWidget(parent)
    , m_page(std::move(page))
    , m_question(parseQuizQuestion(m_page.content))
    , m_model(model)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // An empty page keeps just its bare layout. Later render() calls find no boxes and do nothing.
    if (m_page.content.isEmpty())
        return;
    auto *scroll = new ScrollPage({.margins = QMargins(16, 8, 16, 16), .spacing = 12}, this);
    outer->addWidget(scroll);
    auto *text = new QTextBrowser(scroll->content());
    text->setObjectName(QStringLiteral("questionText"));
    text->setFrameShape(QFrame::NoFrame);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    text->document()->setDocumentMargin(0);
    // The default style sheet applies only to HTML set afterwards, so it must come before
    // setHtml().
    text->document()->setDefaultStyleSheet(
        QStringLiteral("p { font-size: 17px; font-weight: 700; color: %1; } li { display: none; }")
            .arg(palette::css(palette::kTextInk)));
    text->setHtml(m_question.questionHtml);
    // The height is measured with the text laid out 340 wide and then fixed, so the question
    // scrolls with the page and not inside its own box. A document height of 61.2 is cut to 61 and
    // gives 65.
    text->document()->setTextWidth(340);
    text->setFixedHeight(int(text->document()->size().height()) + 4);
    scroll->column()->addWidget(text);
    for (const QString &option : m_question.options) {
        const QString pageId = m_page.id;
        // The lambda holds its own copies of the option and the page id, because the loop
        // variables are gone by the time of a tap.
        auto *box = new QuizOptionBox(
            option, [this, option, pageId] { m_model.answer(option, pageId); }, scroll->content());
        box->setObjectName(QStringLiteral("quizOption"));
        scroll->column()->addWidget(box);
    }
    scroll->column()->addStretch(1);
    render();
}

QList<QuizOptionBox *> QuizQuestionPage::options() const
{
    // The search is recursive, which is needed because the boxes sit inside the scroll page and
    // are not direct children.
    return findChildren<QuizOptionBox *>();
}

void QuizQuestionPage::render()
{
    // Empty until the page is answered, which gives every box the plain look. One lookup then
    // serves all the boxes, so the chosen and the right option change together.
    const QString chosen = m_model.answerOf(m_page.id);
    for (QuizOptionBox *box : options())
        box->setLook(int(answerTypeOf(box->text(), chosen, m_question.correct)));
}

} // namespace tovra::magazine
