#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra {
class CreateListButton;
}

namespace tovra::watch_list_v2 {

/// The body of the all-lists page and of the add-stock sheet: "Tạo danh sách mới" above a
/// scrolling column of the lists' rows, which the page rebuilds.
class WatchListCreateColumn final : public QWidget
{
    Q_OBJECT

public:
    /// `plusSize` is the plus's side: the all-lists page draws the small one.
    WatchListCreateColumn(int plusSize, std::function<void()> onCreate, QWidget *parent = nullptr);

    [[nodiscard]] CreateListButton *createButton() const { return m_create; }
    [[nodiscard]] QVBoxLayout *rows() const { return m_rows; }

private:
    CreateListButton *m_create = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

} // namespace tovra::watch_list_v2
