#pragma once

#include <QPointF>
#include <QSizeF>

namespace tovra::document_editor {

/// Where the floating toolbar's top-left goes: its bottom centre on `topAnchor` when that leaves
/// more than 100 pixels above, else its top centre on `bottomAnchor`; kept inside the width.
[[nodiscard]] QPointF toolbarPosition(const QSizeF &available, const QSizeF &toolbar,
                                      const QPointF &textFieldOffset, const QPointF &topAnchor,
                                      const QPointF &bottomAnchor);

} // namespace tovra::document_editor
