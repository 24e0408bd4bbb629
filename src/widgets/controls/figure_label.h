#pragma once

#include "widgets/theme/theme_model.h"

#include <QWidget>

#include <optional>

namespace tovra {

/// A one-line text that changes often, such as a live price. A `QLabel` asks its page to lay
/// out again at every new text; this asks only when the text's size changed, so a tick that
/// keeps the width repaints the text alone.
class FigureLabel : public QWidget
{
    Q_OBJECT

public:
    explicit FigureLabel(QWidget *parent = nullptr);
    FigureLabel(const TextStyle &style, Qt::Alignment alignment, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] QColor color() const { return m_color; }
    void setText(const QString &text);
    void setTextStyle(const TextStyle &style);
    void setColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment);
    /// Keeps the room of the widest text shown so far, one style line high: where asking the
    /// layout again costs a whole list, a figure never asks for less.
    void keepWidestLine();

    [[nodiscard]] QSize sizeHint() const override { return m_size; }
    [[nodiscard]] QSize minimumSizeHint() const override { return m_size; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void remeasure();

    QString m_text;
    /// Invalid: the palette's text colour.
    QColor m_color;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QSize m_size;
    bool m_keepsWidest = false;
    std::optional<TextStyle> m_style;
};

} // namespace tovra
