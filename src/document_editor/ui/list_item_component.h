#pragma once

#include "document_editor/ui/text_component.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace tovra::document_editor {

/// Width of the marker column for a base style and an indent level.
using IndentCalculator = std::function<double(const TextStyle &baseStyle, int indent)>;
/// Draws an item's marker (dot or numeral) into the marker box.
using ListMarkerPainter = std::function<void(QPainter &painter, const QRectF &markerBox,
                                             const TextStyle &baseStyle, int listIndex)>;

/// 28 logical pixels at every indent level.
[[nodiscard]] double defaultIndentCalculator(const TextStyle &baseStyle, int indent);
void defaultDotPainter(QPainter &painter, const QRectF &markerBox, const TextStyle &baseStyle,
                       int listIndex);
void defaultNumeralPainter(QPainter &painter, const QRectF &markerBox, const TextStyle &baseStyle,
                           int listIndex);

/// A row of a marker column and the item's text; the text is the block's document component.
class ListItemComponent : public QWidget
{
public:
    struct Args
    {
        TextComponent::Args text;
        int indent = 0;
        IndentCalculator indentCalculator = defaultIndentCalculator;
        ListMarkerPainter markerPainter;
        /// The item's number; ordered items only.
        int listIndex = 0;
    };

    void setArgs(Args args);
    [[nodiscard]] TextComponent &textComponent() const { return *m_text; }
    [[nodiscard]] double markerColumnWidth() const;
    [[nodiscard]] double markerRowHeight() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    ListItemComponent(Args args, double defaultLineHeight, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] TextStyle baseStyle() const { return (*m_args.text.textStyleBuilder)({}); }

    Args m_args;
    double m_defaultLineHeight;
    TextComponent *m_text;
};

class UnorderedListItemComponent final : public ListItemComponent
{
public:
    explicit UnorderedListItemComponent(Args args, QWidget *parent = nullptr)
        : ListItemComponent(std::move(args), 1.25, parent)
    {}
};

class OrderedListItemComponent final : public ListItemComponent
{
public:
    explicit OrderedListItemComponent(Args args, QWidget *parent = nullptr)
        : ListItemComponent(std::move(args), 1.0, parent)
    {}
};

} // namespace tovra::document_editor
