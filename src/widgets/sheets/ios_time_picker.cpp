#include "widgets/sheets/ios_time_picker.h"

#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/theme_model.h"

#include <QFrame>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tovra {

IosTimePicker::IosTimePicker(QDateTime initialTime, QDateTime minimumTime,
                             std::function<void(QTime)> onSelected, QWidget *parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_currentDate(initialTime)
{
    const ThemeData &theme = ThemeModel::current();
    setFixedHeight(380);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new BottomSheetAppBar(QStringLiteral("Chọn giờ"), std::nullopt, nullptr, false, this));
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.dividerColor.name()));
    layout->addWidget(divider);

    m_wheel = new QTimeEdit(initialTime.time(), this);
    m_wheel->setDisplayFormat(QStringLiteral("HH   :   mm"));
    m_wheel->setAlignment(Qt::AlignCenter);
    m_wheel->setFont(TextStyle{22, 500, 28}.font());
    m_wheel->setMinimumHeight(56);
    // The picker cannot go before the minimum on the same day.
    if (minimumTime.isValid() && minimumTime.date() == initialTime.date())
        m_wheel->setMinimumTime(minimumTime.time());
    m_wheel->setTime(initialTime.time());
    auto *wheelRow = new QVBoxLayout;
    wheelRow->setContentsMargins(72, 0, 72, 0);
    wheelRow->addStretch(1);
    wheelRow->addWidget(m_wheel);
    wheelRow->addStretch(1);
    layout->addLayout(wheelRow, 1);
    connect(m_wheel, &QTimeEdit::timeChanged, this, [this](QTime time) {
        m_currentDate = QDateTime(m_currentDate.date(), time, m_currentDate.timeSpec());
    });

    auto *bottom = new QVBoxLayout;
    const int side = int(frameHorizontalPadding(parent));
    bottom->setContentsMargins(side, 8, side, 24);
    DialogButton::Look raised;
    raised.radius = 4;
    raised.textStyle = TextStyle{16, 700, 24, Qt::white};
    m_done = new DialogButton(QStringLiteral("Xong"), raised, this);
    bottom->addWidget(m_done);
    layout->addLayout(bottom);
    connect(m_done, &QPushButton::clicked, this, [this] {
        const QTime chosen(m_currentDate.time().hour(), m_currentDate.time().minute());
        if (m_onSelected)
            m_onSelected(chosen);
        ModalBarrier::closeEnclosingRoute(this, chosen);
    });
}

} // namespace tovra
