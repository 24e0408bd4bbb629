/*
 * Builds the questionnaire page and keeps it in step with its notifier, which holds the load
 * state, the questions and the answers. The constructor lays out the fixed parts first, then
 * creates the notifier and connects its change signal to the refresh. Each refresh shows either
 * the loading indicator, an error view with a retry, or the questions, which are built the first
 * time the state is ready. Taps and typing go straight to the notifier, and the selection comes
 * back through the next refresh, so the widgets hold no answers that count.
 */
#include "features/ekyc/question/ui/answer_question_screen.h"

#include "core/i18n.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "features/ekyc/question/ui/answer_option_box.h"
#include "features/ekyc/question/ui/ekyc_animation_circle.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/info_button.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/error_retry_normal.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

// The navigator pointer is copied here because the constructor body later moves the whole `deps`
// into the notifier.
AnswerQuestionScreen::AnswerQuestionScreen(AnswerQuestionNotifier::Deps deps,
                                           std::function<void()> onBack, QWidget *parent)
    : QWidget(parent), m_navigator(deps.navigator)
{
    // Runs once per constructed screen, not each time the widget is shown.
    EkycTracking::trackQuestionView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = std::move(onBack)}, this));

    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24)}, this);
    QWidget *content = scroll->content();
    content->setObjectName(QStringLiteral("answerQuestionContent"));
    // A click beside the fields takes the keyboard focus away from them.
    content->setFocusPolicy(Qt::ClickFocus);
    root->addWidget(scroll, 1);
    QVBoxLayout *column = scroll->column();
    column->addWidget(new EkycAnimationCircle(QStringLiteral("ekyc/answer_question.svg"),
                                              QMarginsF(8, 8, 8, 8), content),
                      0, Qt::AlignHCenter);
    column->addSpacing(int(SizeConfig::calculateHeight(24)));
    auto *title = new QLabel(i18n(QStringLiteral("ekyc_question")), content);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setStyleSheet(theme.titleLarge.withWeight(700).styleSheet());
    column->addWidget(title);
    column->addSpacing(4);
    auto *description = new QLabel(i18n(QStringLiteral("ekyc_question_description")), content);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    QColor faded = Qt::black;
    faded.setAlphaF(0.7f);
    description->setStyleSheet(theme.bodyMedium.withColor(faded).styleSheet());
    column->addWidget(description);
    column->addSpacing(int(SizeConfig::calculateHeight(24)));

    // The loading indicator, the error view and the questions share this inner layout, so
    // whichever is present appears between the description and the warning.
    m_stateLayout = new QVBoxLayout();
    m_stateLayout->setSpacing(0);
    column->addLayout(m_stateLayout);
    m_loading = new PlatformLoadingIndicator(28, std::nullopt, content);
    m_stateLayout->addWidget(m_loading, 0, Qt::AlignHCenter);

    column->addSpacing(12);
    m_warning = new QLabel(i18n(QStringLiteral("ekyc_question_not_all")), content);
    m_warning->setAlignment(Qt::AlignCenter);
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(theme.bodyMedium.withColor(theme.errorColor).styleSheet());
    column->addWidget(m_warning);
    column->addSpacing(12);
    // The callback reads `m_notifier` only when pressed, which is why the button can be made
    // before the notifier exists.
    m_continue = new RoundedTovraButton({.title = i18n(QStringLiteral("continue")),
                                         .onPressed = [this] { m_notifier->onSubmit(); }},
                                        content);
    column->addWidget(m_continue);
    column->addStretch(1);

    // Created last because the refresh touches the indicator, the warning and the button, which
    // must exist by then. The direct refresh after the connection is needed as well: a state
    // reached while the notifier was being constructed was signalled before anyone listened, for
    // example when kept questions make it ready at once.
    m_notifier = new AnswerQuestionNotifier(std::move(deps), this);
    connect(m_notifier, &CoreChangeNotifier::changed, this, &AnswerQuestionScreen::refresh);
    refresh();
}

AnswerQuestionScreen::~AnswerQuestionScreen()
{
    // The notifier is a child object that the base class deletes after this body, so it still
    // exists here and can be told that its screen is going away.
    m_notifier->dispose();
}

