#pragma once

#include <QAbstractButton>

#include <functional>

namespace tovra::mox {

/// The home grid's contest shortcut: the ball on a green tile above "Moxcup".
class MoxHomeButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit MoxHomeButton(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
};

} // namespace tovra::mox
