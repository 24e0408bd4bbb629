/*
 * Lays a text component inside a fixed padding and paints a rounded background behind it. The text
 * is measured at the width left after padding, both when a height is asked for and when the widget
 * is resized, so the two calculations have to stay in step.
 */
#include "document_editor/ui/blockquote_component.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

constexpr int kPadding = 16;

} // namespace

BlockquoteComponent::BlockquoteComponent(Args args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_text(new TextComponent(m_args.text, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BlockquoteComponent::setArgs(Args args)
{
    m_args = std::move(args);
    m_text->setArgs(m_args.text);
    // New text may need another height, so the parent layout has to ask again; update() alone
    // would only repaint.
    updateGeometry();
    update();
}

int BlockquoteComponent::heightForWidth(int width) const
{
    // At width 200 the text gets 168, and a text height of 40 gives 72 in all. The floor of 1
    // keeps widths of 32 or less from reaching the text as zero or negative.
    return m_text->heightForWidth(std::max(1, width - 2 * kPadding)) + 2 * kPadding;
}

QSize BlockquoteComponent::sizeHint() const
{
    // A width of zero would measure the text in a column one pixel wide, so 200 is used instead.
    const int w = width() > 0 ? width() : 200;
    return QSize(w, heightForWidth(w));
}

void BlockquoteComponent::paintEvent(QPaintEvent *)
{
    if (m_args.backgroundColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), m_args.borderRadius, m_args.borderRadius);
    painter.fillPath(frame, m_args.backgroundColor);
}

void BlockquoteComponent::resizeEvent(QResizeEvent *event)
{
    const int textWidth = std::max(1, event->size().width() - 2 * kPadding);
    // The text is in no layout, so it has to be placed by hand on every resize.
    m_text->setGeometry(kPadding, kPadding, textWidth, m_text->heightForWidth(textWidth));
}

} // namespace tovra::document_editor
