/*
 * Builds the pieces that blog lists share: the post row, its placeholder, the divider, the title
 * cutter and the saved-posts button. A row keeps no saved state of its own making: a tap on its
 * icon only adds an event to the bloc, and the icon is redrawn when the bloc's state changes. The
 * bloc and the navigator are held by reference, so both must outlive the rows.
 */
#include "features/magazine/ui/blogs/blog_widgets.h"

#include "core/i18n.h"
#include "features/magazine/navigation/education_navigator.h"
#include "features/magazine/ui/blogs/blog_bloc.h"
#include "features/magazine/ui/magazine_style.h"
#include "features/magazine/ui/tracking/edu_tracking.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/states/box_skeleton.h"
#include "widgets/theme/palette.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextLayout>
#include <QVBoxLayout>

namespace tovra::magazine {

namespace {

// Shared by the post row and its placeholder, so both reserve the same room for the picture.
constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 72;

} // namespace

// Breaks the title with QTextLayout and joins the lines with a newline, so a label showing it
// should have word wrap off. For a title of 60 characters whose first line takes 25 and whose
// second would take 20, the second ends at 45, short of 60; everything from 25 on is then elided
// to the width.
QString blogTitleLines(const QString &title, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QTextLayout layout(title, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        // The text is used up, so a short title gives fewer than two lines.
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == 1 && line.textStart() + line.textLength() < title.size()) {
            lines.append(metrics.elidedText(title.mid(line.textStart()), Qt::ElideRight, width));
            break;
        }
        // Trimmed because a wrapped line keeps the space it was broken at.
        lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

QWidget *blogDivider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    // A plain QWidget made to paint its style sheet background even when a subclass or style would
    // not.
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(palette::css(palette::kDivider)));
    return line;
}

ItemCardContent::ItemCardContent(BlogDetailParam param, BlogBloc &bloc, BlogsNavigator &navigator,
                                 QWidget *parent)
    : TapArea({}, parent), m_param(std::move(param)), m_bloc(bloc), m_navigator(navigator)
{
    setObjectName(QStringLiteral("blogRow"));
    setOnTap([this] { open(); });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(12);
    auto *picture =
        new NetworkImageWithTovraHolder(m_param.blog.featuredImage, ImageFit::cover, 8, this);
    picture->setFixedSize(kPictureWidth, kPictureHeight);
    // Lets clicks on the picture reach the row, which opens the post; the title does the same.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    auto *title = magazineLabel(QString(), 15, 600, magazineTextColor(), this);
    title->setObjectName(QStringLiteral("blogRowTitle"));
    title->setWordWrap(false);
    title->setText(blogTitleLines(m_param.blog.htmlTitle, title->font(), 210));
    // The full title, since the label may show a cut one.
    title->setToolTip(m_param.blog.htmlTitle);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    m_save = new TapArea(
        [this] {
            // Read at the time of the tap, so the choice follows the icon as last drawn. Only
            // saving is tracked, not removing.
            if (m_saved) {
                m_bloc.add(DeleteBlogSavedActionEvent{m_param.blog.id});
            } else {
                BlogTracking::track("save_articles");
                m_bloc.add(BlogSavedActionEvent{m_param.blog});
            }
        },
        this);
    m_save->setObjectName(QStringLiteral("blogRowSave"));
    m_save->setFixedSize(28, 28);
    m_saveIcon = new QLabel(m_save);
    m_saveIcon->setGeometry(4, 4, 20, 20);
    row->addWidget(m_save);
    // With the row as context, the connection ends when the row is destroyed, as happens at each
    // rebuild of the home screen.
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { render(); });
    // Draws the icon for the current state; no change need follow.
    render();
}

void ItemCardContent::open()
{
    m_navigator.toSectionDetail(m_param);
}

// Outside a success state savedData() is empty, so the icon shows as not saved until the posts are
// loaded. Both cases use the same picture; only the tint differs.
void ItemCardContent::render()
{
    m_saved = isSaved(m_bloc.savedData(), m_param.blog.id);
    m_saveIcon->setPixmap(
        magazinePixmap(QStringLiteral("blog/unsave.svg"), QSize(20, 20),
                       m_saved ? std::optional<QColor>(palette::kStockBlue) : std::nullopt));
}

// Repeats the margins, spacing and picture size of ItemCardContent, so change the two together or
// the list will shift when posts replace the placeholders.
BlogsSkeletonItem::BlogsSkeletonItem(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(12);
    row->addWidget(new BoxSkeleton(
        {.width = kPictureWidth, .height = kPictureHeight, .cornerRadius = 8}, this));
    auto *bars = new QVBoxLayout;
    bars->addWidget(new BoxSkeleton({.height = 14, .cornerRadius = 7}, this));
    bars->addWidget(new BoxSkeleton({.width = 120, .height = 14, .cornerRadius = 7}, this));
    bars->addStretch(1);
    row->addLayout(bars, 1);
}

BlogSaveAction::BlogSaveAction(std::function<void()> onTap, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("blogSaveAction"));
    auto *tap = new TapArea(std::move(onTap), this);
    tap->setObjectName(QStringLiteral("blogSavedButton"));
    tap->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(tap);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    row->addWidget(magazinePicture(QStringLiteral("blog/save.svg"), QSize(18, 18), tap));
    row->addWidget(magazineLabel(i18n(QStringLiteral("magazine_saved_badge")), 14, 700,
                                 magazinePrimaryColor(), tap));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

} // namespace tovra::magazine
