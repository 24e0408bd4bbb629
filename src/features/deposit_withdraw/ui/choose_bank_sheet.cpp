/*
 * Loads the bank list once, splits it into recommended and other banks, and shows both as tiles
 * that a search box narrows. The notifier keeps the full lists beside the shown ones, so each
 * search starts from the full set. Typing restarts a timer, and when it runs out the lists are
 * filtered and listeners told. The sheet answers each change by rebuilding the area below the
 * search box. A tapped tile closes the sheet and hands its bank to the caller.
 */
#include "features/deposit_withdraw/ui/choose_bank_sheet.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/tracking_service.h"
#include "features/deposit_withdraw/domain/dw_bank_use_cases.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/sheets/bottom_sheet_app_bar.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

// Case is folded; accents are kept, as the long names are written.
QList<BankBackend> matching(const QList<BankBackend> &banks, const QString &query)
{
    QList<BankBackend> shown;
    for (const BankBackend &bank : banks) {
        // The query must arrive in lower case, as applySearch() supplies it: "bank" finds "First
        // Bank", but "Bank" would find nothing. An empty query is contained in each name, so
        // clearing the box brings the full list back.
        if (bank.longName.toLower().contains(query))
            shown.append(bank);
    }
    return shown;
}

} // namespace

ChooseBankChangeNotifier::ChooseBankChangeNotifier(std::unique_ptr<DwGetListBankUseCase> banks,
                                                   QObject *parent)
    : CoreChangeNotifier(parent), m_banks(std::move(banks)), m_search(new QTimer(this))
{
    // Single shot, so one pause in typing gives one search; the interval restarts with each
    // start() call.
    m_search->setSingleShot(true);
    m_search->setInterval(kSearchPauseMs);
    // Reads the pending text when the timer fires, not when it was started, so the latest text is
    // used.
    connect(m_search, &QTimer::timeout, this, [this] { applySearch(m_pendingText); });
    launch(this, load());
}

ChooseBankChangeNotifier::~ChooseBankChangeNotifier() = default;

QCoro::Task<> ChooseBankChangeNotifier::load()
{
    // The sheet may be closed while the request runs. After the wait, self is tested before a
    // member is touched.
    const QPointer<ChooseBankChangeNotifier> self(this);
    try {
        auto task = m_banks->call();
        const QList<BankBackend> banks = co_await std::move(task);
        if (!self)
            co_return;
        // The conditional picks the target list, so a bank lands in exactly one of the two and
        // keeps the backend's order within it.
        for (const BankBackend &bank : banks)
            (bank.priority ? m_allRecommended : m_allOthers).append(bank);
        m_shownRecommended = m_allRecommended;
        m_shownOthers = m_allOthers;
        // Cleared after the lists are filled and before listeners are told, because render() reads
        // the flag first and then the lists.
        m_loading = false;
        notifyListeners();
    } catch (...) {
        // The sheet stays on its indicator; the user closes it.
        TrackingService::shared().recordError(std::current_exception());
    }
}

void ChooseBankChangeNotifier::onSearchText(const QString &text)
{
    m_pendingText = text;
    // Starting a running QTimer restarts it, so quick typing keeps pushing the search back.
    m_search->start();
}

// Filters from the full lists, not the shown ones; otherwise deleting a letter could not bring
// banks back.
void ChooseBankChangeNotifier::applySearch(const QString &text)
{
    const QString query = text.toLower();
    m_shownRecommended = matching(m_allRecommended, query);
    m_shownOthers = matching(m_allOthers, query);
    notifyListeners();
}

// With a parent the width is ignored and the sheet asks for 93% of the parent's height, cut to a
// whole number: 750 gives 697.
int ChooseBankBottomSheet::heightForWidth(int width) const
{
    const QWidget *over = parentWidget();
    return over ? int(over->height() * 0.93) : QWidget::heightForWidth(width);
}

// Both callbacks are called without a test for empty, so the caller must supply them. The notifier
// is held by reference and must outlive the sheet.
ChooseBankBottomSheet::ChooseBankBottomSheet(ChooseBankChangeNotifier &notifier,
                                             std::function<void()> onClose,
                                             std::function<void(BankBackend)> onChosen,
                                             QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_onClose(std::move(onClose))
    , m_onChosen(std::move(onChosen))
{
    const ThemeData &theme = ThemeModel::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *close = new AppBarBackButton(theme.appBar.iconColor, this, AppBarBackButton::Kind::close);
    connect(close, &QAbstractButton::clicked, this, [this] { m_onClose(); });
    column->addWidget(new BottomSheetAppBar(i18n(QStringLiteral("dw_choose_bank")), std::nullopt,
                                            close, true, this));
    column->addSpacing(12);
    auto *search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("chooseBankSearch"));
    search->setPlaceholderText(i18n(QStringLiteral("dw_search_bank")));
    search->setFont(theme.bodyMedium.font());
    search->addAction(QIcon(assetsDir() + QStringLiteral("/community/ic_search.svg")),
                      QLineEdit::LeadingPosition);
    search->setStyleSheet(QStringLiteral("QLineEdit{background:%1;border:1px solid %1;"
                                         "border-radius:8px;padding:8px;}")
                              .arg(QColor(palette::kDivider).name()));
    connect(search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_notifier.onSearchText(text); });
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(search);
    column->addLayout(searchRow);
    column->addSpacing(12);
    // Holds the part that render() throws away. The search box stays outside it, so typing and
    // focus survive a redraw.
    m_list = new QWidget(this);
    new QVBoxLayout(m_list);
    m_list->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list, 1);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws the present state at once, since a change signalled before the connection above would
    // have been missed.
    render();
}

