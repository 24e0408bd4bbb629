#pragma once

#include <QAbstractButton>

#include <functional>

namespace tovra {

/// The copy icon: two overlapping rounded squares. It copies nothing itself.
class CopyButton final : public QAbstractButton
{
    Q_OBJECT

public:
    CopyButton(std::function<void()> onPressed, double factor, double size = 16,
               QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onPressed;
    double m_size;
    double m_factor;
};

} // namespace tovra
