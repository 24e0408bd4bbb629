#pragma once

#include "widgets/controls/tovra_app_bar.h"

#include <QAbstractButton>
#include <QColor>

class QLabel;

namespace tovra::market {

class StockChangeNotifier;

/// The follow star and the menu dots of the page's bar, in the page colour.
class StockAppBarIcon final : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind : quint8 { star, menu };
    StockAppBarIcon(Kind kind, QWidget *parent = nullptr);

    void setLook(const QColor &color, bool filled);
    [[nodiscard]] bool isFilled() const { return m_filled; }
    [[nodiscard]] QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_color;
    bool m_filled = false;
};

/// The page's bar: back arrow, the symbol with its exchange over the company name (or, once
/// scrolled, over the price and change), the follow star and the menu.
class StockAppBar final : public TovraAppBar
{
    Q_OBJECT

public:
    StockAppBar(StockChangeNotifier &notifier, QWidget *parent = nullptr);

    void setScrolled(bool scrolled);
    [[nodiscard]] bool isScrolled() const { return m_scrolled; }
    void render();

    [[nodiscard]] QLabel *subtitle() const { return m_subtitle; }
    [[nodiscard]] QLabel *exchangeBadge() const { return m_badge; }
    [[nodiscard]] StockAppBarIcon *followStar() const { return m_star; }
    [[nodiscard]] StockAppBarIcon *menuButton() const { return m_menu; }

Q_SIGNALS:
    void backRequested();
    void followRequested();
    void menuRequested();

private:
    StockChangeNotifier &m_notifier;
    bool m_scrolled = false;
    QLabel *m_symbol = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_subtitle = nullptr;
    StockAppBarIcon *m_star = nullptr;
    StockAppBarIcon *m_menu = nullptr;
};

} // namespace tovra::market
