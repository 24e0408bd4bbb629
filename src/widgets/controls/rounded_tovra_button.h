#pragma once

#include "widgets/controls/guarded_click.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace tovra {

/// The standard action button: a filled rounded rectangle with a centred title.
class RoundedTovraButton final : public QAbstractButton
{
    Q_OBJECT

public:
    struct Args
    {
        QString title;
        std::function<void()> onPressed;
        /// In place of `onPressed`, an action that takes time: the button is disabled from the
        /// click until its task ends.
        ClickAction action;
        bool disabled = false;
        std::optional<QColor> fillColor;
        std::optional<QColor> borderColor;
        std::optional<QColor> highlightColor;
        double cornerRadius = 8;
        std::optional<QFont> textStyle;
        std::optional<QColor> textColor;
        bool bordered = false;
        std::optional<QMargins> padding;
    };

    explicit RoundedTovraButton(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    [[nodiscard]] const Args &args() const { return m_args; }
    /// What is drawn now, for the state the button is in.
    [[nodiscard]] QColor effectiveFillColor() const;
    [[nodiscard]] QColor effectiveHighlightColor() const;
    [[nodiscard]] QColor effectiveBorderColor() const;
    [[nodiscard]] QColor effectiveTextColor() const;
    [[nodiscard]] QFont effectiveFont() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The second click of a double click does nothing.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void animateTo(const QColor &color);
    void updateEnabled();

    Args m_args;
    QColor m_shownFill;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace tovra
