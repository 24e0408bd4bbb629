/*
 * Lays out the blog home and redraws it from the bloc's state. The constructor builds the fixed
 * frame (title bar, search box, strip and section column) and adds the two load events; render()
 * then empties the strip and the sections and fills them again at each state change, a change of
 * saved posts included. The first configured tag feeds the strip, and the other tags of the state
 * get a card each. Taps go out through the navigator or push a page that receives a copy of the
 * same dependencies.
 */
#include "features/magazine/ui/blogs/blogs_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/magazine/blog_pages.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "features/magazine/ui/blogs/blog_widgets.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

constexpr int kCardWidth = 200;

// Picks the tracking event by the tag's position in the configured ids, with the size checked
// before each index. With ids a, b, c, d, tag c gives "click_advance_knowledge"; tag a or an id
// not in the list gives null, and nothing is tracked.
const char *headerEvent(const QStringList &tagIds, const QString &id)
{
    if (tagIds.size() > 1 && id == tagIds[1])
        return "save_articles";
    if (tagIds.size() > 2 && id == tagIds[2])
        return "click_advance_knowledge";
    if (tagIds.size() > 3 && id == tagIds[3])
        return "click_personal_finance";
    return nullptr;
}

} // namespace

BlogScreen::BlogScreen(BlogScreenDeps deps, QWidget *parent)
    : QWidget(parent), m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("BlogScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new TovraAppBar(
        {.title = i18n(QStringLiteral("blogs")), .onBack = [this] { m_deps.navigation.pop(); }},
        this);
    bar->addAction(new BlogSaveAction([this] { openSaved(); }, bar));
    column->addWidget(bar);

    auto *page = new ScrollPage({.margins = QMargins(16, 8, 16, 24), .spacing = 16}, this);
    auto *search = new TapArea(
        [this] {
            BlogTracking::track("search_in_blog");
            launch(this, m_deps.navigation.pushPage(new BlogSearchScreen(m_deps)));
        },
        page->content());
    search->setObjectName(QStringLiteral("blogSearchBox"));
    search->setCursor(Qt::PointingHandCursor);
    // A QWidget subclass paints a style sheet background only with this attribute. The id selector
    // keeps the white box from spreading to the children.
    search->setAttribute(Qt::WA_StyledBackground);
    search->setStyleSheet(
        QStringLiteral("#blogSearchBox { background: white; border-radius: 10px; }"));
    search->setFixedHeight(44);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(12, 0, 12, 0);
    searchRow->addWidget(magazinePicture(QStringLiteral("blog/search.svg"), QSize(20, 20), search));
    searchRow->addWidget(magazineLabel(i18n(QStringLiteral("magazine_search")), 14, 400,
                                       magazineMutedColor(), search),
                         1);
    page->column()->addWidget(search);

    m_strip = new QWidget(page->content());
    auto *stripColumn = new QVBoxLayout(m_strip);
    stripColumn->setContentsMargins(0, 0, 0, 0);
    stripColumn->addWidget(magazineLabel(i18n(QStringLiteral("magazine_new_and_notable")), 18, 700,
                                         magazineTextColor(), m_strip));
    auto *stripScroll = new QScrollArea(m_strip);
    stripScroll->setFrameShape(QFrame::NoFrame);
    stripScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stripScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content widget grow to the viewport and follow the size of its row, which changes
    // with every render().
    stripScroll->setWidgetResizable(true);
    stripScroll->setStyleSheet(QStringLiteral("background: transparent;"));
    stripScroll->setFixedHeight(200);
    auto *stripContent = new QWidget(stripScroll);
    m_stripRow = new QHBoxLayout(stripContent);
    m_stripRow->setContentsMargins(0, 0, 0, 0);
    m_stripRow->setSpacing(12);
    stripScroll->setWidget(stripContent);
    stripColumn->addWidget(stripScroll);
    page->column()->addWidget(m_strip);

    auto *sections = new QWidget(page->content());
    m_sections = new QVBoxLayout(sections);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(16);
    page->column()->addWidget(sections);
    page->column()->addStretch(1);
    column->addWidget(page, 1);

    // Connected before the events are added, so no state they cause is missed.
    connect(&m_deps.bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // The fetch goes first: it returns at once when the state is already a success, and loading
    // the saved posts can produce one by itself.
    m_deps.bloc.add(BlogFetchDataEvent{});
    m_deps.bloc.add(GetBlogSavedEvent{});
    // The bloc outlives single screens and may already hold a success; this draws it without
    // waiting for a change.
    render();
}

void BlogScreen::openSaved()
{
    launch(this, m_deps.navigation.pushPage(new BlogsSavedScreen(m_deps)));
}

// Fills the page grey, then paints a diagonal gradient over the top 70 percent: at a height of
// 1000 it covers 0 to 700. The middle colour sits at 0.6 of the diagonal, and the last one is the
// page grey again.
void BlogScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(palette::kPageGrey));
    const QRectF top(0, 0, width(), height() * 0.7);
    QLinearGradient gradient(top.topLeft(), top.bottomRight());
    gradient.setColorAt(0, QColor(palette::kSelectedFill));
    gradient.setColorAt(0.6, QColor(palette::kPaleBlue));
    gradient.setColorAt(1, QColor(palette::kPageGrey));
    painter.fillRect(top, gradient);
}

