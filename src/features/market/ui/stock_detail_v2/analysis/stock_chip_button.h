#pragma once

#include <QColor>
#include <QPushButton>

namespace tovra::market {

/// A selectable chip of the stock pages: a rounded label whose fill, border and text colours
/// follow whether it is checked.
class StockChipButton final : public QPushButton
{
    Q_OBJECT

public:
    struct Look
    {
        QColor selectedFill;
        QColor selectedText;
        QColor selectedBorder = Qt::transparent;
        QColor fill;
        QColor text;
        QColor border = Qt::transparent;
        int fontSize = 14;
        int radius = 4;
    };

    StockChipButton(const QString &title, Look look, QWidget *parent = nullptr);

    /// The analysis tab's sub-tab chips: primary on pale blue, the others in the disabled colour.
    [[nodiscard]] static Look tabLook();

private:
    void restyle();

    Look m_look;
};

} // namespace tovra::market
