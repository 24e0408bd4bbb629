/*
 * Declares a page that owns its widgets through Qt and shares its notifier; a change of the
 * notifier replaces the content and the row list.
 */
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tovra {
class ScrollPage;
}

namespace tovra::authentication {

class OnboardingChangeNotifier;
class OnboardingStepRow;

/// The identity-verification checklist ("/onboarding").
class OnboardingScreen final : public QWidget
{
    Q_OBJECT

public:
    /// `openedOnRequest` false adds the skip button and remembers the reminder date.
    OnboardingScreen(bool openedOnRequest, std::shared_ptr<OnboardingChangeNotifier> notifier,
                     std::function<void()> onBack, std::function<void()> onSkip,
                     QWidget *parent = nullptr);
    ~OnboardingScreen() override;

    [[nodiscard]] bool openedOnRequest() const { return m_openedOnRequest; }
    [[nodiscard]] OnboardingChangeNotifier &notifier() const { return *m_notifier; }
    /// The rows of the current build, in step order.
    [[nodiscard]] const std::vector<OnboardingStepRow *> &rows() const { return m_rows; }
    [[nodiscard]] bool showsFailedBody() const { return m_failedBody; }

private:
    // After this rows() lists new widgets, and row pointers taken earlier no longer belong to the
    // page.
    void rebuild();
    [[nodiscard]] QWidget *buildContent();
    void addStepRows(QVBoxLayout *column, QWidget *parent);
    void addButtons(QVBoxLayout *column, QWidget *parent);

    bool m_openedOnRequest;
    // Shared with the tap handlers of the rows and the complete button; must not be null, as the
    // constructor connects to it.
    std::shared_ptr<OnboardingChangeNotifier> m_notifier;
    std::function<void()> m_onSkip;
    ScrollPage *m_scroll;
    // Not owned here: the rows are children of the content widget.
    std::vector<OnboardingStepRow *> m_rows;
    bool m_failedBody = false;
};

} // namespace tovra::authentication
