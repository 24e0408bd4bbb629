#pragma once

#include <QLayout>
#include <QList>

namespace tovra {

/// Lays its widgets out in lines as wide as it is, each line centred, breaking before a widget
/// that would not fit; as tall as its lines need for the width it is given.
class CentredWrapLayout final : public QLayout
{
    Q_OBJECT

public:
    explicit CentredWrapLayout(int spacing, QWidget *parent = nullptr);
    ~CentredWrapLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    /// Places the items in `rect` (only measures when `apply` is off); returns the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
};

} // namespace tovra