// Rebuilds everything in m_list from the notifier's state, so a new result list starts scrolled to
// the top.
void ChooseBankBottomSheet::render()
{
    const ThemeData &theme = ThemeModel::current();
    // takeAt() gives null once the layout is empty, which ends the loop. Deleting a layout item
    // does not delete its widget, so the widget is deleted first, while the item can still name
    // it.
    while (QLayoutItem *item = m_list->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_notifier.isLoading()) {
        auto *waiting = new QWidget(m_list);
        auto *line = new QVBoxLayout(waiting);
        // Stretches of 1 above and 2 below place the indicator a third of the way down the free
        // height.
        line->addStretch(1);
        line->addWidget(new ActivityIndicator(false, waiting));
        line->addStretch(2);
        m_list->layout()->addWidget(waiting);
        return;
    }
    auto *page = new ScrollPage({.margins = QMargins(16, 0, 16, 24), .spacing = 0}, m_list);
    m_list->layout()->addWidget(page);
    QWidget *content = page->content();
    QVBoxLayout *column = page->column();
    // Returns a layout without a parent; the caller must add it to the column, which then takes
    // ownership.
    const auto grid = [this, content](const QList<BankBackend> &banks) {
        auto *tiles = new QGridLayout;
        tiles->setSpacing(8);
        int index = 0;
        for (const BankBackend &bank : banks) {
            auto *tile = new TapArea(
                [this, bank] {
                    // The chooser goes first; the form takes the bank after.
                    const auto deliver = m_onChosen;
                    m_onClose();
                    deliver(bank);
                },
                content);
            // The style sheet's selector matches this name, which keeps the border off the logo
            // and label inside the tile.
            tile->setObjectName(QStringLiteral("bankTile"));
            tile->setAttribute(Qt::WA_StyledBackground);
            tile->setStyleSheet(QStringLiteral("#bankTile{border:1px solid %1;border-radius:8px;}")
                                    .arg(QColor(palette::kDivider).name()));
            tile->setCursor(Qt::PointingHandCursor);
            tile->setFixedHeight(91);
            auto *inside = new QVBoxLayout(tile);
            inside->addStretch(2);
            inside->addWidget(
                new ImageCloudStorage({.path = bank.logo, .width = 37, .height = 37}, tile), 0,
                Qt::AlignHCenter);
            inside->addStretch(1);
            auto *name = dwLabel(bank.name, ThemeModel::current().bodyMedium, Qt::black, tile);
            name->setAlignment(Qt::AlignCenter);
            inside->addWidget(name);
            inside->addStretch(2);
            // Fills rows of three from the left: index 4 goes to row 1, column 1.
            tiles->addWidget(tile, index / 3, index % 3);
            ++index;
        }
        // Equal stretch on the three columns, even unused ones, keeps a lone tile at about a third
        // of the width.
        for (int c = 0; c < 3; ++c)
            tiles->setColumnStretch(c, 1);
        return tiles;
    };
    // A section without matches is left out together with its heading, so a search can show one
    // section, both or neither.
    if (!m_notifier.recommended().isEmpty()) {
        column->addWidget(
            dwLabel(i18n(QStringLiteral("dw_linked_banks")), theme.titleSmall, Qt::black, content));
        column->addSpacing(8);
        auto *badgeRow = new QHBoxLayout;
        auto *badge = dwLabel(i18n(QStringLiteral("dw_recommended")), theme.bodyMedium,
                              theme.scaffoldBackgroundColor, content);
        badge->setAttribute(Qt::WA_StyledBackground);
        badge->setStyleSheet(
            QStringLiteral("QLabel{background:%1;border-radius:4px;padding:3px 8px;}")
                .arg(QColor(palette::kSuccess).name()));
        badgeRow->addWidget(badge);
        badgeRow->addSpacing(8);
        badgeRow->addWidget(dwLabel(i18n(QStringLiteral("dw_free_withdrawal")), theme.bodyMedium,
                                    theme.unselectedWidgetColor, content));
        badgeRow->addStretch();
        column->addLayout(badgeRow);
        column->addSpacing(12);
        column->addLayout(grid(m_notifier.recommended()));
        column->addSpacing(12);
    }
    if (!m_notifier.others().isEmpty()) {
        column->addWidget(
            dwLabel(i18n(QStringLiteral("dw_bank_list")), theme.titleSmall, Qt::black, content));
        column->addSpacing(12);
        column->addLayout(grid(m_notifier.others()));
    }
    // Takes up the spare height, so a short list stays at the top.
    column->addStretch();
}

} // namespace tovra::deposit_withdraw
