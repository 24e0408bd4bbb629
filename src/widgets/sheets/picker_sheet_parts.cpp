/*
 * Assembles the common frame of the picker sheets in three steps. addPickerSheetTop creates the
 * column that the other two functions append to, so it has to come first, and the order of the
 * later calls decides the order on screen.
 */
#include "widgets/sheets/picker_sheet_parts.h"

#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/theme/frame_metrics.h"
#include "widgets/theme/theme_model.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QVBoxLayout>

namespace tovra {

QVBoxLayout *addPickerSheetTop(QWidget *sheet, const QString &title)
{
    const ThemeData &theme = ThemeModel::current();
    sheet->setFixedHeight(380);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is built without its own divider, since a separate one is added just below.
    layout->addWidget(new BottomSheetAppBar(title, std::nullopt, nullptr, false, sheet));
    auto *divider = new QFrame(sheet);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.dividerColor.name()));
    layout->addWidget(divider);
    return layout;
}

void addPickerSheetWheel(QVBoxLayout *layout, QDateTimeEdit *wheel, int sideMargin)
{
    wheel->setAlignment(Qt::AlignCenter);
    wheel->setFont(TextStyle{22, 500, 28}.font());
    wheel->setMinimumHeight(56);
    auto *wheelRow = new QVBoxLayout;
    wheelRow->setContentsMargins(sideMargin, 0, sideMargin, 0);
    wheelRow->addStretch(1);
    wheelRow->addWidget(wheel);
    wheelRow->addStretch(1);
    // This row has the only stretch factor in the column, so it takes the spare height, and the
    // equal stretches inside it keep the wheel in the middle.
    layout->addLayout(wheelRow, 1);
}

void addPickerSheetDone(QVBoxLayout *layout, QWidget *done, QWidget *frameParent)
{
    auto *bottom = new QVBoxLayout;
    // The cast drops any fraction, so a padding of 16.5 would become 16.
    const int side = int(frameHorizontalPadding(frameParent));
    bottom->setContentsMargins(side, 8, side, 24);
    bottom->addWidget(done);
    layout->addLayout(bottom);
}

} // namespace tovra
