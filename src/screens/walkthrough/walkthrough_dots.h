#pragma once

#include "widgets/theme/palette.h"

#include <QColor>
#include <QWidget>

namespace tovra::screens {

/// The page dots: dot i is filled when i is at most the current page, so they fill from the left.
class WalkthroughDots final : public QWidget
{
    Q_OBJECT

public:
    static inline const QColor kEmptyColor = QColor(palette::kDivider);

    explicit WalkthroughDots(int count, QWidget *parent = nullptr);

    void setCurrentPage(int page);
    [[nodiscard]] int currentPage() const { return m_current; }
    [[nodiscard]] QColor dotColor(int index) const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] double diameter() const;
    [[nodiscard]] double spacing() const;

    int m_count;
    int m_current = 0;
};

} // namespace tovra::screens
