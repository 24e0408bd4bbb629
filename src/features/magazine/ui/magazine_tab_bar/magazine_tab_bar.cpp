/*
 * Shows one of two pages above a bar painted by hand. A release on the bar picks a half, records
 * the tab and calls back into the view, which switches the stack. The education page is built once
 * and stays, while the blog page exists only as long as it is chosen. The bar's highlight follows
 * its own taps, and the view's current page follows the stack.
 */
#include "features/magazine/ui/magazine_tab_bar/magazine_tab_bar.h"

#include "core/i18n.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/theme/palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

constexpr int kBarHeight = 60;

} // namespace

MagazineBottomBar::MagazineBottomBar(MagazineTabBarType type,
                                     std::function<void(int page)> jumpToPage, QWidget *parent)
    : QWidget(parent), m_currentTab(MagazineTabBarType::edu), m_jumpToPage(std::move(jumpToPage))
{
    Q_UNUSED(type);
    setObjectName(QStringLiteral("MagazineBottomBar"));
    setFixedHeight(kBarHeight);
    setCursor(Qt::PointingHandCursor);
}

void MagazineBottomBar::tapItem(int index)
{
    // Set before the callback, so code run by the page switch already reads the new tab. An index
    // other than 0 counts as the blog.
    m_currentTab = index == 0 ? MagazineTabBarType::edu : MagazineTabBarType::blog;
    if (m_currentTab == MagazineTabBarType::edu)
        BlogTracking::track("open_blog_page");
    if (m_jumpToPage)
        m_jumpToPage(index);
    update();
}

void MagazineBottomBar::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the bar before release does nothing. With a width of 360, x = 179 picks
    // item 0 and x = 180 picks item 1.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapItem(event->position().x() < width() / 2.0 ? 0 : 1);
}

void MagazineBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(palette::kDivider), 1));
    painter.drawLine(0, 0, width(), 0);
    const QString labels[] = {i18n(QStringLiteral("education")), i18n(QStringLiteral("blogs"))};
    for (int i = 0; i < 2; ++i) {
        // Compares the enum's value with the loop index, so the enum's order must stay that of
        // `labels`.
        const bool selected = selectedIndex() == i;
        // Each cell is half the bar: at a width of 360 they start at 0 and 180.
        const QRectF cell(width() / 2.0 * i, 0, width() / 2.0, height());
        const QColor ink = selected ? magazinePrimaryColor() : magazineMutedColor();
        // Both tabs draw the same asset; the tint alone tells the chosen one apart.
        const QPixmap icon =
            magazinePixmap(QStringLiteral("edu/edu_bottom_bar_icon.svg"), QSize(24, 24), ink);
        // 12 is half the icon's 24, which centres it: at a width of 360 the first cell's centre is
        // 90 and the icon starts at 78.
        const QPointF at(cell.center().x() - 12, 8);
        painter.drawPixmap(at, icon);
        if (i == 1) {
            // The beta badge over the icon's upper right.
            const QRectF badge(at.x() + 16, 2, 30, 16);
            // No outline, just the fill. At a width of 360 the second icon spans 258 to 282 and
            // the badge 274 to 304, so they overlap by 8.
            painter.setPen(Qt::NoPen);
            painter.setBrush(magazineOrangeColor());
            painter.drawRoundedRect(badge, 8, 8);
            painter.setPen(Qt::white);
            QFont small = font();
            small.setPixelSize(10);
            small.setBold(true);
            painter.setFont(small);
            painter.drawText(badge, Qt::AlignCenter, i18n(QStringLiteral("magazine_new_badge")));
        }
        QFont label = font();
        label.setPixelSize(12);
        label.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        painter.setFont(label);
        painter.setPen(ink);
        painter.drawText(QRectF(cell.left(), 36, cell.width(), 18), Qt::AlignCenter, labels[i]);
    }
}

MagazineTabBarView::MagazineTabBarView(MagazineTabBarType type,
                                       std::function<QWidget *()> educationPage,
                                       std::function<QWidget *()> blogPage, QWidget *parent)
    : QWidget(parent), m_makeBlog(std::move(blogPage))
{
    setObjectName(QStringLiteral("MagazineTabBarView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(this);
    // Called once, here, so the factory must not be empty; the blog's is stored and first called
    // when its tab is chosen.
    m_education = educationPage();
    m_pages->addWidget(m_education);
    column->addWidget(m_pages, 1);
    m_bar = new MagazineBottomBar(
        type, [this](int page) { jumpToPage(page); }, this);
    column->addWidget(m_bar);
}

int MagazineTabBarView::currentPage() const
{
    // Compares widgets, not stack indexes, so it doesn't depend on the order of the pages.
    return m_pages->currentWidget() == m_education ? 0 : 1;
}

void MagazineTabBarView::jumpToPage(int page)
{
    if (page == 0) {
        // The course is made current before the blog is removed, so the stack never has to choose
        // a replacement itself.
        m_pages->setCurrentWidget(m_education);
        if (m_blog) {
            // removeWidget() only takes the page out of the stack without deleting it, so
            // deleteLater() must follow. The null then makes the next visit build a new page.
            m_pages->removeWidget(m_blog);
            m_blog->deleteLater();
            m_blog = nullptr;
        }
        return;
    }
    // Choosing the blog again while it is shown keeps the same page and its state.
    if (!m_blog) {
        m_blog = m_makeBlog();
        m_pages->addWidget(m_blog);
    }
    m_pages->setCurrentWidget(m_blog);
}

} // namespace tovra::magazine
