/*
 * Shows an account's identity record as rows of labels and values, and leads to the update form
 * unless an update request is already pending. The view model holds the record and the pending
 * flag, reads both through the hooks and notifies when an answer arrives; the view answers that
 * signal by rebuilding its rows. A "didUpdateProfile" notification starts both reads again. The
 * hooks and the navigation service are held by reference throughout, so they must outlive the
 * view.
 */
#include "features/account_tab/ui/user_information_view.h"

#include "core/i18n.h"
#include "core/notification_center.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_banner.h"
#include "features/account_tab/ui/account_rows.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::account_tab {

// Only the pending flag is read here, because the caller already supplies the record; the record
// is read again only after a profile notification.
UserInformationViewModel::UserInformationViewModel(const AccountTabHooks &hooks,
                                                   NavigationServiceType &navigation,
                                                   account::UserBackend record, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_hooks(hooks)
    , m_navigation(navigation)
    , m_record(std::move(record))
{
    getUpdateInfoAllowable();
    // The callback captures `this`, so the subscription must be removed before the object is gone.
    // `this` is also the key under which dispose() and the destructor remove it.
    NotificationCenter::subscribe(QStringLiteral("didUpdateProfile"), this,
                                  [this](const QVariant &) {
                                      getUpdateInfoAllowable();
                                      getUserBackend();
                                  });
}

// Repeats the removal done in dispose(), so a model destroyed without a dispose() call leaves no
// callback pointing at it.
UserInformationViewModel::~UserInformationViewModel()
{
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateProfile"), this);
}

// The subscription goes first, so that no notification can start new reads on a notifier whose
// base is already disposed.
void UserInformationViewModel::dispose()
{
    NotificationCenter::unsubscribe(QStringLiteral("didUpdateProfile"), this);
    CoreChangeNotifier::dispose();
}

// A failing read keeps the previous flag and record.
void UserInformationViewModel::getUpdateInfoAllowable()
{
    // Without this hook the flag keeps its value, which is false from the start, and
    // requestUpdateAccount() goes on to the form.
    if (!m_hooks.user.isUpdateRequestPending)
        return;
    runFuture<bool>(m_hooks.user.isUpdateRequestPending(), [this](bool pending) {
        m_pending = pending;
        notifyListeners();
    });
}

// Replaces the whole record in place. The view holds no copy: render() asks record() again after
// the notification and so picks up the new values.
void UserInformationViewModel::getUserBackend()
{
    if (!m_hooks.user.loadUserBackend)
        return;
    runFuture<account::UserBackend>(m_hooks.user.loadUserBackend(),
                                    [this](account::UserBackend record) {
                                        m_record = std::move(record);
                                        notifyListeners();
                                    });
}

// Decides on the last flag received and does not ask the backend again. When the flag is clear,
// the form gets the record as currently held, including any reload since opening; without a route
// hook the call does nothing.
void UserInformationViewModel::requestUpdateAccount()
{
    if (m_pending) {
        m_navigation.showMessageDialog(i18n(QStringLiteral("Send request block description")));
        return;
    }
    if (m_hooks.routes.toUpdateAccount)
        m_hooks.routes.toUpdateAccount(m_record);
}

// The record is copied into the view model, not moved, because the body below still reads its
// ekycStatus. The model is a child of this widget, and m_rows gets its parent later, when it is
// added to the outer layout.
UserInformationView::UserInformationView(const AccountTabHooks &hooks,
                                         NavigationServiceType &navigation,
                                         account::UserBackend record, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(new UserInformationViewModel(hooks, navigation, record, this))
    , m_rows(new QWidget)
{
    setObjectName(QStringLiteral("userInformationView"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("account_personal_information")),
                                 .onBack = [&navigation] { navigation.pop(); },
                                 .leading = AppBarBackButton::Kind::close},
                                this);
    // The edit action follows the record given at opening.
    if (record.ekycStatus == account::EkycStatus::complete) {
        auto *edit = new QPushButton(i18n(QStringLiteral("account_edit")));
        edit->setObjectName(QStringLiteral("userInformationEdit"));
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px; }")
                .arg(theme.primaryColor.name()));
        // Passing `this` as the context ties the connection to the view, so the lambda cannot run
        // after the view is destroyed.
        connect(edit, &QPushButton::clicked, this, [this] { m_viewModel->requestUpdateAccount(); });
        bar->addAction(edit);
    }
    outer->addWidget(bar);
    outer->addWidget(new AccountBanner(hooks, navigation, {}, this));
    auto *band = new QWidget(this);
    band->setFixedHeight(8);
    fillBackground(*band, QColor(palette::kBand));
    outer->addWidget(band);
    // Constructing the layout with m_rows installs it there. render() fetches it through
    // m_rows->layout(), so this must come before the first render().
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    outer->addWidget(m_rows);
    // Takes up the spare height below the rows, so they stay together under the band instead of
    // spreading out.
    outer->addStretch(1);
    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { render(); });
    // Draws the record given at opening at once, without waiting for a change signal.
    render();
}

// Disposes the model while the view is still intact. The model object itself is deleted
// afterwards, with the other children, by the QWidget base.
UserInformationView::~UserInformationView()
{
    m_viewModel->dispose();
}

// Rebuilds every row from the current record. It runs on each change signal, so also when only the
// pending flag was read.
void UserInformationView::render()
{
    const ThemeData &theme = ThemeModel::current();
    QLayout *rows = m_rows->layout();
    // takeAt(0) hands over the first item and returns null once the layout is empty, which ends
    // the loop. Deleting a layout item does not delete its widget, so both are deleted; otherwise
    // old rows would stay visible under m_rows.
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const account::UserBackend &record = m_viewModel->record();
    // The order here is the order on screen and also fixes the object names below: the full name
    // is userInformationValue_0 and the gender userInformationValue_5. A missing birth date gives
    // an empty text, so the row stays and the later indexes do not shift.
    const QList<std::pair<QString, QString>> fields{
        {i18n(QStringLiteral("account_full_name")), record.fullName},
        {QStringLiteral("Email"), record.email},
        {i18n(QStringLiteral("phone")), record.phone},
        {i18n(QStringLiteral("account_id_number")), record.no},
        {i18n(QStringLiteral("date_of_birth")),
         record.dateOfBirth ? record.dateOfBirth->toString(QStringLiteral("dd/MM/yyyy"))
                            : QString()},
        {i18n(QStringLiteral("gender")), record.gender},
    };
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto *value = new QLabel(fields.at(i).second);
        value->setObjectName(QStringLiteral("userInformationValue_") + QString::number(i));
        value->setFont(theme.bodyLarge.withWeight(500).font());
        // With six fields the divider is on for indexes 0 to 4 and off for 5, where 5 + 1 < 6
        // fails, so no line follows the last row.
        rows->addWidget(makeAccountRow({.title = fields.at(i).first,
                                        .chevron = false,
                                        .divider = i + 1 < fields.size(),
                                        .trailing = value},
                                       m_rows));
    }
}

} // namespace tovra::account_tab
