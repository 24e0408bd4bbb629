#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QTime>

class QPushButton;
class QTimeEdit;

namespace tovra {

/// The desktop clock dialog: closes with the chosen QTime on OK, with nothing on cancel.
class TimePickerDialog final : public DialogCard
{
    Q_OBJECT

public:
    explicit TimePickerDialog(QTime initialTime, QWidget *parent = nullptr);

    [[nodiscard]] QTimeEdit *timeEdit() const { return m_time; }
    [[nodiscard]] QPushButton *okButton() const { return m_ok; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

private:
    QTimeEdit *m_time = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace tovra
