#pragma once

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::magazine {

class EducationChangeNotifier;
class EducationNavigator;
class EducationSectionWg;
class EducationProgressBar;

/// The course: the welcome card with the totals and one button, then the parts. Owns its state
/// holder, which lives as long as the page.
class EducationScreen final : public QWidget
{
    Q_OBJECT

public:
    EducationScreen(std::unique_ptr<EducationChangeNotifier> notifier,
                    EducationNavigator &navigator, NavigationServiceType &navigation,
                    QWidget *parent = nullptr);
    ~EducationScreen() override;

    [[nodiscard]] EducationChangeNotifier &notifier() const { return *m_notifier; }
    [[nodiscard]] const std::vector<EducationSectionWg *> &sections() const { return m_sections; }

private:
    void render();
    void onWelcomeButton();

    std::unique_ptr<EducationChangeNotifier> m_notifier;
    EducationNavigator &m_navigator;
    NavigationServiceType &m_navigation;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_greeting = nullptr;
    RoundedTovraButton *m_welcomeButton = nullptr;
    QLabel *m_progressPicture = nullptr;
    QLabel *m_progressText = nullptr;
    EducationProgressBar *m_bar = nullptr;
    QWidget *m_partsBlock = nullptr;
    QVBoxLayout *m_parts = nullptr;
    std::vector<EducationSectionWg *> m_sections;
};

} // namespace tovra::magazine
