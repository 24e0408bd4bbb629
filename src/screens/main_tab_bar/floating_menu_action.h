#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <functional>

namespace tovra::screens {

/// One action of a floating group: its label, then its icon on a white circle. It fades in and
/// turns upright as the group's expansion runs to its end.
class FloatingMenuAction final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int kCircle = 48;
    static constexpr int kIcon = 28;

    FloatingMenuAction(const QString &title, const QString &iconPath,
                       std::function<void()> onPressed, QWidget *parent = nullptr);

    void setProgress(double progress);
    void setLabelShown(bool shown);
    [[nodiscard]] bool isLabelShown() const { return m_labelShown; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_icon;
    double m_progress = 1;
    bool m_labelShown = true;
};

} // namespace tovra::screens
