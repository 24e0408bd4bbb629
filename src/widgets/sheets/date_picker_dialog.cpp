/*
 * Offers a month calendar limited to a range of dates, with a cancel and an OK button beneath. The
 * choice lives in the calendar widget alone: OK reads it at the moment of the click and passes it
 * to closeDialog, while cancel passes nothing.
 */
#include "widgets/sheets/date_picker_dialog.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/dialogs/dialog_parts.h"
#include "widgets/theme/theme_model.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace tovra {

DatePickerDialog::DatePickerDialog(QDate initialDate, QDate firstDate, QDate lastDate,
                                   QWidget *parent)
    : DialogCard(4, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 16, 8, 8);
    m_calendar = new QCalendarWidget(this);
    // Month and day names in the application's language, not the system's.
    m_calendar->setLocale(QLocale(currentLocale()));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // With the range in force, an initial date outside it is moved to the nearest bound: for 1 to
    // 31 March, 5 April becomes 31 March.
    m_calendar->setDateRange(firstDate, lastDate);
    m_calendar->setSelectedDate(initialDate);
    m_calendar->setMinimumHeight(280);
    layout->addWidget(m_calendar);

    m_cancel = DialogButton::textButton(i18n(QStringLiteral("cancel")), this);
    m_ok = DialogButton::textButton(i18n(QStringLiteral("ok")), this);
    addDialogButtonRow(layout, {m_cancel, m_ok});
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeDialog(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { closeDialog(m_calendar->selectedDate()); });
}

} // namespace tovra
