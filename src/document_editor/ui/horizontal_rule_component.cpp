/*
 * Shows a horizontal rule as a line that can be selected like other blocks. The line is wrapped in
 * a box and that in a selectable box, which receives the selection and its colour; setArgs()
 * passes new values down to both ends of this chain.
 */
#include "document_editor/ui/horizontal_rule_component.h"

#include "document_editor/ui/box_component.h"
#include "document_editor/ui/selectable_box.h"

#include <QPainter>
#include <QResizeEvent>

namespace tovra::document_editor {

namespace {

// The standard divider band; the line runs through its middle.
constexpr int kBandHeight = 16;

class DividerLine final : public QWidget
{
public:
    explicit DividerLine(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] QSize sizeHint() const override { return QSize(100, kBandHeight); }
    QColor color;
    double thickness = 1.0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Centres the line in the actual height: at 16 high and 2 thick it runs from 7 to 9.
        QPainter(this).fillRect(QRectF(0.0, (height() - thickness) / 2.0, width(), thickness),
                                color);
    }
};

} // namespace

HorizontalRuleComponent::HorizontalRuleComponent(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_line(new DividerLine(nullptr))
    , m_box(new BoxComponent(m_line))
    , m_selectable(new SelectableBox(m_box, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The argument is passed by value, so setArgs() moves from a copy and not from the field it
    // assigns.
    setArgs(m_args);
}

void HorizontalRuleComponent::setArgs(Args args)
{
    m_args = std::move(args);
    // The cast holds because the constructor creates this child as a DividerLine.
    auto *line = static_cast<DividerLine *>(m_line);
    line->color = m_args.color;
    line->thickness = m_args.thickness;
    line->update();
    m_selectable->setSelection(m_args.selection, m_args.selectionColor);
}

int HorizontalRuleComponent::heightForWidth(int) const
{
    // The width does not matter, and a thicker line does not make the band taller.
    return kBandHeight;
}

QSize HorizontalRuleComponent::sizeHint() const
{
    return QSize(100, kBandHeight);
}

void HorizontalRuleComponent::resizeEvent(QResizeEvent *event)
{
    // The selectable box is placed by hand and fills the whole component.
    m_selectable->setGeometry(QRect(QPoint(0, 0), event->size()));
}

} // namespace tovra::document_editor
