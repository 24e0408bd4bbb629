#pragma once

#include "features/community/data/cm_post.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tovra::community {

/// A post as the stock's community tab lists it: author, date, text and media.
class CmStockDetailPostCard final : public QWidget
{
    Q_OBJECT

public:
    explicit CmStockDetailPostCard(const CmPost &post, QWidget *parent = nullptr);
};

/// The community tab of a stock's detail: up to five posts the community search finds for the
/// symbol; a tap anywhere on them opens that search. Without posts it invites the first one.
class CmStockDetailTab final : public QWidget
{
    Q_OBJECT

public:
    explicit CmStockDetailTab(QString symbol, QWidget *parent = nullptr);

    [[nodiscard]] const std::optional<QList<CmPost>> &posts() const { return m_posts; }
    [[nodiscard]] bool showsEmptyView() const { return m_empty; }
    /// What a tap on the list does.
    void openSearch() const;
    /// What "Đăng bài đầu tiên" does.
    void createFirstPost() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void show(QList<CmPost> posts);
    [[nodiscard]] QWidget *emptyView();

    QString m_symbol;
    QVBoxLayout *m_column = nullptr;
    std::optional<QList<CmPost>> m_posts;
    bool m_empty = false;
};

} // namespace tovra::community
