#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

namespace tovra {

/// A row of text tabs with a sliding underline under the selected one. Fixed tabs share the
/// width; scrollable tabs take their text width, the row follows the selection, and the mouse
/// drags it sideways as a finger does.
class TovraTabBar final : public QWidget
{
    Q_OBJECT

public:
    explicit TovraTabBar(QStringList tabs, bool scrollable = false, QWidget *parent = nullptr);

    void setTabs(QStringList tabs);
    [[nodiscard]] const QStringList &tabs() const { return m_tabs; }
    [[nodiscard]] int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    [[nodiscard]] QRectF tabRect(int index) const;
    [[nodiscard]] int tabAt(const QPoint &point) const;
    /// The colour of the selected label and the underline; the theme's primary colour unless set.
    void setAccent(QColor accent);
    [[nodiscard]] QColor accent() const;
    /// Labels in their own colours, apart from the underline: the selected one in `selected` at
    /// `selectedWeight`, the others in `unselected`.
    void setLabelColors(QColor selected, QColor unselected, QFont::Weight selectedWeight);

    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void ensureVisible(int index);

    QStringList m_tabs;
    bool m_scrollable;
    int m_current = 0;
    QList<QRectF> m_rects;
    double m_scroll = 0;
    QRectF m_indicator;
    QVariantAnimation *m_slide = nullptr;
    QColor m_accent;
    QColor m_selectedLabel;
    QColor m_unselectedLabel;
    QFont::Weight m_selectedWeight = QFont::DemiBold;
    double m_pressX = 0;
    double m_pressScroll = 0;
    bool m_dragged = false;
};

} // namespace tovra
