#pragma once

#include "features/quiz/domain/repositories/quiz_repository.h"

#include <QWidget>

#include <memory>
#include <optional>

class QHBoxLayout;
class QStackedWidget;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::quiz {

class QuizInfoView;
class QuizQuestionView;
class QuizScreenWrapper;
class QuizTab;
class QuizViewModel;

/// The quiz page of "/quiz": the questions load once; the personal-information tab, then one
/// tab per risk or strategy question, reached only through the buttons; the last one sends.
class QuizScreen final : public QWidget
{
    Q_OBJECT

public:
    QuizScreen(std::unique_ptr<QuizViewModel> viewModel, NavigationServiceType &navigation,
               QWidget *parent = nullptr);
    ~QuizScreen() override;

    [[nodiscard]] QuizViewModel &viewModel() const { return *m_viewModel; }
    [[nodiscard]] bool isInfoTab() const { return m_isInfoTab; }
    [[nodiscard]] const QuizEntries &infoEntries() const { return m_infoEntries; }
    [[nodiscard]] std::optional<int> tabIndex() const;
    [[nodiscard]] int questionTabCount() const { return int(m_tabQuestions.size()); }
    [[nodiscard]] QuizInfoView *infoView() const { return m_infoView; }
    [[nodiscard]] QuizQuestionView *questionView(int index) const;
    [[nodiscard]] QList<QuizTab *> steps() const { return m_steps; }
    [[nodiscard]] QuizScreenWrapper *frame() const { return m_frame; }

    void animateToTab(int index);
    /// The header's back arrow.
    void back();
    /// Information entries first, then one entry per question tab in order.
    [[nodiscard]] QuizEntries requestList() const;

private:
    void onLoaded();
    void showInfoTab();
    void showQuestionTabs();
    void renderSteps();
    void next(int index);
    void goBack(int index);

    std::unique_ptr<QuizViewModel> m_viewModel;
    NavigationServiceType &m_navigation;
    QuizScreenWrapper *m_frame = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_stepRow = nullptr;
    QStackedWidget *m_areas = nullptr;
    QStackedWidget *m_questionTabs = nullptr;
    QuizInfoView *m_infoView = nullptr;
    QList<QuizTab *> m_steps;
    QList<QuizQuestion *> m_tabQuestions;
    QuizQuestion *m_earningQuestion = nullptr;
    bool m_loaded = false;
    bool m_isInfoTab = true;
    bool m_hasController = false;
    QuizEntries m_infoEntries;
};

} // namespace tovra::quiz
