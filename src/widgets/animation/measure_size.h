#pragma once

#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra {

/// Reports the size its child was laid out at, after the frame, and only when it changed.
class MeasureSize final : public QWidget
{
    Q_OBJECT

public:
    MeasureSize(QWidget *child, std::function<void(QSize)> onChange, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_child;
    std::function<void(QSize)> m_onChange;
    std::optional<QSize> m_last;
};

} // namespace tovra
