/*
 * Presents the recognised document data and the contact details of a shared capture state as an
 * editable form. The form gets its starting texts once, in the constructor; after that its
 * callbacks pass edits on to the cubit. When the cubit emits stateChanged(), render() turns the
 * state into error marks, the chosen gender and the tick, without sending the texts again. The
 * cubit is not owned here: the form's callbacks need it alive, while render() and the destructor
 * check whether it has gone.
 */
#include "features/ekyc/document_capture/ui/document_extract_screen.h"

#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"

#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

using Level = EkycIdentityForm::Level;

// Either side may be missing: without a back, the date of issue is nullopt and the place of issue
// empty, while the front's name is still filled in. Gender is not among these values; render()
// supplies it.
EkycIdentityForm::Values documentExtractValues(const TakeDocumentState &state)
{
    const auto &document = state.documentExtract;
    const std::optional<DocumentExtractFrontV2> front = document ? document->front : std::nullopt;
    const std::optional<DocumentExtractBackV2> back = document ? document->back : std::nullopt;
    return {.name = front ? front->name : QString(),
            .birthDay = front ? front->dateOfBirth : std::nullopt,
            .idNumber = front ? front->nationNumber : QString(),
            .dateOfIssue = back ? back->dateOfIssue : std::nullopt,
            .placeOfIssue = back ? back->placeOfIssue.value_or(QString()) : QString(),
            .phone = state.phoneNumber,
            .province = state.province,
            .district = state.district,
            .ward = state.ward,
            .contact = state.contract};
}

} // namespace

DocumentExtractScreen::DocumentExtractScreen(TakeDocumentCubit &cubit,
                                             NavigationServiceType &navigation, QWidget *parent)
    : QWidget(parent), m_cubit(&cubit)
{
    setObjectName(QStringLiteral("documentExtract"));
    TakeDocumentCubit *holder = &cubit;
    m_form = new EkycIdentityForm(
        documentExtractValues(cubit.state()),
        {.name = [holder](const QString &text) { holder->updateFullName(text); },
         .birthDay = [holder](std::optional<QDate> date) { holder->updateBirthDay(date); },
         .gender =
             [holder](bool male) {
                 // render() compares the stored gender with these same two literals, so a new
                 // spelling here has to be repeated there.
                 holder->updateGender(male ? QStringLiteral("Nam") : QStringLiteral("Nữ"));
             },
         .idNumber = [holder](const QString &text) { holder->updateID(text); },
         .dateOfIssue = [holder](std::optional<QDate> date) { holder->updateDateOfIssue(date); },
         .placeOfIssue = [holder](const QString &text) { holder->updatePlaceOfIssue(text); },
         .phone = [holder](const QString &text) { holder->updatePhoneNumber(text); },
         .place =
             [holder](Level level, EkycIdentityForm::Place place) {
                 switch (level) {
                 case Level::province:
                     holder->updateProvince(std::move(place));
                     break;
                 case Level::district:
                     holder->updateDistrict(std::move(place));
                     break;
                 case Level::ward:
                     holder->updateWard(std::move(place));
                     break;
                 }
             },
         .places =
             [holder] {
                 // Reads the state at the time of the call, so places picked since the form was
                 // built are included.
                 const TakeDocumentState &now = holder->state();
                 return EkycPlaces{now.province, now.district, now.ward};
             },
         .contact = [holder](const QString &text) { holder->updateContract(text); },
         .confirm = [holder] { holder->updateEnableContinueButton(); },
         .next = [holder] { holder->next(); }},
        navigation, this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_form);
    // The form must exist by now because render() uses it. The direct call sets the first marks,
    // as the signal only reports later changes.
    connect(&cubit, &TakeDocumentCubit::stateChanged, this, &DocumentExtractScreen::render);
    render();
}

DocumentExtractScreen::~DocumentExtractScreen()
{
    // Cuts the connection before the base destructors delete the child widgets, so a late
    // stateChanged() cannot run render() on a form that is already gone. The pointer is null if
    // the cubit was destroyed first.
    if (m_cubit)
        m_cubit->disconnect(this);
}

void DocumentExtractScreen::render()
{
    if (!m_cubit)
        return;
    const TakeDocumentState &state = m_cubit->state();
    m_showError = state.isShowError;
    // Gates all the error flags below: blank fields stay unmarked until the cubit sets
    // isShowError.
    const bool shown = m_showError;
    const auto &document = state.documentExtract;
    // Both conditionals produce temporary copies, which the const references keep alive until
    // render() returns.
    const auto &front = document ? document->front : std::nullopt;
    const auto &back = document ? document->back : std::nullopt;
    // An optional without a value never equals a QString, so a missing gender leaves both male and
    // female false below.
    const std::optional<QString> gender = document ? document->gender : std::nullopt;
    // The state holds the number without its country prefix, so the prefix is added for the check.
    const bool phoneWrong =
        shown && !isCapturePhoneNumber(QStringLiteral("+84") + state.phoneNumber);
    m_form->render(
        {.nameError = shown && (!front || front->name.isEmpty()),
         .birthDayError = shown && (!front || !front->dateOfBirth),
         .genderError = shown && !gender,
         .idError = shown && (!front || front->nationNumber.isEmpty()),
         .dateOfIssueError = shown && (!back || !back->dateOfIssue),
         .placeOfIssueError = shown && (!back || back->placeOfIssue.value_or(QString()).isEmpty()),
         .phoneError = phoneWrong,
         .provinceError = shown && !state.province,
         .districtError = shown && !state.district,
         .wardError = shown && !state.ward,
         .contactError = shown && state.contract.isEmpty(),
         .male = gender == QStringLiteral("Nam"),
         .female = gender == QStringLiteral("Nữ"),
         .confirmed = state.enableContinueButton,
         .notice = shown});
}

} // namespace tovra::ekyc
