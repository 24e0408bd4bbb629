/*
 * Builds the editor's GIF dialog, its watch list dialog and the screen for a single watch list,
 * from shared helpers for labels, buttons and white pages. A GIF search runs as a coroutine:
 * typing starts a pause, searchNow() numbers the request, and the reply reaches the grid only
 * while its number is still the newest. The chosen GIF travels back as the value the dialog is
 * popped with. The watch list widgets instead call the function they were given and do not close
 * themselves on a choice. For a list in a post, that function stores a copy, announces it and then
 * pops the screen.
 */
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/notification_center.h"
#include "core/tracking_service.h"
#include "features/community/community_hooks.h"
#include "features/community/editor/cm_create_post_hooks.h"
#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "features/community/feed/ui/widget/cm_shared_controls.h"
#include "features/watch_list/watch_list_pages.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/network_image_with_tovra_holder.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/theme/community_create_post_palette.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tovra::community {

namespace {

namespace editor_colors = palette::community_create_post;

constexpr int kGifColumns = 3;
// Asks for at most 24 GIFs, which fill 8 rows of 3.
constexpr int kGifLimit = 24;
constexpr std::chrono::milliseconds kGifSearchDelay{500};

// The scroll area takes ownership of the content and becomes its ancestor, whatever parent the
// content had before. The content follows the width of the viewport, and since there is no
// horizontal bar, anything that cannot shrink to that width is cut off.
QScrollArea *pickerScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

/// The primary button of a picker's bottom panel.
TapArea *panelButton(const QString &title, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new TapArea(std::move(onTap), parent);
    button->setObjectName(QStringLiteral("CmPickerButton"));
    button->setFixedHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    button->setAttribute(Qt::WA_StyledBackground);
    button->setStyleSheet(QStringLiteral("#CmPickerButton { background: %1; border-radius: 8px; }")
                              .arg(QColor(palette::kPrimary).name()));
    auto *line = new QHBoxLayout(button);
    auto *text = pickerLabel(title, TextStyle{16, 600, 24, Qt::white}, button);
    text->setAlignment(Qt::AlignCenter);
    line->addWidget(text);
    return button;
}

// The name serves both as object name and as style sheet selector, so it has to be a valid
// identifier. The selector keeps the white from cascading into child widgets. The same widget is
// returned, so a call can wrap its creation.
QWidget *whitePage(QWidget *page, const QString &name)
{
    page->setObjectName(name);
    page->setAttribute(Qt::WA_StyledBackground);
    page->setStyleSheet(QStringLiteral("#%1 { background: white; }").arg(name));
    return page;
}

/// A list's square: a quiz's list shows the product logo, others their emoji or a default face.
QWidget *watchListIcon(const watch_list::WatchList &list, QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setObjectName(QStringLiteral("CmWatchlistIcon"));
    box->setFixedSize(36, 36);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(TextStyle{18, 400, 24, QColor(editor_colors::kName)}.styleSheet() +
                       QStringLiteral("background: %1; border-radius: 8px;")
                           .arg(QColor(editor_colors::kPage).name()));
    // The quiz mark is tested first, so a quiz's list shows the logo even when it has an emoji
    // too.
    if (list.quizResult) {
        const qreal ratio = parent->devicePixelRatioF();
        QPixmap logo(assetsDir() + QStringLiteral("/images/tovra_logo/tovra_logo_3.png"));
        // The logo is scaled to physical pixels and then tagged with the ratio, so it takes 24
        // logical pixels and stays sharp: at a ratio of 2 the pixmap is 48 pixels wide.
        logo = logo.scaled(QSize(24, 24) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        logo.setDevicePixelRatio(ratio);
        box->setPixmap(logo);
    } else if (!list.icon.isEmpty()) {
        box->setText(list.icon);
    } else {
        auto *face = new QSvgWidget(
            assetsDir() + QStringLiteral("/icons/watch_list/ic_emoji_default.svg"), box);
        face->setFixedSize(22, 22);
        // The face is in no layout, so it is centred by hand: (36 - 22) / 2 = 7.
        face->move(7, 7);
    }
    return box;
}

// The list is taken by value because a coroutine keeps its parameters in its own frame, where they
// survive the wait. A missing hook is reported by an exception, which reaches the caller when it
// awaits the task, just like a failure of the hook itself.
QCoro::Task<> createWatchListCopy(watch_list::WatchList list)
{
    const auto create = cmCreatePostHooks().createWatchList;
    if (!create)
        throw std::runtime_error(i18n(QStringLiteral("cm_editor_copy_failed")).toStdString());
    auto creating = create(std::move(list));
    co_await std::move(creating);
}

/// Stores the copy under the overlay; the lists reload and the copy screen closes.
QCoro::Task<> copyWatchList(NavigationServiceType &navigation, watch_list::WatchList list,
                            QString postId)
{
    // The lambda passes a fresh copy of the list into the task, so the task does not depend on how
    // long the lambda lives. A false result ends the function here: no notification goes out and
    // the copy screen stays open.
    auto copying = runWithLoading(navigation, [list] { return createWatchListCopy(list); });
    const bool copied = co_await std::move(copying);
    if (!copied)
        co_return;
    // Reached only after a successful copy. pop() is given no page, so the copy screen has to be
    // the top one at this point. The snack bar comes after it and so appears over the page
    // underneath.
    NotificationCenter::post(QStringLiteral("didUpdateWatchList"));
    navigation.pop();
    navigation.showSnackBar(i18n(QStringLiteral("cm_editor_copied")));
    TrackingService::shared().trackFirebaseEvent(
        QStringLiteral("action_copy_watchlist_success"),
        QVariantMap{{QStringLiteral("user_id"), communityUserId()},
                    {QStringLiteral("post_id"), postId}});
}

} // namespace

QLabel *pickerLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style.styleSheet() + QStringLiteral("background: transparent;"));
    return label;
}

