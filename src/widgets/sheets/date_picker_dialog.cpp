#include "widgets/sheets/date_picker_dialog.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/theme/theme_model.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra {

DatePickerDialog::DatePickerDialog(QDate initialDate, QDate firstDate, QDate lastDate,
                                   QWidget *parent)
    : DialogCard(4, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 8);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(firstDate, lastDate);
    m_calendar->setSelectedDate(initialDate);
    m_calendar->setMinimumHeight(280);
    layout->addWidget(m_calendar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = DialogButton::textButton(i18n(QStringLiteral("cancel")), this);
    m_ok = DialogButton::textButton(i18n(QStringLiteral("ok")), this);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeDialog(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { closeDialog(m_calendar->selectedDate()); });
}

} // namespace tovra
