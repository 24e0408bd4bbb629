/*
 * Shows the selectable languages and applies the one the user confirms. LanguageViewModel holds
 * the selected index and the loading flag; its changed signal runs render(), which rebuilds the
 * whole list. tapRow() awaits the model's verdict and, only when it is true, calls the setLocale
 * hook and then closes the page. The hooks and the navigation service are kept by reference, so
 * both must outlive the view.
 */
#include "features/account_tab/ui/language_view.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/navigation/account_tab_hooks.h"
#include "features/account_tab/ui/account_page.h"
#include "features/account_tab/ui/language_view_model.h"
#include "widgets/controls/tap_area.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/states/activity_indicator.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tovra::account_tab {

LanguageView::LanguageView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                           QWidget *parent)
    : QWidget(parent)
    , m_hooks(hooks)
    , m_navigation(navigation)
    , m_viewModel(new LanguageViewModel(navigation, this))
    , m_rows(new QWidget(this))
    , m_loading(new ActivityIndicator(false, this))
{
    setObjectName(QStringLiteral("languageView"));
    QVBoxLayout *outer = accountPage(*this, i18n(QStringLiteral("language")), navigation);
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(12);
    outer->addWidget(m_rows);
    outer->addWidget(m_loading, 0, Qt::AlignCenter);
    outer->addStretch(1);
    // The connection has to come before getSelectedIndex(): the constructor never calls render()
    // itself, and the first rows appear through that call's notification.
    connect(m_viewModel, &CoreChangeNotifier::changed, this, [this] { render(); });
    m_viewModel->getSelectedIndex(currentLocale());
}

LanguageView::~LanguageView()
{
    m_viewModel->dispose();
}

void LanguageView::tapRow(int index)
{
    const QPointer<LanguageView> self(this);
    // The view and the row are parameters rather than captures, so they live in the coroutine
    // frame after the lambda object is gone.
    auto task = [](QPointer<LanguageView> view, int row) -> QCoro::Task<> {
        auto asking = view->m_viewModel->onTap(row);
        const bool apply = co_await std::move(asking);
        // The view can be destroyed during the wait, so the pointer is tested before its members
        // are used.
        if (!view || !apply)
            co_return;
        const QString locale = view->m_viewModel->locales().at(row);
        const AccountTabHooks &hooks = view->m_hooks;
        // Taken before setLocale() runs, so that pop() below does not go through the view, even if
        // the change of locale has destroyed it.
        NavigationServiceType &navigation = view->m_navigation;
        if (hooks.setLocale)
            hooks.setLocale(locale);
        navigation.pop();
    };
    launch(this, task(self, index));
}

void LanguageView::render()
{
    const ThemeData &theme = ThemeModel::current();
    m_loading->setVisible(m_viewModel->isLoading());
    QLayout *rows = m_rows->layout();
    // A row may be the sender of the tap that rebuilds them: it goes once its event is done.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *row = item->widget()) {
            // deleteLater() leaves the old row alive for a while, so it is hidden at once to keep
            // it from showing among the new ones.
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands the item to the caller. Deleting it does not delete the widget, which has
        // its own deferred deletion above.
        delete item;
    }
    const QStringList &locales = m_viewModel->locales();
    for (int i = 0; i < locales.size(); ++i) {
        // An index of -1, for a locale not in the list, matches no row, so none is marked.
        const bool selected = i == m_viewModel->selectedIndex();
        auto *row = new TapArea([this, i] { tapRow(i); }, m_rows);
        row->setObjectName(QStringLiteral("languageRow_") + locales.at(i));
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(52);
        // Lets a QWidget subclass paint the background given by its style sheet.
        row->setAttribute(Qt::WA_StyledBackground);
        QColor lightened = theme.primaryColor;
        // Raises the lightness by 0.35 and stops at the maximum: 0.45 becomes 0.80, while 0.70
        // becomes 1.0, which is white.
        lightened.setHslF(lightened.hslHueF(), lightened.hslSaturationF(),
                          std::min(1.0, lightened.lightnessF() + 0.35));
        // The selector uses the object name, as in QWidget#languageRow_vi, so that the border and
        // background do not spread to the labels inside.
        row->setStyleSheet(
            QStringLiteral("QWidget#%1 { border-radius: 10px; border: %2px solid %3;"
                           " background: %4; }")
                .arg(row->objectName(), selected ? QStringLiteral("1.5") : QStringLiteral("1"),
                     (selected ? theme.primaryColor : theme.unselectedWidgetColor)
                         .name(QColor::HexArgb),
                     selected ? lightened.name() : theme.scaffoldBackgroundColor.name()));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(16, 0, 16, 0);
        auto *title = new QLabel(LanguageViewModel::getTitle(locales.at(i)));
        title->setFont(theme.bodyLarge.font());
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(title, 1);
        if (selected) {
            auto *check = new QLabel(QStringLiteral("✓"));
            check->setObjectName(QStringLiteral("languageCheck"));
            check->setFont(theme.titleMedium.font());
            QPalette ink = check->palette();
            ink.setColor(QPalette::WindowText, theme.primaryColor);
            check->setPalette(ink);
            line->addWidget(check);
        }
        rows->addWidget(row);
    }
}

} // namespace tovra::account_tab
