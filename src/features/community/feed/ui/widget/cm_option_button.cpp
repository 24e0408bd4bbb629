/*
 * Builds the rows of a bottom sheet and the sheet's panel itself. A row is a tap area that runs
 * its callback and lays out an icon beside a one-line label; the fill function then styles a bare
 * widget and stacks ready-made rows in it. Neither part shows or closes a sheet, which stays with
 * the caller.
 */
#include "features/community/feed/ui/widget/cm_option_button.h"

#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::community {

CmOptionButton::CmOptionButton(const QString &iconAsset, const QString &label,
                               std::function<void()> onTap, QColor labelColor, QWidget *parent)
    : TapArea(std::move(onTap), parent), m_label(label)
{
    setObjectName(QStringLiteral("CmOptionButton"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(12);
    row->addWidget(cmSvg(iconAsset, QSize(24, 24), this));
    auto *text = new QLabel(this);
    text->setStyleSheet(TextStyle{16, 400, 24, labelColor}.styleSheet());
    // The cut is made once, at 300 pixels, and does not follow later resizing. The tooltip and
    // label() keep the full text.
    text->setText(text->fontMetrics().elidedText(label, Qt::ElideRight, 300));
    text->setToolTip(label);
    row->addWidget(text, 1);
}

void cmFillOptionSheet(QWidget *sheet, const QList<QWidget *> &entries, int topSpace,
                       int bottomSpace)
{
    sheet->setObjectName(QStringLiteral("CmOptionSheet"));
    // A stylesheet background on a custom QWidget subclass is painted only with this attribute;
    // the id selector keeps the white panel style from reaching the entries.
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#CmOptionSheet { background: white; "
                                        "border-top-left-radius: 16px; "
                                        "border-top-right-radius: 16px; }"));
    // The sheet must come without a layout, since Qt does not install a second one.
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, topSpace, 0, bottomSpace);
    column->setSpacing(0);
    for (QWidget *entry : entries) {
        // From here the sheet owns the entry and deletes it with itself.
        entry->setParent(sheet);
        column->addWidget(entry);
    }
}

} // namespace tovra::community
