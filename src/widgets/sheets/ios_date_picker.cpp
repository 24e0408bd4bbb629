#include "widgets/sheets/ios_date_picker.h"

#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/dialogs/dialog_button.h"
#include "widgets/navigation/modal_barrier.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/theme_model.h"

#include <QDateEdit>
#include <QFrame>
#include <QVBoxLayout>

namespace tovra {

IosDatePicker::IosDatePicker(QDateTime initialDate, std::optional<QDateTime> minimumDate,
                             std::optional<QDateTime> maximumDate,
                             std::function<void(QDateTime)> onSelected, QWidget *parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_currentDate(initialDate)
{
    const ThemeData &theme = ThemeModel::current();
    setFixedHeight(380);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        new BottomSheetAppBar(QStringLiteral("Chọn ngày"), std::nullopt, nullptr, false, this));
    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.dividerColor.name()));
    layout->addWidget(divider);

    m_wheel = new QDateEdit(initialDate.date(), this);
    m_wheel->setDisplayFormat(QStringLiteral("dd   MM   yyyy"));
    m_wheel->setAlignment(Qt::AlignCenter);
    m_wheel->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_wheel->setFont(TextStyle{22, 500, 28}.font());
    m_wheel->setMinimumHeight(56);
    if (minimumDate)
        m_wheel->setMinimumDate(minimumDate->date());
    if (maximumDate)
        m_wheel->setMaximumDate(maximumDate->date());
    m_wheel->setDate(initialDate.date());
    auto *wheelRow = new QVBoxLayout;
    wheelRow->setContentsMargins(48, 0, 48, 0);
    wheelRow->addStretch(1);
    wheelRow->addWidget(m_wheel);
    wheelRow->addStretch(1);
    layout->addLayout(wheelRow, 1);
    connect(m_wheel, &QDateEdit::dateChanged, this, [this](QDate date) {
        m_currentDate = QDateTime(date, m_currentDate.time(), m_currentDate.timeSpec());
    });

    auto *bottom = new QVBoxLayout;
    const int side = int(frameHorizontalPadding(parent));
    bottom->setContentsMargins(side, 8, side, 24);
    m_done = makeDialogRoundedButton(
        QStringLiteral("Xong"),
        [this] {
            if (m_onSelected)
                m_onSelected(m_currentDate);
            ModalBarrier::closeEnclosingRoute(this, m_currentDate);
        },
        this);
    bottom->addWidget(m_done);
    layout->addLayout(bottom);
}

} // namespace tovra
