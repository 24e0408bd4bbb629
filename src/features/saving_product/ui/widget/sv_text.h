#pragma once

#include "widgets/controls/tap_area.h"

#include <QColor>

#include <functional>

namespace tovra::saving_product {

/// A text painted with the savings gradient (or the given colours); without `onTap` clicks go
/// through it to what lies below.
class SvText final : public TapArea
{
public:
    struct Args
    {
        QString text;
        std::function<void()> onTap;
        int size = 14;
        int weight = 700;
        QColor from;
        QColor to;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };
    explicit SvText(Args args, QWidget *parent = nullptr);
    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_args.text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
};

} // namespace tovra::saving_product
