/*
 * Computes a floating toolbar's place from sizes and anchors alone, limiting it to the available
 * width but not to the height.
 */
#include "document_editor/input/toolbar_position.h"

#include "document_editor/infrastructure/editor_log.h"

#include <algorithm>

namespace tovra::document_editor {

QPointF toolbarPosition(const QSizeF &available, const QSizeF &toolbar,
                        const QPointF &textFieldOffset, const QPointF &topAnchor,
                        const QPointF &bottomAnchor)
{
    // The anchors are relative to the text field, so its offset is added before the comparison.
    const bool fitsAbove = textFieldOffset.y() + topAnchor.y() > 100;
    const QPointF anchor = fitsAbove ? topAnchor : bottomAnchor + QPointF(0, toolbar.height());
    // Subtracting the full height puts the toolbar's bottom on the anchor; in the lower case the
    // height added above cancels this. A 200 x 40 toolbar with no field offset and a top anchor of
    // (150, 120) lands at (50, 80).
    const QPointF desired =
        anchor - QPointF(toolbar.width() / 2, toolbar.height()) + textFieldOffset;
    // A toolbar wider than the space meets its right edge.
    const double left = std::min(std::max(desired.x(), 0.0), available.width() - toolbar.width());
    editorLog("textfield", LogLevel::finer,
              QStringLiteral("ToolbarPositionDelegate: available %1 x %2, toolbar %3 x %4, "
                             "fits above: %5, position (%6, %7)")
                  .arg(available.width())
                  .arg(available.height())
                  .arg(toolbar.width())
                  .arg(toolbar.height())
                  .arg(fitsAbove ? QStringLiteral("true") : QStringLiteral("false"))
                  .arg(left)
                  .arg(desired.y()));
    return QPointF(left, desired.y());
}

} // namespace tovra::document_editor
