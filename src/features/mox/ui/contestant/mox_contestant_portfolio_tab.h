#pragma once

#include <QWidget>

class QVBoxLayout;

namespace tovra::mox {

class MoxPortfolioNotifier;

/// "Danh mục": the pending limit orders and the holdings of the contest account, or the empty
/// view of the contest period.
class MoxContestantPortfolioTab final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxContestantPortfolioTab(MoxPortfolioNotifier &notifier, QWidget *parent = nullptr);

    [[nodiscard]] bool showsEmptyView() const { return m_empty; }
    [[nodiscard]] bool showsLoadError() const { return m_failed; }

private:
    void render();

    MoxPortfolioNotifier &m_notifier;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    bool m_empty = false;
    bool m_failed = false;
};

/// The column captions of the holdings: "Tài sản", "Giá vốn TB", "Thị trường", "Lãi/lỗ".
class MoxPortfolioListHeader final : public QWidget
{
    Q_OBJECT

public:
    explicit MoxPortfolioListHeader(QWidget *parent = nullptr);
};

} // namespace tovra::mox
