#pragma once

#include <QStackedWidget>

namespace tovra {

/// Pages of which only the current one counts for the size: a short page inside a scrolling
/// column is as tall as itself, not as tall as the tallest page beside it.
class FittedPageStack final : public QStackedWidget
{
    Q_OBJECT

public:
    explicit FittedPageStack(QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
};

} // namespace tovra
