#pragma once

#include <QWidget>

namespace tovra {
class PageController;
class PageView;
} // namespace tovra

namespace tovra::deposit_withdraw {

/// The three pictures of how to transfer, swiped sideways, with a dot for each under them; the
/// current page's dot is filled.
class DepositGuidePager final : public QWidget
{
    Q_OBJECT

public:
    explicit DepositGuidePager(QWidget *parent = nullptr);

    [[nodiscard]] int currentPage() const { return m_current; }
    [[nodiscard]] PageController &controller() const { return *m_controller; }
    [[nodiscard]] PageView *pages() const { return m_pages; }

    static constexpr int kPageCount = 3;
    static constexpr int kDotSize = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QRect dotsArea() const;

    PageController *m_controller = nullptr;
    PageView *m_pages = nullptr;
    int m_current = 0;
};

} // namespace tovra::deposit_withdraw
