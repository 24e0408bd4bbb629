#include "screens/walkthrough/walkthrough_top_view.h"

#include "core/i18n.h"
#include "screens/walkthrough/walkthrough_animation.h"
#include "shared/layout/size_config.h"
#include "widgets/lists/page_view.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::screens {

namespace {

QLabel *walkthroughText(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(style.font());
    // A palette rather than a style sheet: six sheets would each be parsed before the first
    // frame, for one colour. The label draws no background of its own.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

} // namespace

WalkthroughTopView::WalkthroughTopView(PageController &controller,
                                       std::function<void(int page)> onPageChanged, QWidget *parent)
    : QWidget(parent), m_pages(new PageView(controller, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    m_pages->setPages(kPageCount, &WalkthroughTopView::buildPage);
    connect(m_pages, &PageView::pageChanged, this,
            [onPageChanged = std::move(onPageChanged)](int page) {
                if (onPageChanged)
                    onPageChanged(page);
            });
}

QWidget *WalkthroughTopView::buildPage(int index, QWidget *parent)
{
    const int n = index + 1;
    const double width = SizeConfig::screenWidth();
    const QColor primary = ThemeModel::current().primaryColor;

    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    // The texts are 0.9 x the screen wide: the column's margins give them that width, so that
    // their wrapped height is measured at the width they are drawn at.
    const int side = int(width * 0.05);
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addStretch(3);

    auto *animation = new WalkthroughAnimation(n, page);
    animation->setFixedSize(int(width * (index == 2 ? 0.4 : 0.5)), int(width / 3));
    column->addWidget(animation, 0, Qt::AlignHCenter);

    column->addWidget(walkthroughText(i18n(QStringLiteral("intro-title") + QString::number(n)),
                                      TextStyle{24, 700, 32, primary}, page));
    column->addStretch(1);
    QColor described(105, 120, 150);
    described.setAlpha(primary.alpha());
    column->addWidget(
        walkthroughText(i18n(QStringLiteral("intro-description") + QString::number(n)),
                        TextStyle{16, 400, 24, described}, page));
    column->addStretch(3);
    return page;
}

} // namespace tovra::screens
