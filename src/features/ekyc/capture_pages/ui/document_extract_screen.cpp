/*
 * Builds a form over the capture state held by a cubit and marks what is still missing. The
 * constructor fills each field once from the state; after that, edits flow through callbacks into
 * the cubit, whose stateChanged signal runs render(). render() does not write texts or dates back
 * into the fields, only error marks, ticks and the state of the Continue button. The page does not
 * own the cubit, so it watches it through a guarded pointer and disconnects in its destructor.
 */
#include "features/ekyc/capture_pages/ui/document_extract_screen.h"

#include "core/i18n.h"
#include "features/ekyc/capture_pages/ui/ekyc_capture_header.h"
#include "features/ekyc/capture_pages/ui/ekyc_form_pickers.h"
#include "features/ekyc/capture_pages/widgets/ekyc_check_box_title.h"
#include "features/ekyc/capture_pages/widgets/ekyc_info_heading.h"
#include "features/ekyc/capture_pages/widgets/ekyc_information_text_field.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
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

// Makes a wrapping label in the theme's error colour, owned by `parent`. The style is worked out
// once, at the call. Visibility is left to render(), which the constructor runs before it returns.
QLabel *documentExtractErrorLine(const QString &text, QWidget *parent)
{
    auto *line = new QLabel(text, parent);
    line->setWordWrap(true);
    line->setStyleSheet(
        ThemeModel::current().bodySmall.withColor(ThemeModel::current().errorColor).styleSheet());
    return line;
}

} // namespace

