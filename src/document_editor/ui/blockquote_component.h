/*
 * Declares a quote block that holds its text component as a child widget and exposes it, so
 * callers can reach the text itself rather than the frame around it.
 */
#pragma once

#include "document_editor/ui/text_component.h"

#include <QWidget>

namespace tovra::document_editor {

/// A framed text with a background; its text is the block's document component.
class BlockquoteComponent final : public QWidget
{
public:
    struct Args
    {
        TextComponent::Args text;
        QColor backgroundColor = Qt::transparent;
        double borderRadius = 0.0;
    };

    explicit BlockquoteComponent(Args args, QWidget *parent = nullptr);

    // Reconfigures the same text component in place, so references obtained from textComponent()
    // stay valid.
    void setArgs(Args args);
    [[nodiscard]] TextComponent &textComponent() const { return *m_text; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Args m_args;
    // Must stay below m_args: the constructor builds it from m_args.text, and members are
    // initialised in declaration order. Qt's parent link deletes it.
    TextComponent *m_text;
};

} // namespace tovra::document_editor
