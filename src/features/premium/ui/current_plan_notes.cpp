#include "features/premium/ui/current_plan_notes.h"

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
    row->addWidget(
        new PremiumPicture(QStringLiteral("assets/premium/ic_notice.svg"), QSize(18, 18), notes), 0,
        Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const TextStyle style{12, 400, 16, QColor(palette::kTextMuted)};
    texts->addWidget(premiumLabel(
        QStringLiteral("Lưu ý:\n(*) Hoàn 100% phí giao dịch với tổng giá trị giao dịch lên tới "
                       "30,000,000đ/tháng. Áp dụng mức phí giao dịch 0.12% khi tổng giá trị giao "
                       "dịch vượt quá 30,000,000đ/tháng."),
        style, notes));
    texts->addWidget(premiumLabel(
        QStringLiteral("(**) Hoàn 100% phí ứng tiền trước với tổng giá trị ứng trước lên tới "
                       "50,000,000đ/tháng. Áp dụng mức phí ứng tiền trước 0.05% khi mức ứng tiền "
                       "trước vượt quá 50,000,000đ/tháng."),
        style, notes));
    row->addLayout(texts, 1);
    return notes;
}

} // namespace tovra::premium
