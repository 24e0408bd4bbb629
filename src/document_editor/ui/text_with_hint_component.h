/*
 * Declares an editable block's text with a placeholder. The widget lays out and sizes two child
 * text components, while the proxy bases get the real text through the two child accessors, so
 * positions and selections never refer to the hint.
 */
#pragma once

#include "document_editor/ui/proxy_document_component.h"
#include "document_editor/ui/text_component.h"

#include <QWidget>

namespace tovra::document_editor {

/// A text that shows a hint under it while it is empty; its inner text component answers
/// every question.
class TextWithHintComponent final : public QWidget,
                                    public ProxyDocumentComponent,
                                    public ProxyTextComposable
{
public:
    using HintStyleBuilder = std::function<std::optional<TextStyle>(const AttributionSet &)>;

    struct Args
    {
        AttributedText text;
        AttributedText hintText;
        // May be empty; the hint then adds no style of its own.
        HintStyleBuilder hintStyleBuilder;
        TextStyleBuilder textStyleBuilder = noStyleBuilder();
        QVariantMap metadata;
        std::optional<TextNodeSelection> textSelection;
        QColor selectionColor = Qt::transparent;
    };

    explicit TextWithHintComponent(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    // Tells whether the hint is switched on, which can be true before the widget itself is on
    // screen.
    [[nodiscard]] bool isHintShown() const { return !m_hint->isHidden(); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    [[nodiscard]] const DocumentComponent &childDocumentComponent() const override
    {
        return *m_text;
    }
    [[nodiscard]] const TextComposable &childTextComposable() const override { return *m_text; }

private:
    [[nodiscard]] TextComponent::Args textArgs() const;
    [[nodiscard]] TextComponent::Args hintArgs() const;

    // Must stay declared before the two children, since their initialisers build their arguments
    // from it.
    Args m_args;
    // Both children are owned by this widget as their Qt parent; the hint is created first so that
    // the text is stacked above it.
    TextComponent *m_hint;
    TextComponent *m_text;
};

} // namespace tovra::document_editor
