#pragma once

#include <QAbstractButton>

class QLabel;

namespace tovra::watch_list {
struct WatchList;
}

namespace tovra::watch_list_v2 {

class WatchListTickBox;

/// One list of the all-lists page and of the add-stock sheet: its name over its size, and at
/// the end either the edit arrow or the tick box.
class WatchListItemRow final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Trailing : quint8 { edit, tick };

    WatchListItemRow(const watch_list::WatchList &list, Trailing trailing,
                     QWidget *parent = nullptr);

    /// Null with the edit arrow.
    [[nodiscard]] WatchListTickBox *tickBox() const { return m_tick; }
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_count = nullptr;
    WatchListTickBox *m_tick = nullptr;
};

} // namespace tovra::watch_list_v2
