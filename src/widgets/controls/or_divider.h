#pragma once

#include <QWidget>

namespace tovra {

/// Two divider lines with the word "or" between them.
class OrDivider final : public QWidget
{
    Q_OBJECT

public:
    explicit OrDivider(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildDivider(QPainter &painter, const QRectF &box) const;
};

} // namespace tovra