// The dialog keeps a reference to the navigation service, which must outlive it, and a share in
// the search object.
CmGifPickerDialog::CmGifPickerDialog(std::shared_ptr<CmGifSearch> search,
                                     NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_search(std::move(search)), m_navigation(navigation)
{
    whitePage(this, QStringLiteral("CmGifPickerDialog"));
    setMinimumSize(300, 440);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout();
    head->addWidget(pickerLabel(i18n(QStringLiteral("cm_editor_pick_gif")),
                                TextStyle{16, 700, 24, QColor(editor_colors::kTitle)}, this),
                    1);
    // Closing pops without a value, while a tapped tile pops with its GIF; that is how the opener
    // can tell a dismissal from a choice.
    auto *close = new TapArea([this] { m_navigation.pop(); }, this);
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    auto *icon = cmSvg(QStringLiteral("ic_close.svg"), QSize(20, 20), close);
    icon->move(4, 4);
    // The icon lies over the tap area and would otherwise take the clicks meant for it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    head->addWidget(close);
    column->addLayout(head);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("CmGifSearchField"));
    m_field->setPlaceholderText(i18n(QStringLiteral("cm_gif_search_hint")));
    m_field->setClearButtonEnabled(true);
    m_field->setFont(TextStyle{14, 400, 20, QColor(editor_colors::kText)}.font());
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: none; "
                       "border-radius: 8px; padding: 8px 12px; color: %2; }")
            .arg(QColor(editor_colors::kPage).name(), QColor(editor_colors::kText).name()));
    column->addWidget(m_field);
    m_status = pickerLabel(QString(), TextStyle{14, 400, 20, QColor(editor_colors::kMuted)}, this);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    // The grid's first parent is the dialog, but pickerScroll() moves it into the scroll area
    // below.
    m_grid = whitePage(new QWidget(this), QStringLiteral("CmGifGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(8);
    column->addWidget(pickerScroll(m_grid, this), 1);
    // Each change of the text puts a new timer in m_pause in place of the pending one, and this
    // counts on the handle dropping its timer when replaced. Typing three letters 100 ms apart
    // then gives one search, 500 ms after the third.
    connect(m_field, &QLineEdit::textChanged, this,
            [this] { m_pause = clock().singleShot(kGifSearchDelay, [this] { searchNow(); }); });
    // The first search runs with the field still empty. It has to come last, because it writes to
    // the status label at once and its reply fills the grid.
    searchNow();
}

// Can be called at any time, also while an earlier search is running: the earlier one is not
// cancelled, its reply is just ignored. An empty field is sent as an empty query and not skipped,
// so clearing the field searches again.
void CmGifPickerDialog::searchNow()
{
    // If search 1 for "a" answers after search 2 for "ab" has started, 1 no longer equals
    // m_generation and its result is dropped.
    const int generation = ++m_generation;
    showStatus(i18n(QStringLiteral("cm_editor_loading")));
    const QPointer<CmGifPickerDialog> self(this);
    std::shared_ptr<CmGifSearch> search = m_search;
    // The coroutine lambda captures nothing and gets all it needs as parameters. Captures would
    // live in the closure, which is gone after this statement, while parameters are copied into
    // the coroutine's frame. The shared pointer keeps the search object alive if the dialog closes
    // during the request, and the QPointer then turns null.
    launch(this,
           [](QPointer<CmGifPickerDialog> self, std::shared_ptr<CmGifSearch> search, QString query,
              int generation) -> QCoro::Task<> {
               QList<CmGifResult> gifs;
               // Success and failure both leave the try block through these two variables, so the
               // check for the newest search covers both: a late error cannot overwrite newer
               // results either.
               QString failure;
               try {
                   auto searching = search->search(query, kGifLimit);
                   gifs = co_await std::move(searching);
               } catch (const std::exception &error) {
                   failure = QString::fromUtf8(error.what());
               }
               // Only the newest search may show.
               if (!self || generation != self->m_generation)
                   co_return;
               // A failure changes the status line alone; tiles from the last successful search
               // stay and can still be tapped.
               if (!failure.isEmpty())
                   self->showStatus(failure);
               else
                   self->show(gifs);
           }(self, search, m_field->text(), generation));
}

// An empty text hides the label, so it takes no room above the grid.
void CmGifPickerDialog::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

// Replaces the tiles with the given results. The name hides QWidget::show() for this class, so
// showing the widget itself has to go through the base class.
void CmGifPickerDialog::show(const QList<CmGifResult> &gifs)
{
    // The old tiles are deleted once control returns to the event loop, and the layout lets go of
    // them then. The list is cleared straight away, so tiles() never mixes old and new ones.
    for (TapArea *tile : m_tiles)
        tile->deleteLater();
    m_tiles.clear();
    showStatus(gifs.isEmpty() ? i18n(QStringLiteral("cm_editor_no_gif")) : QString());
    int index = 0;
    for (const CmGifResult &gif : gifs) {
        // The tap handler needs its own copy, since the results are gone by the time a tile is
        // tapped.
        const GifMedia media = gif.media;
        // The value is wrapped as a GifMedia, so the receiver must cast the std::any to exactly
        // that type.
        auto *tile = new TapArea([this, media] { m_navigation.pop(std::any(media)); }, m_grid);
        tile->setObjectName(QStringLiteral("CmGifTile"));
        tile->setToolTip(gif.title);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setFixedHeight(80);
        auto *fill = new QGridLayout(tile);
        fill->setContentsMargins(0, 0, 0, 0);
        auto *picture =
            new NetworkImageWithTovraHolder(gif.media.imageUrl, ImageFit::cover, 6, tile);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        fill->addWidget(picture, 0, 0);
        // Fills the rows from left to right: index 7 goes to row 7 / 3 = 2, column 7 % 3 = 1.
        m_gridLayout->addWidget(tile, index / kGifColumns, index % kGifColumns);
        m_tiles.append(tile);
        ++index;
    }
    m_gridLayout->setRowStretch(index / kGifColumns + 1, 1);
}

CmWatchlistDialog::CmWatchlistDialog(QList<watch_list::WatchList> lists,
                                     std::function<void(const watch_list::WatchList &)> onSelect,
                                     NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
{
    whitePage(this, QStringLiteral("CmWatchlistDialog"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    auto *head = new QWidget(this);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 12, 12, 12);
    // Balances the 28 pixel close button on the other side, so that the title sits near the
    // middle.
    headRow->addSpacing(28);
    auto *title = pickerLabel(i18n(QStringLiteral("cm_editor_watchlists")),
                              TextStyle{16, 700, 24, QColor(editor_colors::kTitle)}, head);
    title->setAlignment(Qt::AlignCenter);
    headRow->addWidget(title, 1);
    // Capturing the reference parameter by reference binds to the service itself, so the handler
    // stays valid after the constructor as long as the service lives.
    auto *close = new TapArea([&navigation] { navigation.pop(); }, head);
    close->setFixedSize(28, 28);
    close->setCursor(Qt::PointingHandCursor);
    auto *icon = cmSvg(QStringLiteral("ic_close.svg"), QSize(20, 20), close);
    icon->move(4, 4);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    headRow->addWidget(close);
    column->addWidget(head);
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kPage), this));
    if (lists.isEmpty()) {
        column->addSpacing(24);
        auto *empty = pickerLabel(i18n(QStringLiteral("cm_editor_watchlist_empty")),
                                  TextStyle{13, 400, 18, QColor(editor_colors::kMuted)}, this);
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        // The translated text carries the link and receives its colour as a parameter. Rich text
        // is set explicitly so that the markup is not left to Qt's detection.
        auto *hint =
            pickerLabel(i18n(QStringLiteral("cm_editor_watchlist_add"),
                             {{QStringLiteral("colour"), QColor(editor_colors::kActive).name()}}),
                        TextStyle{13, 400, 18, QColor(editor_colors::kMuted)}, this);
        hint->setObjectName(QStringLiteral("CmWatchlistHomeLink"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setTextFormat(Qt::RichText);
        connect(hint, &QLabel::linkActivated, this, [] {
            // The hook is looked up on the tap, so it may be set after the dialog was built; while
            // it is unset the link does nothing. The dialog does not close itself here.
            if (const auto &home = cmCreatePostHooks().showHomeTab)
                home();
        });
        column->addWidget(hint);
        column->addSpacing(24);
        // Without lists no rows are built and rows() stays empty.
        return;
    }
    for (const watch_list::WatchList &list : lists) {
        // Each row keeps its own copies of the callback and the list, because the constructor's
        // parameters are gone when it is tapped. A list without stocks still gets a row, but its
        // tap is ignored and its cursor stays an arrow.
        auto *row = new TapArea(
            [onSelect, list] {
                if (!list.stocks.isEmpty())
                    onSelect(list);
            },
            this);
        row->setObjectName(QStringLiteral("CmWatchlistRow"));
        row->setCursor(list.stocks.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 10, 16, 10);
        line->setSpacing(12);
        auto *iconBox = watchListIcon(list, row);
        line->addWidget(iconBox);
        auto *texts = new QVBoxLayout();
        texts->setSpacing(0);
        auto *name =
            pickerLabel(list.name, TextStyle{14, 600, 20, QColor(editor_colors::kName)}, row);
        texts->addWidget(name);
        texts->addWidget(
            pickerLabel(i18n(QStringLiteral("cm_editor_watchlist_count"),
                             {{QStringLiteral("count"), QString::number(list.stocks.size())}}),
                        TextStyle{12, 400, 16, QColor(editor_colors::kMuted)}, row));
        line->addLayout(texts, 1);
        line->addWidget(cmSvg(QStringLiteral("ic_arrow_forward.svg"), QSize(16, 16), row));
        m_rows.append(row);
        column->addWidget(row);
    }
}

CmWatchListScreen::CmWatchListScreen(watch_list::WatchList list, QString buttonTitle,
                                     std::function<void(const watch_list::WatchList &)> onSelect,
                                     NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent)
{
    whitePage(this, QStringLiteral("CmWatchListScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new TovraAppBar({.title = list.name,
                         .onBack = [&navigation] { navigation.pop(); },
                         .titleStyle = TextStyle{16, 600, 24, QColor(editor_colors::kTitle)},
                         .divider = true,
                         .backgroundColor = QColor(Qt::white)},
                        this));
    QWidget *members = watch_list::liveMemberList(list);
    members->setParent(this);
    // The member list takes all the spare height, which pushes the button panel to the bottom.
    column->addWidget(members, 1);
    // An empty title means a view without a choice: the panel is not built, onSelect is dropped
    // and button() stays null.
    if (buttonTitle.isEmpty())
        return;
    auto *panel = new QWidget(this);
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(16, 12, 16, 16);
    m_button = panelButton(
        buttonTitle, [onSelect = std::move(onSelect), list] { onSelect(list); }, panel);
    line->addWidget(m_button);
    column->addWidget(new CmFullWidthDivider(1, QColor(editor_colors::kPage), this));
    column->addWidget(panel);
}

// The author gets an empty button title and so a screen without a button; the copy function is
// then never called.
void CmWatchListScreen::pushCopy(NavigationServiceType &navigation, bool notAuthor,
                                 const watch_list::WatchList &list, const QString &postId)
{
    std::function<void(const watch_list::WatchList &)> copy =
        [&navigation, postId](const watch_list::WatchList &chosen) {
            // The copy is started without an owner widget and uses the navigation service alone,
            // since it goes on to show a message and track the event after popping this screen.
            launch(nullptr, copyWatchList(navigation, chosen, postId));
        };
    auto *screen = new CmWatchListScreen(
        list, notAuthor ? i18n(QStringLiteral("cm_editor_watchlist_copy")) : QString(),
        std::move(copy), navigation);
    launch(nullptr, navigation.pushPage(screen));
}

} // namespace tovra::community
