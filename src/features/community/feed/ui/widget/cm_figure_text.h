#pragma once

#include "widgets/theme/theme_model.h"

#include <QWidget>

namespace tovra::community {

/// One line of text that changes while it is shown (a live price, a change, a countdown). It
/// paints itself, so a new text or colour repaints only this line; the layout around it is asked
/// again only when a text needs more room than it has, since asking it relays the whole feed.
class CmFigureText final : public QWidget
{
    Q_OBJECT

public:
    explicit CmFigureText(const tovra::TextStyle &style, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment);
    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] QColor color() const { return m_color; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_color;
    int m_lineHeight;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QString m_text;
    /// The widest text so far: the room asked of the layout, which never shrinks.
    int m_width = 0;
};

} // namespace tovra::community
