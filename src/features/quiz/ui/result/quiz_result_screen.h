#pragma once

#include "features/watch_list/data/model/watch_list_quiz_result.h"

#include <QWidget>

#include <memory>

namespace tovra::quiz {

class QuizNavigator;
class RiskGauge;

/// The quiz's result: the risk appetite in words, the gauge and the suggested industries; its
/// button opens the suggested watch list.
class QuizResultScreen final : public QWidget
{
    Q_OBJECT

public:
    QuizResultScreen(watch_list::QuizResult result, bool isWatchListSaved, QuizNavigator &navigator,
                     QWidget *parent = nullptr);

    [[nodiscard]] RiskGauge *gauge() const { return m_gauge; }
    /// The translation key of the appetite's name ("--" for none).
    [[nodiscard]] static QString appetiteKey(const watch_list::QuizResult &result);
    void showRecommendedStocks();
    /// Keeps `navigator` (the one given) while the page lives, for a page opened on its own.
    void keepNavigator(std::shared_ptr<QuizNavigator> navigator);

private:
    watch_list::QuizResult m_result;
    bool m_isWatchListSaved;
    QuizNavigator &m_navigator;
    std::shared_ptr<QuizNavigator> m_ownNavigator;
    RiskGauge *m_gauge = nullptr;
};

} // namespace tovra::quiz
