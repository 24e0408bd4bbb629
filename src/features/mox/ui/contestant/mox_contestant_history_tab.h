#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra::mox {

class MoxOrderHistoryCubit;

/// "Lịch sử giao dịch": the contest orders page by page; a tap opens the order's detail.
class MoxContestantHistoryTab final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxContestantHistoryTab(MoxOrderHistoryCubit &cubit, QWidget *parent = nullptr);
    ~MoxContestantHistoryTab() override;

    [[nodiscard]] int orderCount() const { return m_count; }
    /// Whether a further page can be asked for.
    [[nodiscard]] bool canLoadMore() const;

private:
    void render();

    MoxOrderHistoryCubit &m_cubit;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    int m_count = 0;
};

} // namespace tovra::mox
