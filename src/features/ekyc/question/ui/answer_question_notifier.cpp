/*
 * Runs the identity questionnaire: loads questions and stored answers, records choices and typed
 * inputs, checks them for completeness and saves them. The data lives in a shared state object
 * obtained by user id, while this class keeps the load status and the flag that tells whether
 * unanswered questions should be pointed out. A load fills the state and marks it ready; edits
 * change it and notify listeners. Submitting checks it, builds one record per question, uploads
 * them and then moves on to the next page.
 */
#include "features/ekyc/question/ui/answer_question_notifier.h"

#include "core/clock.h"
#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <utility>

namespace tovra::ekyc {

namespace {

using QuestionnaireLoad = std::pair<QList<IdentifyQuestion>, QList<EkycAnswer>>;

// Both reads run together; a failure of either fails the load once both have ended.
QCoro::Task<QuestionnaireLoad>
questionnaireLoadBoth(QCoro::Task<QList<IdentifyQuestion>> questionsTask,
                      QCoro::Task<QList<EkycAnswer>> answersTask)
{
    // The first error is stored instead of leaving at once, so the second task is still awaited.
    // If both reads fail, the error of the questions is the one rethrown.
    std::exception_ptr error;
    QuestionnaireLoad result;
    try {
        result.first = co_await std::move(questionsTask);
    } catch (...) {
        error = std::current_exception();
    }
    try {
        result.second = co_await std::move(answersTask);
    } catch (...) {
        if (!error)
            error = std::current_exception();
    }
    if (error)
        std::rethrow_exception(error);
    co_return result;
}

// A record for a question that has no stored answer: it carries the question's text and id, but no
// record id and no chosen option yet.
EkycAnswer questionnairePlaceholder(const IdentifyQuestion &question)
{
    EkycAnswer answer;
    answer.question = question.question;
    answer.questionId = question.id;
    answer.questionType = QStringLiteral("identify");
    answer.createdAt = clock().now().toLocalTime();
    return answer;
}

} // namespace

// If the state for this user already holds questions, it is used as it stands and nothing is
// loaded, so choices made earlier are kept. Otherwise loading starts from the constructor, so the
// deps for both reads must be set beforehand.
AnswerQuestionNotifier::AnswerQuestionNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_deps(std::move(deps))
    , m_state(answerQuestionState(m_deps.userId))
{
    // Starts as true so that the page does not point out missing answers before the user has tried
    // to submit.
    m_isAnswerAllQuestion = true;
    if (!m_state->listIdentifyQuestion.isEmpty()) {
        m_loadState = LoadState::ready;
        return;
    }
    load();
}

AnswerQuestionNotifier::~AnswerQuestionNotifier() = default;

const QList<IdentifyQuestion> &AnswerQuestionNotifier::questions() const
{
    return m_state->listIdentifyQuestion;
}

void AnswerQuestionNotifier::reload()
{
    // A second load during a running one would let two results overwrite the same state.
    if (m_loadState == LoadState::loading)
        return;
    load();
}

void AnswerQuestionNotifier::load()
{
    // Status and old errors are reset before listeners are told, so they see a loading page
    // without the previous message.
    m_loadState = LoadState::loading;
    m_loadError = nullptr;
    m_loadErrorText.reset();
    notifyListeners();
    runFuture<QuestionnaireLoad>(
        questionnaireLoadBoth(m_deps.getAllIdentifyQuestion(), m_deps.getListEkycAnswerIdentify()),
        [this](QuestionnaireLoad loaded) {
            applyLoaded(std::move(loaded.first), std::move(loaded.second));
        },
        [this](std::exception_ptr error) {
            trackError(error);
            // An exception is kept as such, while an empty question list sets the error text
            // instead; both end in the failed status.
            m_loadError = error;
            m_loadState = LoadState::failed;
            notifyListeners();
        });
}

void AnswerQuestionNotifier::applyLoaded(QList<IdentifyQuestion> questions,
                                         QList<EkycAnswer> answers)
{
    // This return comes before the state is touched, so whatever it held before remains.
    if (questions.isEmpty()) {
        // Nothing to answer: saving would write an empty questionnaire.
        m_loadErrorText = i18n(QStringLiteral("ekyc_question_empty"));
        m_loadState = LoadState::failed;
        notifyListeners();
        return;
    }
    AnswerQuestionState &state = *m_state;
    state.listIdentifyQuestion = std::move(questions);
    state.listAnswerUserIdentify = std::move(answers);
    // The choices are rebuilt from the stored answers alone, so leftovers of an earlier load must
    // go first.
    state.mapChoosedAnswer.clear();
    state.mapInputAnswer.clear();
    for (const EkycAnswer &stored : std::as_const(state.listAnswerUserIdentify)) {
        // Matched by question id, not by position, since the two lists come from separate reads
        // and may differ in order and length.
        const auto question = std::find_if(
            state.listIdentifyQuestion.cbegin(), state.listIdentifyQuestion.cend(),
            [&stored](const IdentifyQuestion &q) { return q.id == stored.questionId; });
        // An answer of a question or option that no longer exists is not restored.
        if (question == state.listIdentifyQuestion.cend() || !question->hasOption(stored.answer))
            continue;
        state.mapChoosedAnswer.insert(stored.questionId, stored.answer);
        QHash<QString, QString> inputs;
        for (const QString &key : {QStringLiteral("company"), QStringLiteral("position"),
                                   QStringLiteral("relationship")}) {
            const QString value = stored.inputValue(key);
            // Blank stored values are left out; inputText returns an empty string for a missing
            // name anyway.
            if (!value.isEmpty())
                inputs.insert(key, value);
        }
        state.mapInputAnswer.insert(stored.questionId, inputs);
    }
    // Every question needs a record to save into, also those the stored answers miss.
    for (const IdentifyQuestion &question : std::as_const(state.listIdentifyQuestion)) {
        const bool held =
            std::any_of(state.listAnswerUserIdentify.cbegin(), state.listAnswerUserIdentify.cend(),
                        [&question](const EkycAnswer &a) { return a.questionId == question.id; });
        // With three questions and a stored answer for one of them, two placeholders are added.
        // Stored answers whose question is gone stay in the list, but buildAnswers goes by the
        // questions and does not send them.
        if (!held)
            state.listAnswerUserIdentify.append(questionnairePlaceholder(question));
    }
    m_loadState = LoadState::ready;
    notifyListeners();
}

void AnswerQuestionNotifier::setIsAnswerAllQuestion(bool value)
{
    // Listeners are told only when the value really changes, which lets setInput call this at each
    // keystroke.
    if (m_isAnswerAllQuestion == value)
        return;
    m_isAnswerAllQuestion = value;
    notifyListeners();
}

bool AnswerQuestionNotifier::isSelectedAnswer(const QString &option,
                                              const QString &questionId) const
{
    const auto it = m_state->mapChoosedAnswer.constFind(questionId);
    return it != m_state->mapChoosedAnswer.cend() && it.value() == option;
}

// Works as a toggle: choosing the option already chosen clears the answer, and another option
// replaces it, so a question has at most one. Inputs typed so far are kept.
void AnswerQuestionNotifier::answer(const QString &option, const QString &questionId)
{
    // Set directly rather than through the setter, so that the change of flag and the change of
    // answer reach listeners as one notification.
    if (!m_isAnswerAllQuestion)
        m_isAnswerAllQuestion = true;
    if (isSelectedAnswer(option, questionId))
        m_state->mapChoosedAnswer.remove(questionId);
    else
        m_state->mapChoosedAnswer.insert(questionId, option);
    notifyListeners();
}

void AnswerQuestionNotifier::setInput(const QString &questionId, const QString &name,
                                      const QString &text)
{
    // Inputs are stored by question and name, not by option, so options of one question that share
    // an input name also share its text. Plain typing does not notify; listeners hear of it only
    // if the missing-answer mark has to be cleared.
    m_state->mapInputAnswer[questionId].insert(name, text);
    setIsAnswerAllQuestion(true);
}

QString AnswerQuestionNotifier::inputText(const QString &questionId, const QString &name) const
{
    return m_state->mapInputAnswer.value(questionId).value(name);
}

// Complete means that every question has a chosen option it still offers and that each input of
// that option holds more than spaces. If an option asks for "company" and "position" and just the
// first is filled, the result is false. An option without inputs passes as soon as it is chosen.
bool AnswerQuestionNotifier::checkIsAnswerAllQuestion() const
{
    const AnswerQuestionState &state = *m_state;
    for (const IdentifyQuestion &question : state.listIdentifyQuestion) {
        const auto chosen = state.mapChoosedAnswer.constFind(question.id);
        if (chosen == state.mapChoosedAnswer.cend() || !question.hasOption(chosen.value()))
            return false;
        const QHash<QString, QString> inputs = state.mapInputAnswer.value(question.id);
        // The values count, not the keys: an emptied field or text typed under another option
        // does not answer this option.
        for (const QString &name : question.inputsOf(chosen.value())) {
            if (inputs.value(name).trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

// Builds one record per question, in question order. Id, question data and creation time come from
// the stored record or a new placeholder; the answer comes from the current choice.
QList<EkycAnswer> AnswerQuestionNotifier::buildAnswers() const
{
    const AnswerQuestionState &state = *m_state;
    QList<EkycAnswer> list;
    for (const IdentifyQuestion &question : state.listIdentifyQuestion) {
        const auto record =
            std::find_if(state.listAnswerUserIdentify.cbegin(), state.listAnswerUserIdentify.cend(),
                         [&question](const EkycAnswer &a) { return a.questionId == question.id; });
        const EkycAnswer base = record != state.listAnswerUserIdentify.cend()
                                    ? *record
                                    : questionnairePlaceholder(question);
        // Starts from an empty record instead of a copy of the stored one, so inputs saved with a
        // previously chosen option are not carried over to the new one.
        EkycAnswer answer;
        answer.id = base.id;
        answer.question = base.question;
        answer.questionId = base.questionId;
        answer.questionType = base.questionType;
        answer.createdAt = base.createdAt;
        answer.answer = state.mapChoosedAnswer.value(question.id);
        const QStringList names = question.inputsOf(answer.answer);
        if (!names.isEmpty()) {
            // Only the inputs of the chosen option; names outside the record's keys are dropped.
            json::Json map = answer.toMap();
            // The input names are known only as strings at run time, so they are written as keys
            // of the record's map, which is then read back into a record.
            const QHash<QString, QString> inputs = state.mapInputAnswer.value(question.id);
            for (const QString &name : names)
                map[name.toStdString()] = inputs.value(name).toStdString();
            answer = EkycAnswer::fromMap(map);
        }
        list.append(answer);
    }
    return list;
}

void AnswerQuestionNotifier::onSubmit()
{
    if (!canContinue())
        return;
    // The setter tells listeners, so a failed check shows the missing answers; the upload below
    // then does not start.
    setIsAnswerAllQuestion(checkIsAnswerAllQuestion());
    if (!m_isAnswerAllQuestion)
        return;
    uploadData(buildAnswers());
}

void AnswerQuestionNotifier::uploadData(QList<EkycAnswer> list)
{
    Q_ASSERT(m_deps.navigation);
    NavigationServiceType &navigation = *m_deps.navigation;
    // The callback holds its own reference to the state, so the saved records have a place to go
    // whatever happens to the notifier's member.
    std::shared_ptr<AnswerQuestionState> state = m_state;
    QPointer<AnswerQuestionNotifier> self(this);
    // Copied out, so the upload action does not reach back into the notifier when it runs.
    const auto create = m_deps.createListEkycAnswer;
    runFuture<std::optional<QList<EkycAnswer>>>(
        runWithLoadingValue(
            navigation, [create, list] { return create(list); },
            [self, list] {
                // The retry can come after the page has closed, so the notifier is checked for
                // deletion and disposal first. It sends the same list again, not one rebuilt from
                // later edits.
                if (self && !self->isDisposed())
                    self->uploadData(list);
            }),
        [this, state](std::optional<QList<EkycAnswer>> saved) {
            // No value means that nothing was saved: the state stays as it was and the user
            // remains on the page.
            if (!saved)
                return;
            // The saved records replace the placeholders, so submitting again reuses their ids
            // instead of sending records without one.
            state->listAnswerUserIdentify = std::move(*saved);
            // Read after the save has ended. A missing callback or record gives nullopt, which
            // differs from `failed` and so leads to the usage agreement.
            const std::optional<EkycStatus> status =
                m_deps.currentEkycStatus ? m_deps.currentEkycStatus() : std::nullopt;
            // The navigator may be absent, in which case the page stays and just the message
            // appears; the navigation service is required.
            if (m_deps.navigator) {
                if (status == EkycStatus::failed)
                    m_deps.navigator->backToOnboarding();
                else
                    m_deps.navigator->toUsageAgreement();
            }
            m_deps.navigation->showSnackBar(i18n(QStringLiteral("update_information_success")));
        });
}

} // namespace tovra::ekyc
