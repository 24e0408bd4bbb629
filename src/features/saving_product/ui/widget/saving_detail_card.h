#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class QLabel;

namespace tovra::saving_product {

/// The white card of the fixed-term detail pages: "Số tiền", the amount in large type, then
/// label and value rows between dividers. Each value label is named after its row's label.
class SavingDetailCard final : public QWidget
{
public:
    using Rows = QList<QPair<QString, QString>>;
    SavingDetailCard(const QString &amount, const Rows &rows, bool semiBoldValues = false,
                     QWidget *parent = nullptr);
    void setValue(const QString &label, const QString &value);
    [[nodiscard]] QString value(const QString &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tovra::saving_product
