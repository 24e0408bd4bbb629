#pragma once

#include <QAbstractButton>

class QVariantAnimation;

namespace tovra::watch_list_v2 {

/// The round tick of the list rows: filled with the primary colour and a check when ticked,
/// white with a grey ring otherwise; the change animates over 150 ms.
class WatchListTickBox final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit WatchListTickBox(QWidget *parent = nullptr);

    void setTicked(bool ticked);
    [[nodiscard]] bool isTicked() const { return m_ticked; }
    [[nodiscard]] QSize sizeHint() const override { return {24, 24}; }

    static constexpr int kAnimationMs = 150;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ticked = false;
    double m_progress = 0;
    QVariantAnimation *m_animation = nullptr;
};

} // namespace tovra::watch_list_v2
