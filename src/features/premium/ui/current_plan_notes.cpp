/*
 * Lays out a notice icon beside two translated notes in one muted style. The outer widget belongs
 * to the given parent and is deleted with it.
 */
#include "features/premium/ui/current_plan_notes.h"

#include "core/i18n.h"
#include "features/premium/ui/premium_picture.h"
#include "features/premium/ui/premium_style.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::premium {

QWidget *makeCurrentPlanNotes(QWidget *parent)
{
    auto *notes = new QWidget(parent);
    notes->setObjectName(QStringLiteral("currentPlanNotes"));
    auto *row = new QHBoxLayout(notes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Aligned to the top, so the icon stays beside the first note when the texts grow taller than
    // its 18 pixels.
    row->addWidget(
        new PremiumPicture(QStringLiteral("assets/premium/ic_notice.svg"), QSize(18, 18), notes), 0,
        Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const TextStyle style{12, 400, 16, QColor(palette::kTextMuted)};
    texts->addWidget(premiumLabel(i18n(QStringLiteral("premium_note_fee")), style, notes));
    texts->addWidget(premiumLabel(i18n(QStringLiteral("premium_note_advance")), style, notes));
    // The stretch of 1 gives the texts the width the icon leaves; the row also takes over the
    // column, which had no parent until here.
    row->addLayout(texts, 1);
    return notes;
}

} // namespace tovra::premium
