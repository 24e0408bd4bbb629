/*
 * Lets the user pick an hour and a minute in a time editor. Edits are merged into m_currentDate,
 * which keeps its date, and the done button reduces that to a time of day for the callback and for
 * the closing route.
 */
#include "widgets/sheets/ios_time_picker.h"

#include "core/i18n.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/sheets/picker_sheet_parts.h"

#include <QTimeEdit>
#include <QVBoxLayout>

namespace tovra {

IosTimePicker::IosTimePicker(QDateTime initialTime, QDateTime minimumTime,
                             std::function<void(QTime)> onSelected, QWidget *parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_currentDate(initialTime)
{
    QVBoxLayout *layout = addPickerSheetTop(this, i18n(QStringLiteral("pick_time")));

    // The connection to timeChanged comes after the setup below, so only later changes reach
    // m_currentDate; until then it holds initialTime as given.
    m_wheel = new QTimeEdit(initialTime.time(), this);
    m_wheel->setDisplayFormat(QStringLiteral("HH   :   mm"));
    // The picker cannot go before the minimum on the same day.
    if (minimumTime.isValid() && minimumTime.date() == initialTime.date())
        m_wheel->setMinimumTime(minimumTime.time());
    m_wheel->setTime(initialTime.time());
    addPickerSheetWheel(layout, m_wheel, 72);
    connect(m_wheel, &QTimeEdit::timeChanged, this, [this](QTime time) {
        m_currentDate = QDateTime(m_currentDate.date(), time, m_currentDate.timeSpec());
    });

    DialogButton::Look raised;
    raised.radius = 4;
    raised.textStyle = TextStyle{16, 700, 24, Qt::white};
    m_done = new DialogButton(i18n(QStringLiteral("picker_done")), raised, this);
    addPickerSheetDone(layout, m_done, parent);
    connect(m_done, &QPushButton::clicked, this, [this] {
        // Seconds are not shown in the editor but may come in with initialTime, so they are cut
        // off: 16:05:42 is reported as 16:05:00.
        const QTime chosen(m_currentDate.time().hour(), m_currentDate.time().minute());
        // An empty callback is skipped, and the route still closes with the chosen time.
        if (m_onSelected)
            m_onSelected(chosen);
        ModalBarrier::closeEnclosingRoute(this, chosen);
    });
}

} // namespace tovra
