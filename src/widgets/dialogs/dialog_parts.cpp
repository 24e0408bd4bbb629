/*
 * Shared building blocks for dialog cards: a content column, styled labels and a button row.
 * Callers build the column first, then add labels and the row in display order.
 */
#include "widgets/dialogs/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra {

QVBoxLayout *makeAlertDialogColumn(QWidget *card)
{
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 8);
    // With no automatic spacing, each caller puts in its own gaps with addSpacing.
    layout->setSpacing(0);
    return layout;
}

QLabel *makeDialogLabel(const QString &text, const QString &objectName, const TextStyle &style,
                        QWidget *parent, bool centred)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    if (centred)
        label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style.styleSheet());
    return label;
}

void addDialogButtonRow(QVBoxLayout *layout, const QList<QWidget *> &buttons, int spacing)
{
    // The row starts without a parent; addLayout below hands it to the column, which then owns it.
    auto *row = new QHBoxLayout;
    if (spacing >= 0)
        row->setSpacing(spacing);
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // right edge.
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
}

} // namespace tovra
