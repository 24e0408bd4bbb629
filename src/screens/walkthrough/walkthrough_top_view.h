#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class PageController;
class PageView;
} // namespace tovra

namespace tovra::screens {

/// The three swipeable introduction pages: picture, title and description.
class WalkthroughTopView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageCount = 3;

    WalkthroughTopView(PageController &controller, std::function<void(int page)> onPageChanged,
                       QWidget *parent = nullptr);

    [[nodiscard]] PageView *pageView() const { return m_pages; }
    /// The page for index 0..2, built for the page view.
    [[nodiscard]] static QWidget *buildPage(int index, QWidget *parent);

private:
    PageView *m_pages;
};

} // namespace tovra::screens
