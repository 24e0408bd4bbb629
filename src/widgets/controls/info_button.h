#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMargins>

#include <functional>
#include <optional>

namespace tovra {

/// The small outlined information icon; the whole padded area reacts to a tap.
class InfoButton final : public QAbstractButton
{
    Q_OBJECT

public:
    InfoButton(std::function<void()> onTap, std::optional<QColor> color = std::nullopt,
               int iconSize = 16, QMargins padding = QMargins(4, 8, 4, 4),
               QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
    QColor m_color;
    int m_iconSize;
    QMargins m_padding;
};

} // namespace tovra
