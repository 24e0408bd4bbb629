#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QDate>

class QCalendarWidget;
class QPushButton;

namespace tovra {

/// The desktop calendar dialog: closes with the chosen QDate on OK, with nothing on cancel.
class DatePickerDialog final : public DialogCard
{
    Q_OBJECT

public:
    DatePickerDialog(QDate initialDate, QDate firstDate, QDate lastDate, QWidget *parent = nullptr);

    [[nodiscard]] QCalendarWidget *calendar() const { return m_calendar; }
    [[nodiscard]] QPushButton *okButton() const { return m_ok; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace tovra
