#pragma once

#include <QAbstractButton>

#include <functional>

namespace tovra::saving_product {

/// The full-width savings gradient button, 48 high; greyed it still runs its action.
class SvButton final : public QAbstractButton
{
public:
    SvButton(const QString &title, std::function<void()> onPressed, bool greyed = false,
             QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {200, 48}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_greyed;
};

} // namespace tovra::saving_product