// Runs on every refresh in the ready state but does its work once: `m_questions` doubles as the
// built flag. Later refreshes change only the selection of the existing boxes, so the input fields
// are not recreated while the user types.
void AnswerQuestionScreen::buildQuestions()
{
    if (m_questions)
        return;
    const ThemeData &theme = ThemeModel::current();
    m_questions = new QWidget(m_loading->parentWidget());
    auto *column = new QVBoxLayout(m_questions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QList<IdentifyQuestion> questions = m_notifier->questions();
    for (int n = 0; n < questions.size(); ++n) {
        const IdentifyQuestion &question = questions.at(n);
        if (n > 0)
            column->addSpacing(12);
        auto *heading = new QHBoxLayout();
        heading->setSpacing(0);
        // Numbers start at 1 and the question is trimmed first, so " Where? " at index 0 reads "1.
        // Where? ".
        auto *text = new QLabel(QString::number(n + 1) + QStringLiteral(". ") +
                                    question.question.trimmed() + QLatin1Char(' '),
                                m_questions);
        text->setWordWrap(true);
        text->setStyleSheet(theme.titleSmall.withWeight(600).styleSheet());
        heading->addWidget(text, 1);
        if (!question.hint.isEmpty()) {
            // Number and hint are copied into the callback because `question` refers into the
            // local list, which is gone once this method returns.
            const int number = n + 1;
            const QString hint = question.hint;
            heading->addWidget(new InfoButton(
                                   [this, number, hint] {
                                       EkycTracking::trackQuestionQuestionInfoClick(number);
                                       // Without a navigator the click is still tracked, but no
                                       // hint opens.
                                       if (m_navigator)
                                           m_navigator->openHintIdentify(hint);
                                   },
                                   theme.primaryColor, 20, QMargins(4, 0, 0, 0), m_questions),
                               0, Qt::AlignTop);
        }
        column->addLayout(heading);
        const QString questionId = question.id;
        // Each entry pairs an option's text with the names of the extra inputs it asks for. The
        // box gets callbacks bound to this question's id, so it can read and write answers without
        // knowing which question it belongs to.
        for (const auto &entry : question.answers) {
            const QString option = entry.first;
            const QStringList inputs = entry.second;
            auto *box = new AnswerOptionBox(
                {.option = option,
                 .inputNames = inputs,
                 .selected = m_notifier->isSelectedAnswer(option, questionId),
                 .onTap = [this, option, questionId] { m_notifier->answer(option, questionId); },
                 .onInput =
                     [this, questionId](const QString &name, const QString &value) {
                         m_notifier->setInput(questionId, name, value);
                     },
                 .inputText = [this, questionId](const QString &name) -> QString {
                     return m_notifier->inputText(questionId, name);
                 }},
                m_questions);
            // The refresh needs the question id to look up the selection, because the option text
            // alone is not enough: two questions may both offer "Yes".
            box->setProperty("questionId", questionId);
            m_boxes.append(box);
            column->addWidget(box);
        }
    }
    m_stateLayout->addWidget(m_questions);
}

// Brings all state-dependent widgets in line with the notifier. It runs on every change signal, so
// each step must be harmless when repeated.
void AnswerQuestionScreen::refresh()
{
    const auto state = m_notifier->loadState();
    m_loading->setVisible(state == AnswerQuestionNotifier::LoadState::loading);
    // The view is made once on entering the failed state and kept while that state lasts. Leaving
    // the state removes it, so a second failure after a retry gets a new view with the new error.
    // A load that answered without questions has a text and no exception, hence the two
    // constructors.
    if (state == AnswerQuestionNotifier::LoadState::failed && !m_error) {
        const auto retry = [this] { m_notifier->reload(); };
        if (m_notifier->loadErrorText())
            m_error = new ErrorRetryNormal(retry, *m_notifier->loadErrorText(),
                                           m_loading->parentWidget());
        else
            m_error =
                new ErrorRetryNormal(retry, m_notifier->loadError(), m_loading->parentWidget());
        m_stateLayout->addWidget(m_error);
    } else if (state != AnswerQuestionNotifier::LoadState::failed && m_error) {
        // Deletion is deferred because this refresh can be set off by the retry callback of this
        // very view, which must survive until its handler returns. Clearing the pointer at once
        // lets a later failure create a new view.
        m_error->deleteLater();
        m_error = nullptr;
    }
    if (state == AnswerQuestionNotifier::LoadState::ready)
        buildQuestions();
    for (AnswerOptionBox *box : std::as_const(m_boxes))
        box->setSelected(
            m_notifier->isSelectedAnswer(box->option(), box->property("questionId").toString()));
    // The warning and the button are independent: with the questions loaded, Continue stays
    // enabled even while the warning is visible.
    m_warning->setVisible(!m_notifier->isAnswerAllQuestion());
    // The current arguments are read, changed and written back so that the title and the press
    // callback are kept.
    RoundedTovraButton::Args args = m_continue->args();
    args.disabled = !m_notifier->canContinue();
    m_continue->setArgs(args);
}

} // namespace tovra::ekyc
