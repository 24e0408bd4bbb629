#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tovra {

/// Shows its child through a vertical size transition: toggling the flag opens or closes it over
/// the duration; the child stays aligned to the bottom of the visible part.
class ExpandedSection final : public QWidget
{
    Q_OBJECT

public:
    ExpandedSection(QWidget *child, bool expand, int durationMs, QWidget *parent = nullptr);

    void setExpand(bool expand);
    [[nodiscard]] bool expand() const { return m_expand; }
    /// 0 (hidden) to 1 (fully shown).
    [[nodiscard]] double animationValue() const { return m_value; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void prepareAnimations(int durationMs);
    void runExpandCheck();
    void place();

    QWidget *m_child;
    bool m_expand;
    double m_value = 0;
    QVariantAnimation *m_expandController = nullptr;
};

} // namespace tovra
