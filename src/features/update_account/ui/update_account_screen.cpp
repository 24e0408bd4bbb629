/*
 * Builds the profile edit page and keeps it in step with its notifier. Typed text flows from the
 * fields straight into the notifier's form, while the address boxes start its picker coroutines
 * and are redrawn by render() when it reports a change. The record fills the text fields once, at
 * construction; render() never writes to them, so a redraw does not move the cursor or undo
 * typing. The notifier is a child of the screen and is disposed in the screen's destructor.
 */
#include "features/update_account/ui/update_account_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/update_account/domain/update_account_use_case.h"
#include "features/update_account/navigation/update_account_navigator.h"
#include "features/update_account/ui/update_account_change_notifier.h"
#include "features/update_account/update_account_injector.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovra::update_account {

namespace {

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(ThemeModel::current().titleSmall.font());
    return label;
}

// Gives bare declarations without a selector; callers wrap them in "QLineEdit { }" or
// "QPlainTextEdit { }" so that they apply to that widget type. QColor::name() yields "#rrggbb", so
// an alpha value would be lost.
QString fieldStyle()
{
    return QStringLiteral("border: 1px solid %1; border-radius: 8px; padding: 8px; background: %2;")
        .arg(QColor(palette::kBorder).name(), ThemeModel::current().scaffoldBackgroundColor.name());
}

// The value is set in the constructor, before the signal is connected, so prefilling does not call
// onChanged. The connection ends with the field, which is both its sender and its context.
QLineEdit *textField(const QString &name, const QString &placeholder, const QString &value,
                     std::function<void(const QString &)> onChanged)
{
    auto *field = new QLineEdit(value);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setStyleSheet(QStringLiteral("QLineEdit { ") + fieldStyle() + QStringLiteral(" }"));
    field->setMinimumHeight(44);
    QObject::connect(field, &QLineEdit::textChanged, field, std::move(onChanged));
    return field;
}

// Builds the empty shell of an address box; text, colours and enabled state come from
// showSelector(), which has to run before the box is of use.
TapArea *selector(const QString &name, std::function<void()> onTap)
{
    auto *box = new TapArea(std::move(onTap));
    box->setObjectName(name);
    box->setMinimumHeight(44);
    // Lets a QWidget subclass paint the border and background of its style sheet, which it may
    // otherwise ignore.
    box->setAttribute(Qt::WA_StyledBackground);
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(12, 0, 12, 0);
    auto *text = new QLabel;
    // showSelector() finds the label by this name; keep the two in step.
    text->setObjectName(QStringLiteral("selectorText"));
    // Clicks on the label fall through to the box, so the whole width reacts to a tap. The arrow
    // needs the same.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(text, 1);
    auto *arrow = new QLabel(QStringLiteral("▾"));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(arrow);
    return box;
}

// Shows the chosen place, or the placeholder in the hint colour when there is none. A disabled box
// loses its border for a filled background and takes no taps.
void showSelector(TapArea *box, const std::optional<account::Location> &value,
                  const QString &placeholder, bool enabled)
{
    auto *text = box->findChild<QLabel *>(QStringLiteral("selectorText"));
    text->setText(value ? value->name : placeholder);
    QPalette ink = text->palette();
    ink.setColor(QPalette::WindowText,
                 value ? ThemeModel::current().bodyLarge.color : QColor(palette::kTextHint));
    text->setPalette(ink);
    box->setEnabled(enabled);
    box->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The id selector, for example "QWidget#updateProvince", keeps the rule on the box. A plain
    // QWidget rule would also draw the border around the labels inside, as QLabel derives from
    // QWidget.
    box->setStyleSheet(
        enabled ? QStringLiteral("QWidget#%1 { border: 1px solid %2; border-radius: 8px; }")
                      .arg(box->objectName(), QColor(palette::kBorder).name())
                : QStringLiteral("QWidget#%1 { background: %2; border-radius: 8px; }")
                      .arg(box->objectName(), QColor(palette::kFieldFill).name()));
}

} // namespace

