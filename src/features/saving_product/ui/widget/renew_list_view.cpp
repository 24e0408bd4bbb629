/*
 * Draws pill buttons and lays three of them in a row, one for each renew choice. A click runs the
 * pill's callback, which passes that pill's own value to the callback given to the row. The click
 * does not move the selection: which pill is marked is fixed at construction, so the owner must
 * build a new row to show another choice.
 */
#include "features/saving_product/ui/widget/renew_list_view.h"

#include "features/saving_product/ui/widget/sv_controls.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tovra::saving_product {

RenewChip::RenewChip(bool selected, const QString &title, std::function<void()> onTap,
                     QWidget *parent)
    : QAbstractButton(parent), m_selected(selected)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("renew_chip"));
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize RenewChip::sizeHint() const
{
    // Measured in bold even when unselected, so a pill's width does not depend on its state. Text
    // 60 wide gives 60 + 28 = 88.
    const QFontMetrics metrics(TextStyle{13, 700, 18}.font());
    return {metrics.horizontalAdvance(text()) + 28, 32};
}

void RenewChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = rgba(palette::kSavingAccent);
    painter.setPen(QPen(m_selected ? accent : rgba(palette::kChipFill), 1));
    painter.setBrush(m_selected ? QColor(Qt::white) : rgba(palette::kChipFill));
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(face, face.height() / 2, face.height() / 2);
    painter.setFont(TextStyle{13, m_selected ? 700 : 400, 18}.font());
    painter.setPen(m_selected ? accent : rgba(palette::kTextMuted));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

RenewListView::RenewListView(std::function<void(SvRenew)> onChange, SvRenew selected,
                             QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // This order is the order on screen; each lambda holds its own copy of onChange and of its
    // value.
    for (const SvRenew renew : {SvRenew::RenewTotal, SvRenew::RenewPrincipal, SvRenew::NoRenew})
        row->addWidget(new RenewChip(
            renew == selected, svRenewText(renew), [onChange, renew] { onChange(renew); }, this));
    row->addStretch();
}

} // namespace tovra::saving_product