// Rebuilds from nothing, so no card may be kept across calls. `success` points into the bloc's
// state and is used only within this call; what a tap needs later is copied.
void BlogScreen::render()
{
    clearMagazineLayout(m_stripRow);
    clearMagazineLayout(m_sections);
    const auto *success = std::get_if<BlogLoadingSuccess>(&m_deps.bloc.state());
    // While loading or after a failure the strip is hidden and the sections stay empty, leaving
    // just the title bar and the search box.
    m_strip->setVisible(success != nullptr);
    if (!success)
        return;
    // value() gives an empty string when no ids are configured, where indexing would be out of
    // range.
    const QString t1 = m_deps.tagIds.value(0);
    const BlogTag stripTag{t1, i18n(QStringLiteral("magazine_new_and_notable"))};
    const QList<Blog> fresh = postsOf(success->data, t1);
    // A success may hold saved posts only, with the home posts still to come, so an empty strip
    // shows five placeholders.
    if (fresh.isEmpty()) {
        for (int i = 0; i < 5; ++i)
            m_stripRow->addWidget(
                new BoxSkeleton({.width = kCardWidth, .height = 180, .cornerRadius = 12}));
    }
    for (const Blog &blog : fresh) {
        // Made without a parent; adding it to the row's layout hands it to the strip's content
        // widget. The post and the tag are captured by value because the state they come from may
        // be replaced before the tap.
        auto *card = new TapArea([this, blog, stripTag] {
            BlogTracking::track("new_articles");
            m_deps.navigator->toSectionDetail({blog, stripTag});
        });
        card->setObjectName(QStringLiteral("freshCard"));
        card->setCursor(Qt::PointingHandCursor);
        card->setFixedWidth(kCardWidth);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(
            QStringLiteral("#freshCard { background: white; border-radius: 12px; }"));
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 10);
        auto *picture =
            new NetworkImageWithTovraHolder(blog.featuredImage, ImageFit::cover, 12, card);
        picture->setFixedSize(kCardWidth, 120);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        cardColumn->addWidget(picture);
        auto *title = magazineLabel(QString(), 14, 600, magazineTextColor(), card);
        title->setWordWrap(false);
        // The label has margins of 10 on both sides, so the title is broken for 200 - 20 = 180
        // pixels.
        title->setText(blogTitleLines(blog.htmlTitle, title->font(), kCardWidth - 20));
        title->setContentsMargins(10, 0, 10, 0);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        cardColumn->addWidget(title);
        cardColumn->addStretch(1);
        m_stripRow->addWidget(card);
    }
    m_stripRow->addStretch(1);

    // Leaves out the strip's tag, so its posts don't appear a second time as a section.
    QList<BlogTag> tags;
    for (const BlogTag &tag : success->tags)
        if (tag.id != t1)
            tags.append(tag);
    // No section tags yet: one placeholder card with a heading bar and three rows stands in for
    // them.
    if (tags.isEmpty()) {
        auto *skeleton = new QWidget;
        auto *skeletonColumn = new QVBoxLayout(skeleton);
        skeletonColumn->addWidget(new BoxSkeleton({.height = 18, .cornerRadius = 6}, skeleton));
        for (int i = 0; i < 3; ++i)
            skeletonColumn->addWidget(new BlogsSkeletonItem(skeleton));
        m_sections->addWidget(skeleton);
        return;
    }
    for (const BlogTag &tag : tags) {
        auto *card = new QWidget;
        card->setObjectName(QStringLiteral("blogSection"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(
            QStringLiteral("#blogSection { background: white; border-radius: 12px; }"));
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 10, 14, 6);
        cardColumn->setSpacing(0);
        // Null or a string literal, so the pointer can be captured and used at any later tap.
        const char *event = headerEvent(m_deps.tagIds, tag.id);
        auto *header = new TapArea(
            [this, tag, event] {
                if (event)
                    BlogTracking::track(event);
                m_deps.navigator->toSectionList(tag);
            },
            card);
        header->setObjectName(QStringLiteral("blogSectionHeader"));
        header->setCursor(Qt::PointingHandCursor);
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 4, 0, 4);
        headerRow->addWidget(magazineLabel(tag.name, 17, 700, magazinePrimaryColor(), header), 1);
        headerRow->addWidget(
            magazinePicture(QStringLiteral("blog/arrow.svg"), QSize(20, 20), header));
        cardColumn->addWidget(header);
        const QList<Blog> posts = postsOf(success->data, tag.id);
        for (qsizetype i = 0; i < posts.size(); ++i) {
            // Dividers go between posts only: three posts get two, and a tag without posts shows
            // just its header.
            if (i > 0)
                cardColumn->addWidget(blogDivider(card));
            cardColumn->addWidget(
                new ItemCardContent({posts[i], tag}, m_deps.bloc, *m_deps.navigator, card));
        }
        m_sections->addWidget(card);
    }
}

} // namespace tovra::magazine
