#pragma once

#include "features/magazine/navigation/magazine_route_params.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::magazine {

class CongratsChangeNotifier;
class EduCompletionAnimation;
class EducationSurveyChangeNotifier;

/// After a quiz's last question: congratulates and leads on, or to what unlocks the next part.
class CongratsScreen final : public QWidget
{
    Q_OBJECT

public:
    CongratsScreen(CongratsParams params, std::unique_ptr<CongratsChangeNotifier> notifier,
                   NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~CongratsScreen() override;

    [[nodiscard]] RoundedTovraButton *mainButton() const { return m_main; }
    [[nodiscard]] RoundedTovraButton *secondButton() const { return m_second; }
    [[nodiscard]] EduCompletionAnimation *animation() const { return m_animation; }

private:
    CongratsParams m_params;
    std::unique_ptr<CongratsChangeNotifier> m_notifier;
    NavigationServiceType &m_navigation;
    RoundedTovraButton *m_main = nullptr;
    RoundedTovraButton *m_second = nullptr;
    EduCompletionAnimation *m_animation = nullptr;
};

/// The drop survey: why the user left the lesson.
class EducationSurveyScreen final : public QWidget
{
    Q_OBJECT

public:
    EducationSurveyScreen(std::unique_ptr<EducationSurveyChangeNotifier> notifier,
                          NavigationServiceType &navigation, QWidget *parent = nullptr);
    ~EducationSurveyScreen() override;

    [[nodiscard]] EducationSurveyChangeNotifier &notifier() const { return *m_notifier; }

    /// The seven fixed reasons, in their order.
    static const QStringList &reasons();

private:
    void render();

    std::unique_ptr<EducationSurveyChangeNotifier> m_notifier;
    NavigationServiceType &m_navigation;
    QPlainTextEdit *m_field = nullptr;
    QWidget *m_fieldBox = nullptr;
};

} // namespace tovra::magazine
