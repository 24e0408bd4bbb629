#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace tovra {

class TovraTabBar;

/// A tab bar with a decoration painted behind it over the whole area; sized as the tab bar.
class DecoratedTabBar final : public QWidget
{
    Q_OBJECT

public:
    struct Decoration
    {
        QColor color;
        std::optional<QColor> bottomBorder;
    };

    DecoratedTabBar(TovraTabBar *tabBar, Decoration decoration, QWidget *parent = nullptr);

    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabBar; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TovraTabBar *m_tabBar;
    Decoration m_decoration;
};

} // namespace tovra
