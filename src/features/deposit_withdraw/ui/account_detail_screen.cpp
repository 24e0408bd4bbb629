/*
 * Shows one bank account and lets the user refresh or delete it. The notifier starts loading in
 * its constructor and announces each new state; the screen answers by throwing away its body and
 * building it again from the current account. Loading, refreshing and deleting are coroutines that
 * can outlast the page, so they keep a guarded pointer to the notifier and check it before
 * touching members after a wait.
 */
#include "features/deposit_withdraw/ui/account_detail_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/dialogs/alert_action_sheet_action.h"
#include "widgets/images/image_cloud_storage.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/run_with_loading.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

namespace {

// How long the action sheet is given to close before the confirmation dialog opens.
constexpr int kSheetCloseMs = 200;

// The card's picture drawn at 643 : 368, clipped to rounded corners; the height follows the width.
class AccountCard final : public QWidget
{
public:
    explicit AccountCard(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    /// The logo goes at the top left, the rows along the bottom.
    void place(QWidget *logo, QWidget *rows)
    {
        // Only stores the pointers; nothing moves until the next resize. Call it before the card
        // enters a layout.
        m_logo = logo;
        m_rows = rows;
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Integer arithmetic rounds down: a width of 343 gives 343 * 368 / 643 = 196.
        const int height = width() * 368 / 643;
        // Setting the height causes another resize event. The width is unchanged then, so the same
        // height results and the comparison ends the recursion.
        if (height != this->height())
            setFixedHeight(height);
        if (m_logo)
            m_logo->move(16, 12);
        if (m_rows) {
            const int rowsHeight = m_rows->sizeHint().height();
            // The rows sit flush with the bottom edge, 16 pixels in from each side. Their distance
            // from the edge comes from the gap after the last row.
            m_rows->setGeometry(16, this->height() - rowsHeight, width() - 32, rowsHeight);
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        // Loaded at the first paint and then shared by all cards.
        static const QPixmap background(
            assetsDir() + QStringLiteral("/images/account/bank_account_background.png"));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 8, 8);
        painter.setClipPath(clip);
        // Without the picture the card is filled with the primary colour, so the light text stays
        // on a coloured ground.
        if (background.isNull())
            painter.fillPath(clip, ThemeModel::current().primaryColor);
        else
            painter.drawPixmap(rect(), background);
    }

private:
    QWidget *m_logo = nullptr;
    QWidget *m_rows = nullptr;
};

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

AccountDetailChangeNotifier::AccountDetailChangeNotifier(
    qint64 id, AccountDetailNavigator &navigator, std::unique_ptr<AccountDetailUseCases> useCases,
    NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_id(id)
    , m_navigator(navigator)
    , m_useCases(std::move(useCases))
    , m_navigation(navigation)
    , m_refresh(new RefreshController(this))
{
    // Started last, when every member is set, because the coroutine may use them before this call
    // returns.
    launch(this, load());
}

AccountDetailChangeNotifier::~AccountDetailChangeNotifier() = default;

QCoro::Task<> AccountDetailChangeNotifier::load()
{
    // The navigation reference is copied into the coroutine as well: the error dialog may be
    // needed after the notifier is gone, when m_navigation can no longer be read.
    const QPointer<AccountDetailChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    const qint64 id = m_id;
    try {
        auto task = m_useCases->getAccount(id);
        AccountBackend account = co_await std::move(task);
        if (!self)
            co_return;
        m_account = std::move(account);
        notifyListeners();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (self) {
            const QString dash = QStringLiteral("-");
            // A failed first load still sets an account, made of dashes. Left empty, it would keep
            // the screen on its spinner; with it the page appears and can be pulled to refresh.
            m_account = AccountBackend{.id = id,
                                       .bankName = dash,
                                       .bankLongName = dash,
                                       .bankLogo = dash,
                                       .name = dash,
                                       .number = dash};
            notifyListeners();
        }
        navigation.showExceptionDialog(error);
    }
}

// Unlike load(), a failure here keeps the account already shown.
QCoro::Task<> AccountDetailChangeNotifier::refreshData()
{
    const QPointer<AccountDetailChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    try {
        auto task = m_useCases->getAccount(m_id);
        AccountBackend account = co_await std::move(task);
        if (!self)
            co_return;
        // Both outcomes must report completion, or the refresh indicator would go on. It is done
        // before notifying because the rebuild deletes the page being refreshed.
        m_refresh->refreshCompleted();
        m_account = std::move(account);
        notifyListeners();
    } catch (...) {
        if (self)
            m_refresh->refreshCompleted();
        navigation.showExceptionDialog(std::current_exception());
    }
}

void AccountDetailChangeNotifier::confirmDelete()
{
    const QPointer<AccountDetailChangeNotifier> self(this);
    // The sheet closes first; its action runs once it is gone.
    m_navigation.showAlertActionSheetDailog(
        {AlerActionSheetAction{.action =
                                   [self] {
                                       // The notifier may go away during the delay, so it is
                                       // checked again before the deletion starts.
                                       QTimer::singleShot(kSheetCloseMs, self, [self] {
                                           if (self)
                                               launch(self, self->deleteAccount());
                                       });
                                   },
                               .title = i18n(QStringLiteral("dw_delete_account")),
                               .isDestructiveAction = true}},
        AlerActionSheetAction{
            .action = [] {}, .title = i18n(QStringLiteral("dw_skip")), .isDefaultAction = true});
}

// Runs in a fixed order: ask, delete under a loading indicator, then leave the page. A refusal or
// an unsuccessful deletion ends it early and the page stays open.
QCoro::Task<> AccountDetailChangeNotifier::deleteAccount()
{
    const QPointer<AccountDetailChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    // Taken before the first wait, so that the final pop does not read a member of the notifier.
    AccountDetailNavigator &navigator = m_navigator;
    auto asked = navigation.showConfirmDialog(i18n(QStringLiteral("dw_delete_account_question")));
    const bool confirmed = co_await std::move(asked);
    if (!confirmed || !self)
        co_return;
    auto deleting = runWithLoading(navigation, [useCases = m_useCases.get(), id = m_id] {
        return useCases->deleteAccount(id);
    });
    const bool deleted = co_await std::move(deleting);
    if (!deleted)
        co_return;
    navigator.pop();
}

AccountDetailScreen::AccountDetailScreen(AccountDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    const ThemeData &theme = ThemeModel::current();
    TovraAppBar *bar = nullptr;
    QVBoxLayout *outer = dwPage(
        *this, i18n(QStringLiteral("dw_account_detail")), false,
        [this] { m_notifier.navigator().pop(); }, &bar);
    // Parented to the bar that dwPage has just handed back through its last argument.
    auto *more = new QPushButton(QStringLiteral("⋯"), bar);
    more->setObjectName(QStringLiteral("accountMore"));
    more->setFlat(true);
    more->setMinimumSize(44, 44);
    more->setCursor(Qt::PointingHandCursor);
    more->setStyleSheet(QStringLiteral("QPushButton{color:%1;font-size:22px;border:none;}")
                            .arg(theme.unselectedWidgetColor.name()));
    connect(more, &QPushButton::clicked, this, [this] { m_notifier.confirmDelete(); });
    bar->addAction(more);
    // A container of its own, so that render() can empty it without touching the app bar.
    m_body = new QWidget(this);
    new QVBoxLayout(m_body);
    m_body->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body, 1);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws the state reached so far, including a change announced before the connection above was
    // made.
    render();
}

void AccountDetailScreen::render()
{
    const ThemeData &theme = ThemeModel::current();
    // takeAt() hands over the layout item but not its widget, so both have to be deleted.
    while (QLayoutItem *item = m_body->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // No account means the first load is still running.
    if (!m_notifier.account()) {
        m_body->layout()->addWidget(new ActivityIndicator(false, m_body));
        return;
    }
    const AccountBackend &account = *m_notifier.account();
    auto *page = new ScrollPage({.margins = QMargins(16, 24, 16, 24), .spacing = 0}, m_body);
    m_body->layout()->addWidget(page);
    new SmartRefresher(page, m_notifier.refreshController());
    // The page is the context object, so the connection ends when the page is deleted. With the
    // screen as context, each rebuild would add another and one pull would start several
    // refreshes.
    connect(&m_notifier.refreshController(), &RefreshController::refreshRequested, page,
            [this] { launch(this, m_notifier.refreshData()); });
    auto *card = new AccountCard(page->content());
    card->setObjectName(QStringLiteral("accountCard"));
    auto *logo = new QWidget(card);
    logo->setObjectName(QStringLiteral("accountLogo"));
    logo->setAttribute(Qt::WA_StyledBackground);
    // The selector names the logo box, so the style does not spread to the picture inside. A
    // radius of 23 on a 46 pixel square makes a circle.
    logo->setStyleSheet(QStringLiteral("#accountLogo{background:%1;border-radius:23px;}")
                            .arg(theme.scaffoldBackgroundColor.name()));
    logo->setFixedSize(46, 46);
    auto *logoLine = new QHBoxLayout(logo);
    // Margins of 8 on both sides leave 46 - 16 = 30 pixels, exactly the picture's width.
    logoLine->setContentsMargins(8, 8, 8, 8);
    logoLine->addWidget(new ImageCloudStorage({.path = account.bankLogo, .width = 30}, logo));
    auto *rowsBox = new QWidget(card);
    auto *inside = new QVBoxLayout(rowsBox);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->setSpacing(0);
    const QColor light = theme.scaffoldBackgroundColor;
    // The gap is added below its row, so the last one, 24, keeps the text off the card's lower
    // edge.
    const struct
    {
        QString title;
        QString value;
        int gap;
    } rows[] = {{i18n(QStringLiteral("bank")), account.bankName, 8},
                {i18n(QStringLiteral("dw_account_name")), account.name, 8},
                {i18n(QStringLiteral("account_number")), account.number, 24}};
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        line->addWidget(dwLabel(row.title, theme.titleSmall.withWeight(400), light, rowsBox));
        line->addStretch();
        // An empty field from a successful load is shown as "-", matching the placeholder account
        // of a failed one.
        line->addWidget(dwLabel(orDash(row.value), theme.titleSmall, light, rowsBox));
        inside->addLayout(line);
        inside->addSpacing(row.gap);
    }
    card->place(logo, rowsBox);
    page->column()->addWidget(card);
    page->column()->addStretch();
}

} // namespace tovra::deposit_withdraw
