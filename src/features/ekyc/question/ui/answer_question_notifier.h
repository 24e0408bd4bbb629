#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/ekyc_status.h"
#include "features/ekyc/question/data/ekyc_answer.h"
#include "features/ekyc/question/data/ekyc_question.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace tovra {
class NavigationServiceType;
} // namespace tovra

namespace tovra::ekyc {

class AnswerQuestionNavigator;
struct AnswerQuestionState;

/// State holder of the identity questionnaire over the signed-in user's kept state.
class AnswerQuestionNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    enum class LoadState { loading, failed, ready };

    struct Deps
    {
        std::function<QCoro::Task<QList<IdentifyQuestion>>()> getAllIdentifyQuestion;
        std::function<QCoro::Task<QList<EkycAnswer>>()> getListEkycAnswerIdentify;
        std::function<QCoro::Task<QList<EkycAnswer>>(QList<EkycAnswer>)> createListEkycAnswer;
        /// The held identity record's status; none when no record is loaded.
        std::function<std::optional<EkycStatus>()> currentEkycStatus;
        /// The signed-in user whose kept state is shown.
        QString userId;
        AnswerQuestionNavigator *navigator = nullptr;
        /// Shows the saving's loading, its failure (with "Try again") and its success snack bar.
        NavigationServiceType *navigation = nullptr;
    };

    /// Loads unless the user's kept state already holds the questions.
    explicit AnswerQuestionNotifier(Deps deps, QObject *parent = nullptr);
    ~AnswerQuestionNotifier() override;

    [[nodiscard]] LoadState loadState() const { return m_loadState; }
    [[nodiscard]] std::exception_ptr loadError() const { return m_loadError; }
    /// Set when the load answered without any question.
    [[nodiscard]] const std::optional<QString> &loadErrorText() const { return m_loadErrorText; }
    /// Continue works only once the questions are loaded.
    [[nodiscard]] bool canContinue() const { return m_loadState == LoadState::ready; }
    /// The retry of the error view.
    void reload();

    [[nodiscard]] const QList<IdentifyQuestion> &questions() const;
    [[nodiscard]] bool isAnswerAllQuestion() const { return m_isAnswerAllQuestion; }
    void setIsAnswerAllQuestion(bool value);

    [[nodiscard]] bool isSelectedAnswer(const QString &option, const QString &questionId) const;
    /// Chooses `option`, or unchooses it when it is the chosen one.
    void answer(const QString &option, const QString &questionId);
    /// One keystroke in an extra input; an emptied input keeps its key with the empty text.
    void setInput(const QString &questionId, const QString &name, const QString &text);
    [[nodiscard]] QString inputText(const QString &questionId, const QString &name) const;

    /// Every question has one of its options chosen, and every input that option asks for
    /// holds non-blank text.
    [[nodiscard]] bool checkIsAnswerAllQuestion() const;
    /// The records a save writes, in question order.
    [[nodiscard]] QList<EkycAnswer> buildAnswers() const;
    void onSubmit();

private:
    void load();
    void applyLoaded(QList<IdentifyQuestion> questions, QList<EkycAnswer> answers);
    void uploadData(QList<EkycAnswer> list);

    Deps m_deps;
    std::shared_ptr<AnswerQuestionState> m_state;
    LoadState m_loadState = LoadState::loading;
    std::exception_ptr m_loadError;
    std::optional<QString> m_loadErrorText;
    bool m_isAnswerAllQuestion = true;
};

} // namespace tovra::ekyc
