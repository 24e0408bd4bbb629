/*
 * Declares a widget that shows a coloured rule of a given thickness and can carry a selection. Its
 * look and selection arrive together in one Args value, at construction and again through setArgs.
 */
#pragma once

#include "document_editor/core/document_selection.h"
#include "document_editor/infrastructure/editor_colours.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra::document_editor {

class BoxComponent;
class SelectableBox;

/// A divider line in a selectable band.
class HorizontalRuleComponent final : public QWidget
{
public:
    struct Args
    {
        QColor color = QColor::fromRgba(colours::kHorizontalRule);
        double thickness = 1.0;
        QColor selectionColor = Qt::transparent;
        // Empty when there is no selection to show on this block.
        std::optional<UpstreamDownstreamNodeSelection> selection;
    };

    explicit HorizontalRuleComponent(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    [[nodiscard]] BoxComponent &boxComponent() const { return *m_box; }
    // With true here, Qt layouts ask heightForWidth for the height instead of taking it from
    // sizeHint.
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Args m_args;
    QWidget *m_line;
    BoxComponent *m_box;
    SelectableBox *m_selectable;
};

} // namespace tovra::document_editor
