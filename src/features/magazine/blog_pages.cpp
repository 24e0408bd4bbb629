/*
 * Builds four blog pages: the posts of a tag, one post, the saved posts and the search. They share
 * the blocs, navigation and service carried in BlogScreenDeps. Each constructor lays out the fixed
 * parts, connects to its sources of change and calls render() once; later changes call render()
 * again, which redraws the variable part from the current state. The pages send events to the
 * blocs and keep no posts of their own apart from the detail page's parameter.
 */
#include "features/magazine/blog_pages.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/magazine/data/magazine_blog_service.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "features/magazine/ui/blogs/blog_search_notifier.h"
#include "features/magazine/ui/blogs/blog_widgets.h"
#include "features/magazine/ui/magazine_style.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/theme/palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

// The name serves as object name and as style selector, so "BlogsTagScreen" gives "#BlogsTagScreen
// { background: white; }" and the child widgets keep their own backgrounds. It must be unique
// among the page's children.
void whitePage(QWidget *page, const QString &name)
{
    page->setObjectName(name);
    // A QWidget subclass does not paint a style sheet background without this attribute.
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(name));
}

QLabel *centredText(const QString &text, QWidget *parent)
{
    auto *label = magazineLabel(text, 14, 400, magazineMutedColor(), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void addSkeletonRows(QVBoxLayout *rows, QWidget *parent)
{
    // Every row is followed by a divider, the last one too, so this adds ten widgets.
    for (int i = 0; i < 5; ++i) {
        rows->addWidget(new BlogsSkeletonItem(parent));
        rows->addWidget(blogDivider(parent));
    }
}

} // namespace

BlogsTagScreen::BlogsTagScreen(BlogTag tag, BlogScreenDeps deps, QWidget *parent)
    : QWidget(parent), m_tag(std::move(tag)), m_deps(std::move(deps))
{
    whitePage(this, QStringLiteral("BlogsTagScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The title is read from m_tag, as the parameter tag has already been moved from.
    auto *bar =
        new TovraAppBar({.title = m_tag.name, .onBack = [this] { m_deps.navigation.pop(); }}, this);
    // The saved page gets its own copy of m_deps and is created at the tap, not with this page.
    bar->addAction(new BlogSaveAction(
        [this] { launch(this, m_deps.navigation.pushPage(new BlogsSavedScreen(m_deps))); }, bar));
    column->addWidget(bar);
    auto *page = new ScrollPage({.margins = QMargins(16, 0, 16, 16)}, this);
    m_rows = page->column();
    column->addWidget(page, 1);
    // Two sources redraw the list: tagBloc brings the posts, and bloc holds the saved posts that
    // the cards work with.
    connect(&m_deps.tagBloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    connect(&m_deps.bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // Draws what tagBloc already holds, so the page has content before the queued fetch below
    // runs. That call has this page as its context and is dropped if the page is destroyed first.
    render();
    // After the first frame, as the page has been shown.
    QMetaObject::invokeMethod(
        this, [this] { m_deps.tagBloc.add(BlogTagFetchData{m_tag.id}); }, Qt::QueuedConnection);
}

void BlogsTagScreen::render()
{
    // The rows are rebuilt from nothing at each change; without this they would be added below the
    // old ones.
    clearMagazineLayout(m_rows);
    QWidget *content = m_rows->parentWidget();
    const auto *success = std::get_if<BlogTagLoadingSuccess>(&m_deps.tagBloc.state());
    // Any state other than BlogTagLoadingSuccess shows the skeleton rows.
    if (!success) {
        addSkeletonRows(m_rows, content);
    } else {
        // The bloc's data is filtered by this page's tag id.
        const QList<Blog> posts = postsOf(success->data, m_tag.id);
        if (posts.isEmpty())
            m_rows->addWidget(centredText(i18n(QStringLiteral("magazine_no_data")), content));
        for (qsizetype i = 0; i < posts.size(); ++i) {
            // The divider goes before each row but the first, so three posts get two dividers and
            // none trails the list.
            if (i > 0)
                m_rows->addWidget(blogDivider(content));
            m_rows->addWidget(
                new ItemCardContent({posts[i], m_tag}, m_deps.bloc, *m_deps.navigator, content));
        }
    }
    // Takes up the spare height, so a short list stays at the top.
    m_rows->addStretch(1);
}

BlogDetailScreen::BlogDetailScreen(BlogDetailParam param, BlogScreenDeps deps, QWidget *parent)
    : QWidget(parent), m_param(std::move(param)), m_deps(std::move(deps))
{
    whitePage(this, QStringLiteral("BlogDetailScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bar = new TovraAppBar(
        {.title = m_param.tag.name, .onBack = [this] { m_deps.navigation.pop(); }}, this);
    // The tap only sends an event. m_saved and the icon change in render(), once the bloc reports
    // a new state, so the icon shows what the bloc holds and not what was tapped.
    m_save = new TapArea(
        [this] {
            // No analytics event from here.
            if (m_saved)
                m_deps.bloc.add(DeleteBlogSavedActionEvent{m_param.blog.id});
            else
                m_deps.bloc.add(BlogSavedActionEvent{m_param.blog});
        },
        bar);
    m_save->setObjectName(QStringLiteral("blogDetailSave"));
    m_save->setFixedSize(32, 32);
    m_saveIcon = new QLabel(m_save);
    // A 24 pixel icon at offset 4 sits in the middle of the 32 pixel tap area: 4 + 24 + 4 = 32.
    m_saveIcon->setGeometry(4, 4, 24, 24);
    bar->addAction(m_save);
    column->addWidget(bar);

    auto *page = new ScrollPage({.margins = QMargins(16, 8, 16, 80), .spacing = 12}, this);
    // Without a picture address nothing is added, so the title moves up and no 200 pixel gap is
    // left.
    if (!m_param.blog.featuredImage.isEmpty()) {
        auto *picture = new NetworkImageWithTovraHolder(m_param.blog.featuredImage,
                                                        ImageFit::fitWidth, 8, page->content());
        picture->setFixedHeight(200);
        page->column()->addWidget(picture);
    }
    auto *title =
        magazineLabel(m_param.blog.htmlTitle, 24, 700, magazineTextColor(), page->content());
    title->setObjectName(QStringLiteral("blogDetailTitle"));
    page->column()->addWidget(title);
    auto *body = new QTextBrowser(page->content());
    body->setObjectName(QStringLiteral("blogDetailBody"));
    body->setFrameShape(QFrame::NoFrame);
    // Keeps the browser from replacing the post with the page of a tapped link.
    body->setOpenLinks(false);
    // The surrounding ScrollPage does the scrolling, so the body gets a fixed height and no scroll
    // bar.
    body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    body->document()->setDocumentMargin(0);
    // Must be set before setHtml(), as a document's default style sheet applies only to HTML set
    // after it.
    body->document()->setDefaultStyleSheet(
        QStringLiteral("* { font-size: 14px; color: %1; }").arg(palette::css(palette::kTextInk)));
    body->setHtml(m_param.blog.postBody);
    // The height depends on the wrapping, so the width is fixed at 340 before the size is read. A
    // document 900.6 high gives 900 + 8 = 908.
    body->document()->setTextWidth(340);
    body->setFixedHeight(int(body->document()->size().height()) + 8);
    page->column()->addWidget(body);
    page->column()->addStretch(1);
    column->addWidget(page, 1);

    // The share button stands over the body; it has no action yet.
    m_share = magazinePicture(QStringLiteral("edu/edu_share_blog.svg"), QSize(56, 56), this);
    m_share->setObjectName(QStringLiteral("blogShare"));

    // Connected before the event is added, so the bloc's answer cannot be missed. The render()
    // call below draws the icon from the present state in the meantime.
    connect(&m_deps.bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    m_deps.bloc.add(GetBlogSavedEvent{});
    render();
}

void BlogDetailScreen::render()
{
    const auto *success = std::get_if<BlogLoadingSuccess>(&m_deps.bloc.state());
    // Saved posts are read only from BlogLoadingSuccess. In any other state the post counts as not
    // saved, and a tap then asks to save it.
    m_saved = success && isSaved(success->savedData, m_param.blog.id);
    // Both cases use the same picture; a saved post only adds the primary colour to it.
    m_saveIcon->setPixmap(
        magazinePixmap(QStringLiteral("blog/unsave.svg"), QSize(24, 24),
                       m_saved ? std::optional<QColor>(magazinePrimaryColor()) : std::nullopt));
}

void BlogDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The share picture is in no layout, so it is placed by hand at each resize: 16 from the right
    // edge and 24 from the bottom. A page of 375 by 800 puts it at 303, 720.
    m_share->move(width() - 56 - 16, height() - 56 - 24);
    // Keeps the picture above the scrolling page, which covers the same area.
    m_share->raise();
}

BlogsSavedScreen::BlogsSavedScreen(BlogScreenDeps deps, QWidget *parent)
    : QWidget(parent), m_deps(std::move(deps))
{
    whitePage(this, QStringLiteral("BlogsSavedScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("magazine_saved_title")),
                                       .onBack = [this] { m_deps.navigation.pop(); }},
                                      this));
    auto *page = new ScrollPage({.margins = QMargins(16, 0, 16, 16)}, this);
    m_rows = page->column();
    column->addWidget(page, 1);
    connect(&m_deps.bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    render();
}

void BlogsSavedScreen::render()
{
    clearMagazineLayout(m_rows);
    QWidget *content = m_rows->parentWidget();
    const BlogState &state = m_deps.bloc.state();
    // Only the loading state shows skeletons here; every other state goes on to read savedData().
    if (std::holds_alternative<BlogLoadingState>(state)) {
        addSkeletonRows(m_rows, content);
    } else {
        // After a failed home load there are no saved posts to show: the empty list stands.
        const SavedBlogs saved = m_deps.bloc.savedData();
        if (saved.isEmpty()) {
            m_rows->addWidget(new EmptyStateListView(
                {.message = i18n(QStringLiteral("magazine_saved_empty"))}, content));
        }
        // A card needs a tag beside its post. All saved posts get this one, with id "0" and the
        // page's title, in place of a tag of their own.
        const BlogTag tag{QStringLiteral("0"), i18n(QStringLiteral("magazine_saved_title"))};
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (i > 0)
                m_rows->addWidget(blogDivider(content));
            m_rows->addWidget(new ItemCardContent({saved[i].second, tag}, m_deps.bloc,
                                                  *m_deps.navigator, content));
        }
    }
    m_rows->addStretch(1);
}

// The notifier is built from m_deps.service(), so m_deps has to stay declared before m_notifier in
// the class.
BlogSearchScreen::BlogSearchScreen(BlogScreenDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_notifier(std::make_unique<BlogSearchNotifier>(m_deps.service()))
{
    whitePage(this, QStringLiteral("BlogSearchScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TovraAppBar({.title = i18n(QStringLiteral("magazine_search_title")),
                                       .onBack = [this] { m_deps.navigation.pop(); }},
                                      this));
    auto *page = new ScrollPage({.margins = QMargins(16, 8, 16, 16)}, this);
    auto *fieldBox = new QWidget(page->content());
    fieldBox->setObjectName(QStringLiteral("blogSearchField"));
    fieldBox->setAttribute(Qt::WA_StyledBackground);
    fieldBox->setStyleSheet(QStringLiteral("#blogSearchField { border: 1px solid %1; "
                                           "border-radius: 10px; background: white; }")
                                .arg(palette::css(palette::kBorderCool)));
    fieldBox->setFixedHeight(44);
    auto *fieldRow = new QHBoxLayout(fieldBox);
    fieldRow->setContentsMargins(12, 0, 8, 0);
    m_field = new QLineEdit(fieldBox);
    m_field->setObjectName(QStringLiteral("blogSearchInput"));
    m_field->setFrame(false);
    m_field->setPlaceholderText(i18n(QStringLiteral("magazine_search")));
    m_field->setStyleSheet(
        QStringLiteral("border: none; background: transparent; font-size: 14px;"));
    fieldRow->addWidget(m_field, 1);
    // Only this tap starts a search; typing merely hands the text to the notifier.
    m_icon = new TapArea([this] { m_notifier->search(); }, fieldBox);
    m_icon->setObjectName(QStringLiteral("blogSearchIcon"));
    m_icon->setCursor(Qt::PointingHandCursor);
    m_icon->setFixedSize(28, 28);
    magazinePicture(QStringLiteral("blog/search.svg"), QSize(20, 20), m_icon)->move(4, 4);
    fieldRow->addWidget(m_icon);
    page->column()->addWidget(fieldBox);
    // The results have a widget and layout of their own, so render() can clear them without
    // removing the search field.
    auto *results = new QWidget(page->content());
    m_rows = new QVBoxLayout(results);
    m_rows->setContentsMargins(0, 8, 0, 0);
    page->column()->addWidget(results);
    page->column()->addStretch(1);
    column->addWidget(page, 1);
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_notifier->setText(text); });
    // Only the notifier redraws this page. The blog bloc's state is read during render(), but its
    // changes do not trigger one.
    connect(m_notifier.get(), &CoreChangeNotifier::changed, this, [this] { render(); });
    render();
}

BlogSearchScreen::~BlogSearchScreen()
{
    // Runs while the notifier and the widgets still exist; the members are destroyed after this
    // body.
    m_notifier->dispose();
}

void BlogSearchScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_field->setFocus();
}

void BlogSearchScreen::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself, outside the field, ends the typing.
    m_field->clearFocus();
    QWidget::mousePressEvent(event);
}

void BlogSearchScreen::render()
{
    clearMagazineLayout(m_rows);
    QWidget *content = m_rows->parentWidget();
    if (m_notifier->isLoading()) {
        addSkeletonRows(m_rows, content);
        return;
    }
    const auto *success = std::get_if<BlogLoadingSuccess>(&m_deps.bloc.state());
    // The cards need the tags of the loaded state, so until it is there the result area stays
    // empty.
    if (!success)
        return;
    int shown = 0;
    for (const Blog &post : m_notifier->results()) {
        // Takes the first tag in the bloc's order, not the post's: with tags [3, 7] and a post
        // tagged [7, 3], the card gets tag 3.
        const auto tag =
            std::find_if(success->tags.cbegin(), success->tags.cend(),
                         [&post](const BlogTag &t) { return post.tagIds.contains(t.id); });
        // A post with none of the loaded tags is left out, as its card would have no tag to show.
        if (tag == success->tags.cend())
            continue;
        m_rows->addWidget(
            new ItemCardContent({post, *tag}, m_deps.bloc, *m_deps.navigator, content));
        m_rows->addWidget(blogDivider(content));
        ++shown;
    }
    // Counts cards and not results, so two results without a known tag still bring up the text
    // instead of a blank area.
    if (shown == 0)
        m_rows->addWidget(centredText(i18n(QStringLiteral("magazine_no_related")), content));
}

} // namespace tovra::magazine
