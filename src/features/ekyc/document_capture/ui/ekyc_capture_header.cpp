/*
 * Appends the illustration, title and subtitle to the caller's column, top to bottom, with the
 * widgets owned by `parent`. The theme is read once, so the styles stay as they were at the time
 * of the call.
 */
#include "features/ekyc/document_capture/ui/ekyc_capture_header.h"

#include "features/ekyc/question/ui/ekyc_animation_circle.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

void addEkycCaptureHeader(QVBoxLayout &column, QWidget *parent, const QString &illustration,
                          const QString &title, const QString &subtitle)
{
    const ThemeData &theme = ThemeModel::current();
    // Stretch 0 with centre alignment keeps the circle at its own width instead of filling the
    // column.
    column.addWidget(new EkycAnimationCircle(illustration, QMarginsF(8, 8, 8, 8), parent), 0,
                     Qt::AlignHCenter);
    column.addSpacing(12);
    auto *heading = new QLabel(title, parent);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(theme.titleLarge.withWeight(700).styleSheet());
    column.addWidget(heading);
    auto *detail = new QLabel(subtitle, parent);
    detail->setAlignment(Qt::AlignCenter);
    detail->setWordWrap(true);
    detail->setStyleSheet(theme.bodyMedium.withColor(theme.unselectedWidgetColor).styleSheet());
    column.addWidget(detail);
    column.addSpacing(12);
}

} // namespace tovra::ekyc
