#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra::screens {

/// The looping picture of one introduction page, painted: 1 a rising chart, 2 growing coin
/// stacks, 3 a shield with a check mark.
class WalkthroughAnimation final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLoopMs = 2600;

    explicit WalkthroughAnimation(int number, QWidget *parent = nullptr);

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] double progress() const { return m_progress; }
    /// Draws the frame at `progress` (0..1); public for previews.
    void setProgress(double progress);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_number;
    double m_progress = 0.75;
    QVariantAnimation *m_loop;
};

} // namespace tovra::screens
