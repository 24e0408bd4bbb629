#pragma once

#include "document_editor/core/document_selection.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra::document_editor {

/// Lays the selection colour at half opacity over its child while a selection spans it; the
/// caret merely before or after the block draws nothing.
class SelectableBox final : public QWidget
{
public:
    SelectableBox(QWidget *child, QWidget *parent = nullptr);

    void setSelection(std::optional<UpstreamDownstreamNodeSelection> selection, QColor color);
    [[nodiscard]] bool isHighlighted() const;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override { return m_child->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    QWidget *m_overlay;
    std::optional<UpstreamDownstreamNodeSelection> m_selection;
    QColor m_color;
};

} // namespace tovra::document_editor
