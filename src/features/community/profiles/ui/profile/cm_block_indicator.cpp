/*
 * Builds a notice in one pass: a lock picture centred above a muted line of text, in a column with
 * 60 pixels of space above and below.
 */
#include "features/community/profiles/ui/profile/cm_block_indicator.h"

#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "widgets/theme/community_palette.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::community {

CmBlockIndicator::CmBlockIndicator(const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 60, 16, 60);
    column->setSpacing(12);
    column->addWidget(cmSvg(QStringLiteral("lock.svg"), QSize(80, 80), this), 0, Qt::AlignHCenter);
    auto *label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(TextStyle{14, 400, 20, QColor(palette::community::kMuted)}.styleSheet());
    column->addWidget(label);
    // Takes the spare height, so picture and text stay near the top when the parent is taller.
    column->addStretch(1);
}

} // namespace tovra::community
