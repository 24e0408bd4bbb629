/*
 * Paints a bar with a gradient button near its top and hands the tap action to the TapArea base.
 * The title is drawn from the stored string, so there is no child label.
 */
#include "features/saving_product/ui/widget/saving_button.h"

#include "features/saving_product/ui/widget/sv_controls.h"
#include "shared/layout/size_config.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QPainter>
#include <QPainterPath>

namespace tovra::saving_product {

SavingButton::SavingButton(const QString &title, std::function<void()> onTap, QWidget *parent)
    : TapArea(std::move(onTap), parent), m_title(title)
{
    setObjectName(QStringLiteral("saving_button"));
    // The title is painted: assistive tools read it from the name.
    setAccessibleName(title);
    setFixedHeight(int(SizeConfig::calculateVertical(90)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SavingButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor::fromRgba(palette::kWhite));
    // The bottom offset cancels the bar's height, so the face runs from y = 12 to y = 60, 48 high
    // at any scale; a bar 90 high leaves 30 free below it.
    const QRectF button = QRectF(rect()).adjusted(16, 12, -16, -(height() - 60));
    QPainterPath path;
    path.addRoundedRect(button, 8, 8);
    painter.fillPath(path, savingGradient(button, {}, {}));
    painter.setPen(Qt::white);
    painter.setFont(TextStyle{16, 700, 22, Qt::white}.font());
    painter.drawText(button, Qt::AlignCenter, m_title);
}

} // namespace tovra::saving_product
