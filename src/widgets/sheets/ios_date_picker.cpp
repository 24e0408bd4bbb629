/*
 * Lets the user pick a day in a date editor and reports it as a full date and time. Each change of
 * the editor rewrites m_currentDate, and the done button hands that value first to the callback
 * and then to the closing route.
 */
#include "widgets/sheets/ios_date_picker.h"

#include "core/i18n.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/sheets/picker_sheet_parts.h"

#include <QDateEdit>
#include <QVBoxLayout>

namespace tovra {

IosDatePicker::IosDatePicker(QDateTime initialDate, std::optional<QDateTime> minimumDate,
                             std::optional<QDateTime> maximumDate,
                             std::function<void(QDateTime)> onSelected, QWidget *parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_currentDate(initialDate)
{
    QVBoxLayout *layout = addPickerSheetTop(this, i18n(QStringLiteral("pick_date")));

    m_wheel = new QDateEdit(initialDate.date(), this);
    m_wheel->setDisplayFormat(QStringLiteral("dd   MM   yyyy"));
    m_wheel->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the day of a bound counts: a minimum of 10 June 18:00 still admits the whole of 10
    // June.
    if (minimumDate)
        m_wheel->setMinimumDate(minimumDate->date());
    if (maximumDate)
        m_wheel->setMaximumDate(maximumDate->date());
    m_wheel->setDate(initialDate.date());
    addPickerSheetWheel(layout, m_wheel, 48);
    connect(m_wheel, &QDateEdit::dateChanged, this, [this](QDate date) {
        // The editor knows only the date, so the time of day is carried over: 3 May 14:30 turned
        // to 5 May gives 5 May 14:30.
        m_currentDate = QDateTime(date, m_currentDate.time(), m_currentDate.timeSpec());
    });

    m_done = makeDialogRoundedButton(
        i18n(QStringLiteral("picker_done")),
        [this] {
            // The callback is optional, and calling an empty std::function would throw.
            if (m_onSelected)
                m_onSelected(m_currentDate);
            ModalBarrier::closeEnclosingRoute(this, m_currentDate);
        },
        this);
    addPickerSheetDone(layout, m_done, parent);
}

} // namespace tovra
