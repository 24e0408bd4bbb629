/*
 * Gives the order notes one common look by filling a caller's empty widget with a column of labels
 * and a button. Labels, layout and button become children of that widget and go away with it.
 */
#include "features/trading/ui/components/order_info_sheet_parts.h"

#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::trading {

void buildOrderInfoSheet(QWidget &sheet, const QString &title, const QString &text,
                         bool centredText, const QString &buttonTitle,
                         std::function<void()> onButton)
{
    const auto &theme = ThemeModel::current();
    // A child widget doesn't paint its Window colour by itself; without this the page behind would
    // show through.
    sheet.setAutoFillBackground(true);
    QPalette palette = sheet.palette();
    palette.setColor(QPalette::Window, Qt::white);
    sheet.setPalette(palette);
    // Installs the layout on the sheet, so call this once, on a widget that has none yet.
    auto *layout = new QVBoxLayout(&sheet);
    const int side = int(SizeConfig::horizontalPadding());
    layout->setContentsMargins(side, 20, side, 20);
    layout->setSpacing(16);
    // An empty title adds no label, and so no gap above the text.
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, &sheet);
        heading->setObjectName(QStringLiteral("sheetTitle"));
        QFont font = theme.titleSmall.font();
        font.setBold(true);
        heading->setFont(font);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
    }
    auto *body = new QLabel(text, &sheet);
    body->setObjectName(QStringLiteral("sheetText"));
    body->setWordWrap(true);
    body->setFont(theme.bodyMedium.font());
    if (centredText)
        body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body);
    RoundedTovraButton::Args args;
    args.title = buttonTitle;
    args.onPressed = std::move(onButton);
    args.fillColor = theme.primaryColor;
    layout->addWidget(new RoundedTovraButton(std::move(args), &sheet));
}

} // namespace tovra::trading