// The record is copied into the notifier rather than moved, because the body still reads it to
// fill the fields. The navigation service is held by reference and must outlive the screen.
UpdateAccountScreen::UpdateAccountScreen(NavigationServiceType &navigation,
                                         account::UserBackend record, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new UpdateAccountChangeNotifier(
          updateAccountInjector().get<UpdateAccountNavigator>(),
          updateAccountInjector().get<UpdateAccountUseCase>(), navigation, record, this))
{
    setObjectName(QStringLiteral("updateAccountScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The lambda's reference binds to the service itself, not to the constructor's parameter, so
    // it stays valid after the constructor returns.
    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("update_account_title")),
                                 .onBack = [&navigation] { navigation.pop(); },
                                 .leading = AppBarBackButton::Kind::close,
                                 .divider = true},
                                this);
    auto *saveButton = new QPushButton(i18n(QStringLiteral("Save")));
    saveButton->setObjectName(QStringLiteral("updateAccountSave"));
    saveButton->setFlat(true);
    saveButton->setCursor(Qt::PointingHandCursor);
    saveButton->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 0 12px;"
                       " font-weight: 500; }")
            .arg(theme.primaryColor.name()));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    bar->addAction(saveButton);
    outer->addWidget(bar);

    auto *page = new ScrollPage({.margins = QMargins(16, 16, 16, 24), .spacing = 8}, this);
    outer->addWidget(page, 1);
    QVBoxLayout *column = page->column();
    // The field callbacks capture this pointer and call setters that store the text without
    // notifying, so typing does not trigger render().
    UpdateAccountChangeNotifier *model = m_notifier;
    column->addWidget(heading(i18n(QStringLiteral("update_account_name_label"))));
    column->addWidget(textField(QStringLiteral("updateFullName"),
                                i18n(QStringLiteral("account_full_name")), record.fullName,
                                [model](const QString &text) { model->setFullName(text); }));
    auto *note = new QLabel(i18n(QStringLiteral("update_account_name_note")));
    note->setWordWrap(true);
    // A small reminder under the field, not a heading: the theme's "body small" is 16 bold.
    note->setFont(theme.bodyMedium.font());
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, theme.errorColor);
    note->setPalette(red);
    column->addWidget(note);
    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("phone"))));
    column->addWidget(textField(QStringLiteral("updatePhone"), i18n(QStringLiteral("phone")),
                                record.phone,
                                [model](const QString &text) { model->setPhone(text); }));
    column->addSpacing(8);
    column->addWidget(heading(QStringLiteral("Email")));
    column->addWidget(textField(QStringLiteral("updateEmail"), QStringLiteral("Email"),
                                record.email,
                                [model](const QString &text) { model->setEmail(text); }));
    column->addSpacing(8);
    // The hook is tested at tap time and a tap does nothing when it is empty. It returns nothing:
    // new pictures reach the notifier through its notifications.
    auto *document = new TapArea([] {
        if (updateAccountHooks().updateDocument)
            updateAccountHooks().updateDocument();
    });
    document->setObjectName(QStringLiteral("updateDocument"));
    document->setCursor(Qt::PointingHandCursor);
    document->setMinimumHeight(44);
    auto *documentLine = new QHBoxLayout(document);
    documentLine->setContentsMargins(0, 0, 0, 0);
    auto *documentText = new QLabel(i18n(QStringLiteral("update_account_id_card")));
    documentText->setFont(theme.titleSmall.withWeight(700).font());
    QPalette primary = documentText->palette();
    primary.setColor(QPalette::WindowText, theme.primaryColor);
    documentText->setPalette(primary);
    auto *documentArrow = new QLabel(QStringLiteral("→"));
    documentArrow->setPalette(primary);
    // Both labels let the mouse through so that a tap on the text or the arrow reaches the
    // TapArea.
    for (QLabel *label : {documentText, documentArrow}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        documentLine->addWidget(label);
    }
    documentLine->addStretch(1);
    column->addWidget(document);
    column->addSpacing(8);
    column->addWidget(heading(i18n(QStringLiteral("contact_address"))));
    // The taps launch the notifier's coroutines with the notifier as context. Starting at the
    // province runs the full cascade, while the ward box changes the ward alone.
    m_province = selector(QStringLiteral("updateProvince"),
                          [this] { launch(m_notifier, m_notifier->openSelectProvince()); });
    m_district = selector(QStringLiteral("updateDistrict"),
                          [this] { launch(m_notifier, m_notifier->openSelectDistrict()); });
    m_ward = selector(QStringLiteral("updateWard"),
                      [this] { launch(m_notifier, m_notifier->openSelectWard()); });
    for (TapArea *box : {m_province, m_district, m_ward})
        column->addWidget(box);
    // Filled before textChanged is connected, since the notifier already holds the record's
    // address.
    m_street = new QPlainTextEdit(record.addressContact);
    m_street->setObjectName(QStringLiteral("updateStreet"));
    m_street->setPlaceholderText(i18n(QStringLiteral("update_account_street")));
    m_street->setFixedHeight(72);
    m_street->setStyleSheet(QStringLiteral("QPlainTextEdit { ") + fieldStyle() +
                            QStringLiteral(" }"));
    // QPlainTextEdit's signal carries no text, so the content is read back from the widget. Line
    // breaks typed by the user stay in the address.
    connect(m_street, &QPlainTextEdit::textChanged, this,
            [this] { m_notifier->setAddressContact(m_street->toPlainText()); });
    column->addWidget(m_street);
    column->addStretch(1);
    // Called by the notifier once a ward was picked, so the user can go on typing the street.
    m_notifier->focusStreet = [this] { m_street->setFocus(); };
    connect(m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The first render gives the boxes their text, style and enabled state; the signal reports
    // later changes only.
    render();
}

UpdateAccountScreen::~UpdateAccountScreen()
{
    // The notifier is deleted later, with the other children of the QWidget base. Disposing it
    // here drops its subscriptions before that.
    m_notifier->dispose();
}

QLineEdit *UpdateAccountScreen::field(const QString &name) const
{
    // Searches the whole child tree by object name, such as "updatePhone". An unknown name gives
    // null, and so does "updateStreet", which is a QPlainTextEdit.
    return findChild<QLineEdit *>(name);
}

void UpdateAccountScreen::save()
{
    launch(m_notifier, m_notifier->updateAccount());
}

// A level opens once the one above it is chosen, matching the guards in the notifier's pickers.
// With a province but no district, the district box is enabled and the ward box is greyed out.
void UpdateAccountScreen::render()
{
    const UpdateAccountForm &form = m_notifier->form();
    showSelector(m_province, form.province, i18n(QStringLiteral("update_account_province")), true);
    showSelector(m_district, form.district, i18n(QStringLiteral("update_account_district")),
                 form.province.has_value());
    showSelector(m_ward, form.ward, i18n(QStringLiteral("update_account_ward")),
                 form.district.has_value());
}

} // namespace tovra::update_account
