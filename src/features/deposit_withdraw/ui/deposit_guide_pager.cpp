/*
 * Shows the guide pictures in a PageView and paints the page dots itself, in a strip kept free
 * below the pages. The page view reports a page change, the pager stores the index and asks for a
 * repaint, and paintEvent() fills the dot at that index. The dots are not widgets, so they take no
 * taps.
 */
#include "features/deposit_withdraw/ui/deposit_guide_pager.h"

#include "core/i18n.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_controller.h"
#include "widgets/lists/page_view.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

constexpr int kSideMargin = 16;
constexpr int kDotsGap = 8;
constexpr int kDotsTop = 12;

// Pages count from 0 but the picture files from 1, so index 0 loads the file ending in _1. The
// image is fitted into a square of `side` pixels with its proportions kept.
QWidget *guidePicture(int index, int side, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    auto *picture = new QLabel(holder);
    picture->setObjectName(QStringLiteral("depositGuidePicture"));
    picture->setAlignment(Qt::AlignCenter);
    const QPixmap image(assetsDir() +
                        QStringLiteral("/images/deposit/deposit_9pay_guide_%1.png").arg(index + 1));
    picture->setPixmap(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);
    holder->setProperty(PageView::kKeepAlive, true);
    return holder;
}

} // namespace

DepositGuidePager::DepositGuidePager(QWidget *parent)
    : QWidget(parent), m_controller(new PageController(0, this))
{
    setObjectName(QStringLiteral("depositGuidePager"));
    const int side = int(SizeConfig::screenWidth() / 2);
    auto *column = new QVBoxLayout(this);
    // The bottom margin of 12 + 8 = 20 is the room for the gap and the dots. Without it the layout
    // would leave paintEvent() no space under the pages.
    column->setContentsMargins(0, 0, 0, kDotsTop + kDotSize);
    m_pages = new PageView(*m_controller, this);
    m_pages->setFixedHeight(side);
    // The side margins are taken off twice so the picture fits between them: on a 390 wide screen
    // the pages are 195 high and the picture's square is 195 - 32 = 163.
    m_pages->setPages(kPageCount, [side](int index, QWidget *parent) {
        return guidePicture(index, side - 2 * kSideMargin, parent);
    });
    column->addWidget(m_pages);
    connect(m_pages, &PageView::pageChanged, this, [this](int page) {
        m_current = page;
        update();
    });
}

// Three dots of 8 with two gaps of 8 make 40, centred in the pager. QRect::bottom() is the last
// row inside the rectangle, hence the + 1 before the gap is added.
QRect DepositGuidePager::dotsArea() const
{
    const int width = kPageCount * kDotSize + (kPageCount - 1) * kDotsGap;
    return {(this->width() - width) / 2, m_pages->geometry().bottom() + 1 + kDotsTop, width,
            kDotSize};
}

void DepositGuidePager::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeData &theme = ThemeModel::current();
    const QRect area = dotsArea();
    for (int i = 0; i < kPageCount; ++i) {
        const QRectF dot(area.left() + i * (kDotSize + kDotsGap), area.top(), kDotSize, kDotSize);
        if (i == m_current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.primaryColor);
            painter.drawEllipse(dot);
        } else {
            painter.setPen(QPen(theme.unselectedWidgetColor, 1));
            painter.setBrush(Qt::NoBrush);
            // Half a pixel inwards on each side keeps the 1 wide outline within the same 8 by 8
            // box as the filled dot.
            painter.drawEllipse(dot.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
}

} // namespace tovra::deposit_withdraw
