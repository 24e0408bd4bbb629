#pragma once

#include <QDateTime>
#include <QTime>
#include <QWidget>

#include <functional>

class QPushButton;
class QTimeEdit;

namespace tovra {

/// A sheet with an hour/minute picker that cannot go before the minimum time; "Xong" hands the
/// time of day under the picker to the selection action, then closes the sheet.
class IosTimePicker final : public QWidget
{
    Q_OBJECT

public:
    IosTimePicker(QDateTime initialTime, QDateTime minimumTime,
                  std::function<void(QTime)> onSelected, QWidget *parent = nullptr);

    [[nodiscard]] const QDateTime &currentDate() const { return m_currentDate; }
    [[nodiscard]] QTimeEdit *wheel() const { return m_wheel; }
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }

private:
    std::function<void(QTime)> m_onSelected;
    QDateTime m_currentDate;
    QTimeEdit *m_wheel = nullptr;
    QPushButton *m_done = nullptr;
};

} // namespace tovra
