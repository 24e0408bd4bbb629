#pragma once

#include <QList>
#include <QWidget>

class QAbstractScrollArea;
class QStackedWidget;

namespace tovra {

class TovraTabBar;

/// Headers above a scrolling body that share one scroll: scrolling the content up first takes
/// the headers away (scrolling ones leave, collapsing ones shrink to their minimum, pinned ones
/// stay), then scrolls the body; scrolling down scrolls the body back to its top first, then
/// brings the headers back. Floating headers leave and return with every change of direction.
/// The body may be tab pages switched by a tab bar, each keeping its own scroll position.
class NestedScrollView final : public QWidget
{
    Q_OBJECT

public:
    enum class HeaderMode : quint8 { scrolling, floating, pinned, collapsing };

    explicit NestedScrollView(QWidget *parent = nullptr);

    /// `height` is the header's full height; a collapsing header is resized down to `minHeight`.
    void addHeader(QWidget *header, HeaderMode mode, int height, int minHeight = 0);
    /// A header whose content grew or shrank; the scroll keeps within the new extent.
    void setHeaderHeight(int index, int height);
    void setBody(QWidget *body);
    /// Adds the tab bar as a pinned header and makes the pages the body.
    void setTabPages(TovraTabBar *tabBar, const QList<QWidget *> &pages);

    /// Scrolls by `dy` pixels; positive moves the content up.
    void scrollBy(int dy);
    [[nodiscard]] int outerOffset() const { return m_offset; }
    [[nodiscard]] int outerExtent() const;
    [[nodiscard]] int headerCount() const { return static_cast<int>(m_headers.size()); }
    /// The part of header `index` in view.
    [[nodiscard]] QRect headerRect(int index) const;
    [[nodiscard]] QRect bodyRect() const;
    [[nodiscard]] QWidget *currentPage() const;
    [[nodiscard]] int currentTab() const;

Q_SIGNALS:
    void offsetChanged(int offset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Header
    {
        QWidget *clip = nullptr;
        QWidget *widget = nullptr;
        HeaderMode mode = HeaderMode::scrolling;
        int height = 0;
        int minHeight = 0;
        int hidden = 0; // floating headers only
    };

    [[nodiscard]] QAbstractScrollArea *innerScroll() const;
    void watchBody(QWidget *page);
    void relayout();

    QList<Header> m_headers;
    QWidget *m_body = nullptr;
    QStackedWidget *m_pages = nullptr;
    TovraTabBar *m_tabBar = nullptr;
    int m_offset = 0;
};

} // namespace tovra
