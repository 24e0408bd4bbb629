#pragma once

#include <QWidget>

namespace tovra::watch_list_v2 {

/// The failure toast of the watch lists: the message in red in a red-outlined, pale-red rounded
/// box across the window's width near its bottom. It lets taps through and follows the window's
/// size.
class AddWatchListFailure final : public QWidget
{
    Q_OBJECT

public:
    AddWatchListFailure(QString message, QWidget *window);

    [[nodiscard]] QString message() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QString m_message;
};

} // namespace tovra::watch_list_v2
