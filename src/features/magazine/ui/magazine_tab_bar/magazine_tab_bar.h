#pragma once

#include <QWidget>

#include <functional>

class QStackedWidget;

namespace tovra::magazine {

enum class MagazineTabBarType : quint8 { edu, blog };

/// The magazine's two tabs: the course and the blog home.
class MagazineBottomBar final : public QWidget
{
    Q_OBJECT

public:
    MagazineBottomBar(MagazineTabBarType type, std::function<void(int page)> jumpToPage,
                      QWidget *parent = nullptr);

    [[nodiscard]] MagazineTabBarType currentTab() const { return m_currentTab; }
    [[nodiscard]] int selectedIndex() const { return int(m_currentTab); }
    /// A tap on the item at `index`.
    void tapItem(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MagazineTabBarType m_currentTab;
    std::function<void(int)> m_jumpToPage;
};

/// The screen of "/education": the course page, kept once built, and the blog home, made anew
/// each time its tab is chosen.
class MagazineTabBarView final : public QWidget
{
    Q_OBJECT

public:
    MagazineTabBarView(MagazineTabBarType type, std::function<QWidget *()> educationPage,
                       std::function<QWidget *()> blogPage, QWidget *parent = nullptr);

    [[nodiscard]] MagazineBottomBar *bottomBar() const { return m_bar; }
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] QWidget *educationPage() const { return m_education; }
    /// None while the course is shown.
    [[nodiscard]] QWidget *blogPage() const { return m_blog; }

private:
    void jumpToPage(int page);

    std::function<QWidget *()> m_makeBlog;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_education = nullptr;
    QWidget *m_blog = nullptr;
    MagazineBottomBar *m_bar = nullptr;
};

} // namespace tovra::magazine
