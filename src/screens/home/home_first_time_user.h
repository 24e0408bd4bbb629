#pragma once

#include "platform/models/first_time_user_step.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace tovra {
class ExpandedSection;
}

namespace tovra::screens {

class HomeBloc;

/// The new user's card: "Bắt đầu với Tovra", the step n/4 with its bar and the next step; the
/// banner leads to the step's screen; the checklist opens under it.
class HomeFirstTimeUser final : public QWidget
{
    Q_OBJECT

public:
    HomeFirstTimeUser(FirstTimeUserStep step, HomeBloc &bloc, QWidget *parent = nullptr);

    void setStep(FirstTimeUserStep step);
    /// 1 for ekyc, 2 for deposit, 3 for trade and done.
    [[nodiscard]] int displayIndex() const;
    [[nodiscard]] bool checklistExpanded() const { return m_checklistExpanded; }
    /// The four step titles, in order.
    [[nodiscard]] static QStringList checklist();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void onBannerTapped();
    void toggleChecklist();

    FirstTimeUserStep m_firstTimeStep;
    HomeBloc &m_bloc;
    bool m_checklistExpanded = false;
    QLabel *m_count = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_next = nullptr;
    ExpandedSection *m_section = nullptr;
    QList<QLabel *> m_circles;
    QToolButton *m_toggle = nullptr;
};

} // namespace tovra::screens
