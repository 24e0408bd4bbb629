#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace tovra {

/// The standard frame of a menu's items: a white rounded box with a border and a soft shadow;
/// every item is as wide as the widest.
class DefaultPopupMenu final : public QWidget
{
    Q_OBJECT

public:
    DefaultPopupMenu(const QList<QWidget *> &items, QColor borderColor, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border;
};

} // namespace tovra
