#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;
class QAbstractButton;

namespace tovra {

/// A 380-high sheet with a day/month/year picker; "Xong" hands the value under the picker to
/// the selection action, then closes the sheet. Closing it otherwise selects nothing.
class IosDatePicker final : public QWidget
{
    Q_OBJECT

public:
    IosDatePicker(QDateTime initialDate, std::optional<QDateTime> minimumDate,
                  std::optional<QDateTime> maximumDate, std::function<void(QDateTime)> onSelected,
                  QWidget *parent = nullptr);

    [[nodiscard]] const QDateTime &currentDate() const { return m_currentDate; }
    [[nodiscard]] QDateEdit *wheel() const { return m_wheel; }
    [[nodiscard]] QAbstractButton *doneButton() const { return m_done; }

private:
    std::function<void(QDateTime)> m_onSelected;
    QDateTime m_currentDate;
    QDateEdit *m_wheel = nullptr;
    QAbstractButton *m_done = nullptr;
};

} // namespace tovra
