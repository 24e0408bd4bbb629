/*
 * Builds the basic-information form over a change notifier and redraws its marks whenever the
 * notifier reports a change. Each input is filled once at construction and writes its edits into
 * the notifier; the changed signal then runs render(), which refreshes errors, ticks and the
 * Continue button but no texts or dates. Gender, phone, address and confirmation are read through
 * static functions, so those values do not belong to one notifier object. The page takes over the
 * notifier and disposes it when it is destroyed.
 */
#include "features/ekyc/capture_pages/ui/document_information_screen.h"

#include "core/i18n.h"
#include "features/ekyc/capture_pages/ui/document_information_notifier.h"
#include "features/ekyc/capture_pages/ui/ekyc_capture_header.h"
#include "features/ekyc/capture_pages/ui/ekyc_form_pickers.h"
#include "features/ekyc/capture_pages/widgets/ekyc_check_box_title.h"
#include "features/ekyc/capture_pages/widgets/ekyc_info_heading.h"
#include "features/ekyc/capture_pages/widgets/ekyc_information_text_field.h"
#include "features/ekyc/domain/ekyc_tracking.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

// The label belongs to `parent`; a layout only places it. It is created with its final text, and
// render() just shows or hides it.
QLabel *documentInformationErrorLine(const QString &text, QWidget *parent)
{
    auto *line = new QLabel(text, parent);
    line->setWordWrap(true);
    line->setStyleSheet(
        ThemeModel::current().bodySmall.withColor(ThemeModel::current().errorColor).styleSheet());
    return line;
}

} // namespace

// `notifier` must not be null, as it is used at once.
DocumentInformationScreen::DocumentInformationScreen(DocumentInformationNotifier *notifier,
                                                     NavigationServiceType &navigation,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("documentInformation"));
    // Makes the page the notifier's parent, so Qt deletes it with the page. The caller must not
    // delete it as well.
    notifier->setParent(this);
    // Runs once for each page built, not each time the page is shown again.
    EkycTracking::trackBasicInfoView();
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    // The page has no navigation member. The back callback keeps this pointer, so the service must
    // outlive the page.
    NavigationServiceType *shown = &navigation;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = [shown] { shown->pop(); }}, this));
    const int side = int(SizeConfig::horizontalPadding());
    auto *scroll = new ScrollPage({.margins = QMargins(side, 0, side, 24), .spacing = 12}, this);
    root->addWidget(scroll, 1);
    QWidget *content = scroll->content();
    // Lets a click on an empty part of the form take the focus away from the field being edited.
    content->setFocusPolicy(Qt::ClickFocus);
    QVBoxLayout *column = scroll->column();
    addEkycCaptureHeader(*column, content, QStringLiteral("ekyc/document_information.svg"),
                         i18n(QStringLiteral("add_more_user_information")),
                         i18n(QStringLiteral("match_id")));
    // The callbacks below capture this pointer by value and so do not depend on the page object
    // itself.
    DocumentInformationNotifier *holder = notifier;
    m_name = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("full_name_match_id")),
         .value = notifier->fullName(),
         .onChanged = [holder](const QString &text) { holder->setFullName(text); }},
        content);
    column->addWidget(m_name);
    m_birth = new EkycInformationDatePicker(
        {.label = i18n(QStringLiteral("date_of_birth")),
         .value = notifier->birthDay(),
         .onChanged = [holder](std::optional<QDate> date) { holder->setBirthDay(date); },
         .openPicker = ekycDatePicker(navigation)},
        content);
    column->addWidget(m_birth);
    auto *genderLabel = new QLabel(i18n(QStringLiteral("gender")), content);
    genderLabel->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(genderLabel);
    auto *genderRow = new QHBoxLayout();
    genderRow->setSpacing(24);
    // Here the captions are only display text: the choice is kept as the isMale() and isFemale()
    // flags, and nothing compares the strings.
    m_male =
        new EkycCheckBoxTitle(QStringLiteral("Nam"), EkycCheckBoxTitle::Shape::circle, content);
    m_female =
        new EkycCheckBoxTitle(QStringLiteral("Nữ"), EkycCheckBoxTitle::Shape::circle, content);
    // Each click sends the opposite of the flag as it stands at that moment: false leads to
    // isSelectMale(true), and a second click to isSelectMale(false). The page does not clear the
    // other box itself; render() shows whatever the two flags say.
    connect(m_male, &QAbstractButton::clicked, this,
            [holder] { holder->isSelectMale(!DocumentInformationNotifier::isMale()); });
    connect(m_female, &QAbstractButton::clicked, this,
            [holder] { holder->isSelectFemale(!DocumentInformationNotifier::isFemale()); });
    genderRow->addWidget(m_male);
    genderRow->addWidget(m_female);
    m_genderError = documentInformationErrorLine(i18n(QStringLiteral("no_blank")), content);
    genderRow->addWidget(m_genderError);
    genderRow->addStretch(1);
    column->addLayout(genderRow);
    m_id = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("id_number")),
         .value = notifier->idNumber(),
         .onChanged = [holder](const QString &text) { holder->setIdNumber(text); },
         .numeric = true},
        content);
    column->addWidget(m_id);
    m_issue = new EkycInformationDatePicker(
        {.label = i18n(QStringLiteral("date_of_issue")),
         .value = notifier->dateOfIssue(),
         .onChanged = [holder](std::optional<QDate> date) { holder->setDateOfIssue(date); },
         .openPicker = ekycDatePicker(navigation)},
        content);
    column->addWidget(m_issue);
    m_place = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("place_of_issue")),
         .value = notifier->placeOfIssue(),
         .onChanged = [holder](const QString &text) { holder->setPlaceOfIssue(text); }},
        content);
    column->addWidget(m_place);
    column->addWidget(new EkycInfoHeading(i18n(QStringLiteral("confirm_phone_address")), content));
    // The value and the edits leave out the +84, which is passed only as a prefix. The page does
    // not check the number; it asks the notifier for the error in render().
    m_phone = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("phone")),
         .prefix = QStringLiteral("+84"),
         .value = DocumentInformationNotifier::contactPhone(),
         .placeholder = QStringLiteral("12345678"),
         .onChanged = [holder](const QString &text) { holder->setContactPhone(text); },
         .numeric = true},
        content);
    column->addWidget(m_phone);
    m_phoneError = documentInformationErrorLine(i18n(QStringLiteral("invalid_phone")), content);
    column->addWidget(m_phoneError);

    using Level = EkycInformationAddressContact::Level;
    using Field = DocumentInformationNotifier::Field;
    // Needs no capture because the three getters are static. They are read at each call, so a
    // place chosen after the page was built is seen.
    const auto places = [] {
        return EkycPlaces{DocumentInformationNotifier::province(),
                          DocumentInformationNotifier::district(),
                          DocumentInformationNotifier::ward()};
    };
    // Opening a picker first clears that field's error.
    const auto opener = [&navigation, holder, places](Level level, Field field) {
        // The picker function is made now, while the page is built, but runs only when the
        // returned function is called. That function holds its own copies of holder, field and
        // open, so it stays valid after `opener` is gone. For the ward it calls
        // clearError(Field::ward), then passes on what open() returns.
        auto open = ekycPlacePicker(navigation, level, places);
        return [holder, field, open]() {
            holder->clearError(field);
            return open();
        };
    };
    m_address = new EkycInformationAddressContact(
        {.province = {.value = DocumentInformationNotifier::province(),
                      .onChanged = [holder](auto place) { holder->setProvince(place); },
                      .open = opener(Level::province, Field::province)},
         .district = {.value = DocumentInformationNotifier::district(),
                      .onChanged = [holder](auto place) { holder->setDistrict(place); },
                      .open = opener(Level::district, Field::district)},
         .ward = {.value = DocumentInformationNotifier::ward(),
                  .onChanged = [holder](auto place) { holder->setWard(place); },
                  .open = opener(Level::ward, Field::ward)},
         .contact = DocumentInformationNotifier::contactAddress(),
         .onContactChanged = [holder](const QString &text) { holder->setContactAddress(text); }},
        content);
    column->addWidget(m_address);
    m_confirm = new EkycCheckBoxTitle(i18n(QStringLiteral("recheck_info_and_confirm")),
                                      EkycCheckBoxTitle::Shape::square, content);
    // Sends the opposite of the stored confirmation, read at the click. The tick itself changes in
    // render(), together with the Continue button.
    connect(m_confirm, &QAbstractButton::clicked, this, [holder] {
        holder->enableContinueButton(!DocumentInformationNotifier::isRechecked());
    });
    column->addWidget(m_confirm);
    m_notice = documentInformationErrorLine(i18n(QStringLiteral("notice_blank")), content);
    column->addWidget(m_notice);
    m_continue = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("continue")), .onPressed = [holder] { holder->onNext(); }},
        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    column->addStretch(1);
    // Comes after the last widget is made, since render() uses them all without a null test. The
    // direct call applies the errors and flags that are already set.
    connect(notifier, &CoreChangeNotifier::changed, this, &DocumentInformationScreen::render);
    render();
}

