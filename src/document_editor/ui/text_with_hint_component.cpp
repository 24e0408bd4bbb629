/*
 * Stacks two text components in one place, a hint below and the real text above, and shows the
 * hint only while the text is empty. One set of arguments is split in two: the text gets its own
 * styles and selection, the hint gets a merged style and no selection. The hint counts towards the
 * height only while it is shown, so the block can shrink once typing starts.
 */
#include "document_editor/ui/text_with_hint_component.h"

#include <QResizeEvent>

namespace tovra::document_editor {

TextWithHintComponent::TextWithHintComponent(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_hint(new TextComponent(hintArgs(), this))
    , m_text(new TextComponent(textArgs(), this))
{
    // Without the height-for-width flag in the policy, a parent layout would not ask
    // heightForWidth() for the wrapped height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Clicks on the hint must reach what lies behind it.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setVisible(m_args.text.length() == 0);
}

void TextWithHintComponent::setArgs(Args args)
{
    m_args = std::move(args);
    m_hint->setArgs(hintArgs());
    m_hint->setVisible(m_args.text.length() == 0);
    m_text->setArgs(textArgs());
    updateGeometry();
}

TextComponent::Args TextWithHintComponent::textArgs() const
{
    return TextComponent::Args{
        m_args.text,     std::nullopt,         TextDirection::ltr,    m_args.textStyleBuilder,
        m_args.metadata, m_args.textSelection, m_args.selectionColor, false};
}

TextComponent::Args TextWithHintComponent::hintArgs() const
{
    // The builder captures copies, not this, so it does not depend on a later change of m_args.
    const TextStyleBuilder textStyle = m_args.textStyleBuilder;
    const HintStyleBuilder hintStyle = m_args.hintStyleBuilder;
    // The hint is the text's style with the hint style over it.
    auto builder = std::make_shared<const AttributionStyleBuilder>(
        [textStyle, hintStyle](const AttributionSet &attributions) {
            const TextStyle own =
                hintStyle ? hintStyle(attributions).value_or(TextStyle{}) : TextStyle{};
            return (*textStyle)(attributions).merge(own);
        });
    return TextComponent::Args{
        m_args.hintText, std::nullopt, TextDirection::ltr, std::move(builder),
        m_args.metadata, std::nullopt, Qt::transparent,    false};
}

int TextWithHintComponent::heightForWidth(int width) const
{
    const int text = m_text->heightForWidth(width);
    // isHidden() reports the explicit setting, so it is right even before the window is shown,
    // when isVisible() would still be false.
    return m_hint->isHidden() ? text : std::max(text, m_hint->heightForWidth(width));
}

QSize TextWithHintComponent::sizeHint() const
{
    const int w = width() > 0 ? width() : 200;
    return QSize(w, heightForWidth(w));
}

void TextWithHintComponent::resizeEvent(QResizeEvent *event)
{
    const QRect area(QPoint(0, 0), event->size());
    // The rectangle keeps its top and takes the component's own height: in an area 40 high, a hint
    // needing 60 moves the bottom edge by 20.
    m_hint->setGeometry(
        area.adjusted(0, 0, 0, m_hint->heightForWidth(area.width()) - area.height()));
    m_text->setGeometry(
        area.adjusted(0, 0, 0, m_text->heightForWidth(area.width()) - area.height()));
}

} // namespace tovra::document_editor
