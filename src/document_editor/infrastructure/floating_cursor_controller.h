#pragma once

#include "document_editor/infrastructure/change_notifier.h"

#include <QPointF>

#include <optional>

namespace tovra::document_editor {

/// The floating cursor's movement since it began, as the input method reports it; none when
/// there is no floating cursor. The iOS editing controls draw it.
class FloatingCursorController : public ChangeNotifier
{
public:
    [[nodiscard]] const std::optional<QPointF> &offset() const { return m_offset; }
    void setOffset(std::optional<QPointF> offset)
    {
        if (offset == m_offset)
            return;
        m_offset = offset;
        notifyListeners();
    }

private:
    std::optional<QPointF> m_offset;
};

} // namespace tovra::document_editor