// The order matters: once disconnected, a changed signal sent during dispose() can no longer reach
// render(). The notifier is a child of the page, deleted only after this body, so the pointer is
// still valid for both calls.
DocumentInformationScreen::~DocumentInformationScreen()
{
    m_notifier->disconnect(this);
    m_notifier->dispose();
}

// Holds no validation rules: the notifier decides which fields are in error, and this only passes
// the answers to the widgets. It can be run at any time after construction and gives the same
// result for the same data.
void DocumentInformationScreen::render()
{
    using Field = DocumentInformationNotifier::Field;
    const DocumentInformationNotifier &state = *m_notifier;
    m_name->setError(state.isError(Field::name));
    m_birth->setError(state.isError(Field::birthDay));
    m_male->setSelected(DocumentInformationNotifier::isMale());
    m_female->setSelected(DocumentInformationNotifier::isFemale());
    m_genderError->setVisible(state.isError(Field::gender));
    m_id->setError(state.isError(Field::id));
    m_issue->setError(state.isError(Field::dateOfIssue));
    m_place->setError(state.isError(Field::placeOfIssue));
    // One error drives both the mark on the field and the text line below it.
    m_phone->setError(state.isError(Field::phone));
    m_phoneError->setVisible(state.isError(Field::phone));
    // The flags go in the order province, district, ward, contact; swapping two would mark the
    // wrong input.
    m_address->setErrors(state.isError(Field::province), state.isError(Field::district),
                         state.isError(Field::ward), state.isError(Field::contact));
    m_confirm->setSelected(DocumentInformationNotifier::isRechecked());
    // Stays visible as long as at least one field is in error.
    m_notice->setVisible(state.anyError());
    // Changes a copy of the button's arguments and sets it back, which keeps the title and the
    // press callback. The button is disabled exactly while the confirmation is not ticked,
    // whatever errors are shown.
    auto args = m_continue->args();
    args.disabled = !DocumentInformationNotifier::isRechecked();
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
