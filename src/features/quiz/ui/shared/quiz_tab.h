#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::quiz {

/// One step of the step bar: a circle with its number, filled with the primary colour while
/// active, light grey otherwise; the change fades over 200 ms.
class QuizTab final : public QWidget
{
    Q_OBJECT

public:
    QuizTab(int index, int width, QWidget *parent = nullptr);

    void setActive(bool active);
    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] int index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_index;
    bool m_active = false;
    double m_progress = 0;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace tovra::quiz
