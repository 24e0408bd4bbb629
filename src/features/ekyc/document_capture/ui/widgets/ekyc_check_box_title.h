#pragma once

#include <QAbstractButton>

namespace tovra::ekyc {

/// A check box of the identity forms (circular or square, 18 by 18) with its text; the whole
/// row is the tap target.
class EkycCheckBoxTitle final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Shape { circle, square };

    EkycCheckBoxTitle(QString text, Shape shape, QWidget *parent = nullptr);

    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRect textRect(int width) const;

    Shape m_shape;
    bool m_selected = false;
};

} // namespace tovra::ekyc