// Both references must stay valid while the page is in use: the callbacks below reach the cubit
// and the navigation directly.
DocumentExtractScreen::DocumentExtractScreen(TakeDocumentCubit &cubit,
                                             NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_cubit(&cubit), m_navigation(navigation)
{
    setObjectName(QStringLiteral("documentExtract"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, Qt::white);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(new TovraAppBar({.onBack = [this] { m_navigation.pop(); }}, this));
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

    const TakeDocumentState &state = cubit.state();
    // Copies used only for the starting values. A missing document and a missing side both end as
    // an empty optional, so the fields below need a single test and start blank.
    const std::optional<DocumentExtractFrontV2> front =
        state.documentExtract ? state.documentExtract->front : std::nullopt;
    const std::optional<DocumentExtractBackV2> back =
        state.documentExtract ? state.documentExtract->back : std::nullopt;
    // The callbacks capture this plain pointer by value and do not go through the m_cubit guard,
    // so the cubit has to be alive whenever one of them runs.
    TakeDocumentCubit *holder = &cubit;

    m_name = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("full_name_match_id")),
         .value = front ? front->name : QString(),
         .onChanged = [holder](const QString &text) { holder->updateFullName(text); }},
        content);
    // The object names set on the inputs are the keys that field() searches for, so renaming one
    // breaks lookups by the old name.
    m_name->setObjectName(QStringLiteral("fullName"));
    column->addWidget(m_name);
    m_birth = new EkycInformationDatePicker(
        {.label = i18n(QStringLiteral("date_of_birth")),
         .value = front ? front->dateOfBirth : std::nullopt,
         .onChanged = [holder](std::optional<QDate> date) { holder->updateBirthDay(date); },
         .openPicker = ekycDatePicker(navigation)},
        content);
    m_birth->setObjectName(QStringLiteral("birthDay"));
    column->addWidget(m_birth);

    auto *genderLabel = new QLabel(i18n(QStringLiteral("gender")), content);
    genderLabel->setStyleSheet(theme.titleSmall.styleSheet());
    column->addWidget(genderLabel);
    auto *genderRow = new QHBoxLayout();
    genderRow->setSpacing(24);
    // The two captions are also the stored values: a click sends the caption to the cubit, and
    // render() compares the state with the same strings. They are therefore not translated, and a
    // change here must be repeated in render().
    m_male =
        new EkycCheckBoxTitle(QStringLiteral("Nam"), EkycCheckBoxTitle::Shape::circle, content);
    m_female =
        new EkycCheckBoxTitle(QStringLiteral("Nữ"), EkycCheckBoxTitle::Shape::circle, content);
    for (EkycCheckBoxTitle *box : {m_male, m_female}) {
        const QString caption = box->text();
        // A click sets the gender and does not toggle it: clicking the box that is already ticked
        // sends the same caption again.
        connect(box, &QAbstractButton::clicked, this,
                [holder, caption] { holder->updateGender(caption); });
        genderRow->addWidget(box);
    }
    m_genderError = documentExtractErrorLine(i18n(QStringLiteral("no_blank")), content);
    genderRow->addWidget(m_genderError);
    genderRow->addStretch(1);
    column->addLayout(genderRow);

    m_id = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("id_number")),
         .value = front ? front->nationNumber : QString(),
         .onChanged = [holder](const QString &text) { holder->updateID(text); },
         .numeric = true},
        content);
    m_id->setObjectName(QStringLiteral("idNumber"));
    column->addWidget(m_id);
    m_issue = new EkycInformationDatePicker(
        {.label = i18n(QStringLiteral("date_of_issue")),
         .value = back ? back->dateOfIssue : std::nullopt,
         .onChanged = [holder](std::optional<QDate> date) { holder->updateDateOfIssue(date); },
         .openPicker = ekycDatePicker(navigation)},
        content);
    m_issue->setObjectName(QStringLiteral("dateOfIssue"));
    column->addWidget(m_issue);
    // The place can be missing on two levels, no back side or a back side without a place; both
    // give an empty text.
    m_place = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("place_of_issue")),
         .value = back ? back->placeOfIssue.value_or(QString()) : QString(),
         .onChanged = [holder](const QString &text) { holder->updatePlaceOfIssue(text); }},
        content);
    m_place->setObjectName(QStringLiteral("placeOfIssue"));
    column->addWidget(m_place);

    column->addWidget(new EkycInfoHeading(i18n(QStringLiteral("confirm_phone_address")), content));
    // The prefix is separate from the value, so the state holds the number without +84. render()
    // puts the two together again for its check.
    m_phone = new EkycInformationTextField(
        {.label = i18n(QStringLiteral("phone")),
         .prefix = QStringLiteral("+84"),
         .value = state.phoneNumber,
         .placeholder = QStringLiteral("12345678"),
         .onChanged = [holder](const QString &text) { holder->updatePhoneNumber(text); },
         .numeric = true},
        content);
    m_phone->setObjectName(QStringLiteral("phone"));
    column->addWidget(m_phone);
    m_phoneError = documentExtractErrorLine(i18n(QStringLiteral("invalid_phone")), content);
    column->addWidget(m_phoneError);

    using Level = EkycInformationAddressContact::Level;
    // A function and not a fixed value, so each call reads the places held at that moment,
    // including a province or district chosen after the page was built.
    const auto places = [holder] {
        const TakeDocumentState &now = holder->state();
        return EkycPlaces{now.province, now.district, now.ward};
    };
    m_address = new EkycInformationAddressContact(
        {.province = {.value = state.province,
                      .onChanged = [holder](auto place) { holder->updateProvince(place); },
                      .open = ekycPlacePicker(navigation, Level::province, places)},
         .district = {.value = state.district,
                      .onChanged = [holder](auto place) { holder->updateDistrict(place); },
                      .open = ekycPlacePicker(navigation, Level::district, places)},
         .ward = {.value = state.ward,
                  .onChanged = [holder](auto place) { holder->updateWard(place); },
                  .open = ekycPlacePicker(navigation, Level::ward, places)},
         .contact = state.contract,
         .onContactChanged = [holder](const QString &text) { holder->updateContract(text); }},
        content);
    column->addWidget(m_address);

    m_confirm = new EkycCheckBoxTitle(i18n(QStringLiteral("recheck_info_and_confirm")),
                                      EkycCheckBoxTitle::Shape::square, content);
    m_confirm->setObjectName(QStringLiteral("confirmBox"));
    // The click passes no value. The cubit works out enableContinueButton, and render() copies it
    // to both the tick and the Continue button, so the two cannot disagree.
    connect(m_confirm, &QAbstractButton::clicked, this,
            [holder] { holder->updateEnableContinueButton(); });
    column->addWidget(m_confirm);
    m_notice = documentExtractErrorLine(i18n(QStringLiteral("notice_blank")), content);
    column->addWidget(m_notice);
    m_continue = new RoundedTovraButton(
        {.title = i18n(QStringLiteral("continue")), .onPressed = [holder] { holder->next(); }},
        content);
    m_continue->setFixedHeight(48);
    column->addWidget(m_continue);
    column->addStretch(1);
    // Connected last because render() uses every widget without a null test. The direct call then
    // shows the state as it is now, without waiting for a first change.
    connect(&cubit, &TakeDocumentCubit::stateChanged, this, &DocumentExtractScreen::render);
    render();
}

