/*
 * Declares the widget that shows a quiz chapter and owns the notifier behind it. The accessors
 * expose its parts, while its contents change only through the private render(), driven by the
 * notifier.
 */
#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;

namespace tovra {
class PageView;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::magazine {

class EducationQuizChangeNotifier;
class QuizQuestionPage;

/// A quiz chapter: one question at a time, moved only by its buttons. Owns its state holder.
class EducationQuizView final : public QWidget
{
    Q_OBJECT

public:
    // The notifier must not be null: the constructor and the accessor dereference it unchecked.
    explicit EducationQuizView(std::unique_ptr<EducationQuizChangeNotifier> notifier,
                               QWidget *parent = nullptr);
    ~EducationQuizView() override;

    [[nodiscard]] EducationQuizChangeNotifier &notifier() const { return *m_notifier; }
    // An index outside the quiz throws std::out_of_range.
    [[nodiscard]] QuizQuestionPage *page(int index) const { return m_pages.at(index); }
    [[nodiscard]] RoundedTovraButton *backButton() const { return m_back; }
    [[nodiscard]] RoundedTovraButton *nextButton() const { return m_next; }
    [[nodiscard]] PageView *pageView() const { return m_pageView; }

private:
    void render();

    std::unique_ptr<EducationQuizChangeNotifier> m_notifier;
    QLabel *m_counter = nullptr;
    PageView *m_pageView = nullptr;
    // Plain pointers in question order; the widgets belong to their Qt parent.
    std::vector<QuizQuestionPage *> m_pages;
    RoundedTovraButton *m_back = nullptr;
    RoundedTovraButton *m_next = nullptr;
};

} // namespace tovra::magazine
