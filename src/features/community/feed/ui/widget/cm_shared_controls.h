#pragma once

#include "features/community/domain/cm_enums.h"
#include "widgets/controls/tap_area.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace tovra::community {

/// A full-width line whose height is its thickness.
class CmFullWidthDivider : public QWidget
{
public:
    CmFullWidthDivider(int thickness, QColor color, QWidget *parent = nullptr);

    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

/// The 4-pixel divider between posts.
class CmPostDivider final : public CmFullWidthDivider
{
public:
    explicit CmPostDivider(QWidget *parent = nullptr);
};

/// The loading placeholder of a post: the author row and an image or a link.
class CmPostSkeleton final : public QWidget
{
public:
    explicit CmPostSkeleton(CmPostDataType type, QWidget *parent = nullptr);
};

/// The up-arrow above the feed; its owner shows and hides it.
class CmBackToTopButton final : public TapArea
{
public:
    explicit CmBackToTopButton(std::function<void()> onTap, QWidget *parent = nullptr);

    /// Redraws only on a change.
    void toggleVisible(bool visible);
    [[nodiscard]] bool isShown() const { return m_visible; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_visible = false;
};

/// One labelled figure beside its icon (a community asset), as narrow as its content; an empty
/// value shows "--".
[[nodiscard]] QWidget *buildInvestmentTile(const QString &icon, const QString &label,
                                           const QString &value, QWidget *parent);

/// An SVG picture of the community's assets at a fixed size.
[[nodiscard]] QWidget *cmSvg(const QString &relative, QSize size, QWidget *parent);

} // namespace tovra::community