// The guarded pointer is null if the cubit was destroyed first, and then there is nothing to
// disconnect. Otherwise the connection is cut before the child widgets are deleted, so a late
// stateChanged cannot run render() on them.
DocumentExtractScreen::~DocumentExtractScreen()
{
    if (m_cubit)
        m_cubit->disconnect(this);
}

// Searches all levels below the page, so it reaches inputs inside the scroll area. Gives null if
// no text field has that name.
EkycInformationTextField *DocumentExtractScreen::field(const QString &name) const
{
    return findChild<EkycInformationTextField *>(name);
}

void DocumentExtractScreen::render()
{
    if (!m_cubit)
        return;
    const TakeDocumentState &state = m_cubit->state();
    if (state.isShowError != m_showError)
        m_showError = state.isShowError;
    const bool shown = m_showError;
    const auto &document = state.documentExtract;
    // With no document these bind to an empty optional. The conditional yields a temporary, and
    // the const reference keeps it alive to the end of the function.
    const auto &front = document ? document->front : std::nullopt;
    const auto &back = document ? document->back : std::nullopt;
    const std::optional<QString> gender = document ? document->gender : std::nullopt;
    // The side is tested before its value is read, so a missing side counts as an empty field.
    // While errors are shown and there is no document, all the document fields are marked; while
    // errors are off, none is.
    m_name->setError(shown && (!front || front->name.isEmpty()));
    m_birth->setError(shown && (!front || !front->dateOfBirth));
    // An empty gender equals neither string, so both boxes are cleared; with "Nam" only the first
    // is ticked.
    m_male->setSelected(gender == QStringLiteral("Nam"));
    m_female->setSelected(gender == QStringLiteral("Nữ"));
    m_genderError->setVisible(shown && !gender);
    m_id->setError(shown && (!front || front->nationNumber.isEmpty()));
    m_issue->setError(shown && (!back || !back->dateOfIssue));
    m_place->setError(shown && (!back || back->placeOfIssue.value_or(QString()).isEmpty()));
    // The check expects the full number: a state value of 12345678 is tested as +8412345678. The
    // same result drives the field's mark and the line below it.
    const bool phoneWrong =
        shown && !isCapturePhoneNumber(QStringLiteral("+84") + state.phoneNumber);
    m_phone->setError(phoneWrong);
    m_phoneError->setVisible(phoneWrong);
    // The flags go in the order province, district, ward, contact. The places count as missing
    // when unset, the contact when its text is empty.
    m_address->setErrors(shown && !state.province, shown && !state.district, shown && !state.ward,
                         shown && state.contract.isEmpty());
    m_confirm->setSelected(state.enableContinueButton);
    m_notice->setVisible(shown);
    // Changes a copy of the current arguments and sets it back, so the title and the press
    // callback are kept.
    auto args = m_continue->args();
    args.disabled = !state.enableContinueButton;
    m_continue->setArgs(std::move(args));
}

} // namespace tovra::ekyc
