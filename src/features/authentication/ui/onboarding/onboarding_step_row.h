#pragma once

#include "widgets/controls/tap_area.h"

#include <functional>

namespace tovra::authentication {

/// One checklist row: a check circle, the label and, when the step can be opened, an arrow.
class OnboardingStepRow final : public TapArea
{
    Q_OBJECT

public:
    static constexpr int kCircleSize = 24; // the 16 check mark with a margin of 4

    OnboardingStepRow(QString label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setState(bool done, bool showArrow);
    [[nodiscard]] bool isDone() const { return m_done; }
    [[nodiscard]] bool showsArrow() const { return m_showArrow; }
    [[nodiscard]] const QString &label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_done = false;
    bool m_showArrow = false;
};

} // namespace tovra::authentication
