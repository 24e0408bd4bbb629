/*
 * Builds the floating row of editing buttons and paints the rounded surface behind them. The two
 * factory functions at the end choose a Look and decide whether select-all may appear. The
 * constructor turns each action that is set into a styled button, and paintEvent fills the shape
 * from the stored Look. The buttons have transparent backgrounds, so the painted surface shows
 * behind their labels.
 */
#include "document_editor/input/floating_toolbar.h"

#include "core/i18n.h"
#include "document_editor/infrastructure/editor_colours.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace tovra::document_editor {
namespace {

QPushButton *textButton(const FloatingToolbar::Look &look, const QString &label,
                        const std::function<void()> &action, QWidget *parent)
{
    auto *button = new QPushButton(label, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus); // the editor keeps the focus and its selection
    QFont font = button->font();
    font.setPixelSize(look.labelPixelSize);
    font.setWeight(QFont::Weight(look.labelWeight));
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; "
                                         "border: none; padding: %2px %3px; }")
                              .arg(look.label.name())
                              .arg(look.verticalMargin)
                              .arg(look.sideSpace));
    if (look.buttonHeight > 0)
        button->setFixedHeight(look.buttonHeight);
    // The lambda holds its own copy of the action, so the ToolbarActions given to the constructor
    // need not outlive it. With the button as context, the connection ends when the button is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [action] { action(); });
    return button;
}

} // namespace

FloatingToolbar::FloatingToolbar(const Look &look, const ToolbarActions &actions,
                                 bool withSelectAll, QWidget *parent)
    : QWidget(parent), m_look(look)
{
    // Keeps the corners outside the rounded rectangle transparent instead of filling them as a
    // square.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const std::pair<const std::function<void()> *, const char *> buttons[] = {
        {&actions.onCutPressed, "editor_toolbar_cut"},
        {&actions.onCopyPressed, "editor_toolbar_copy"},
        {&actions.onPastePressed, "editor_toolbar_paste"},
        {withSelectAll ? &actions.onSelectAllPressed : nullptr, "editor_toolbar_select_all"},
    };
    // A null pointer means select-all was not asked for, an empty function that no action was set.
    // The pointer must be tested first because the second test dereferences it.
    for (const auto &[action, key] : buttons) {
        if (action && *action)
            row->addWidget(textButton(look, i18n(QString::fromLatin1(key)), *action, this));
    }
    if (look.shadow) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(6);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor::fromRgba(colours::kToolbarShadow));
        setGraphicsEffect(shadow);
    }
    adjustSize();
}

void FloatingToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), m_look.cornerRadius, m_look.cornerRadius);
    painter.fillPath(surface, m_look.surface);
}

FloatingToolbar *androidTextEditingFloatingToolbar(const ToolbarActions &actions, QWidget *parent)
{
    // Height 0 leaves each button to size itself from its 14 px label and 16 px of padding above
    // and below.
    const FloatingToolbar::Look look{Qt::white, 4, Qt::black, 14, 400, 0, 16, 8, true};
    return new FloatingToolbar(look, actions, true, parent);
}

FloatingToolbar *iosTextEditingFloatingToolbar(const ToolbarActions &actions, QWidget *parent)
{
    const FloatingToolbar::Look look{
        QColor::fromRgba(colours::kIosToolbar), 8, Qt::white, 12, 300, 36, 0, 12, true};
    // Passing false drops the select-all button even when onSelectAllPressed is set.
    return new FloatingToolbar(look, actions, false, parent);
}

} // namespace tovra::document_editor
