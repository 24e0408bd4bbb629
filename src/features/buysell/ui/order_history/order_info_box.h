#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace tovra::buysell {

/// A card of label and value rows: the label on the left half, the value right-aligned on the
/// right half, each row but the last followed by a divider or a dashed line.
class OrderInfoBox final : public QWidget
{
    Q_OBJECT

public:
    enum class Separator : quint8 { divider, dash };

    struct Row
    {
        QString label;
        QString value;
        /// Object name of the value, for the tests and the tour.
        QString name;
        std::optional<QColor> color;
        int weight = 400;
        Separator after = Separator::divider;
    };

    struct Args
    {
        /// A heading above the rows, when given.
        std::optional<QString> title;
        QList<Row> rows;
        std::function<void()> onTap;
        /// The gap before each row and before its separator.
        int gap = 12;
    };

    explicit OrderInfoBox(Args args, QWidget *parent = nullptr);

    /// The separators in row order ("divider"/"dash"), for the tests.
    [[nodiscard]] const QList<Separator> &separators() const { return m_separators; }

private:
    QList<Separator> m_separators;
};

} // namespace tovra::buysell
