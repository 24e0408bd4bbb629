/*
 * Connects the identity form to the notifier that holds its data and takes ownership of that
 * notifier. Starting values are read once in the constructor, partly from the notifier and partly
 * from its static values, which may come from an earlier form. Edits go back through callbacks.
 * Each changed() signal runs render(), which sends only error marks, gender, tick and notice, not
 * the texts.
 */
#include "features/ekyc/document_capture/ui/document_information_screen.h"

#include "features/ekyc/document_capture/ui/document_information_notifier.h"
#include "features/ekyc/document_capture/ui/ekyc_identity_form.h"
#include "features/ekyc/domain/ekyc_tracking.h"

#include <QVBoxLayout>

namespace tovra::ekyc {

namespace {

using Field = DocumentInformationNotifier::Field;
using Level = EkycIdentityForm::Level;

// Maps an address level to the field whose error its picker clears. Ward leaves the switch for the
// final return, which also gives every path a result.
Field documentInformationField(Level level)
{
    switch (level) {
    case Level::province:
        return Field::province;
    case Level::district:
        return Field::district;
    case Level::ward:
        break;
    }
    return Field::ward;
}

} // namespace

DocumentInformationScreen::DocumentInformationScreen(DocumentInformationNotifier *notifier,
                                                     NavigationServiceType &navigation,
                                                     QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    setObjectName(QStringLiteral("documentInformation"));
    // Makes the notifier a child of this screen, so it is deleted with it and the caller must not
    // delete it.
    notifier->setParent(this);
    // Sits in the constructor, so a view is counted once per screen and not on each render().
    EkycTracking::trackBasicInfoView();
    DocumentInformationNotifier *holder = notifier;
    using Notifier = DocumentInformationNotifier;
    m_form = new EkycIdentityForm(
        {.name = notifier->fullName(),
         .birthDay = notifier->birthDay(),
         .idNumber = notifier->idNumber(),
         .dateOfIssue = notifier->dateOfIssue(),
         .placeOfIssue = notifier->placeOfIssue(),
         .phone = Notifier::contactPhone(),
         .province = Notifier::province(),
         .district = Notifier::district(),
         .ward = Notifier::ward(),
         .contact = Notifier::contactAddress()},
        {.name = [holder](const QString &text) { holder->setFullName(text); },
         .birthDay = [holder](std::optional<QDate> date) { holder->setBirthDay(date); },
         .gender =
             [holder](bool male) {
                 // Passes the opposite of the current state, so a second tap undoes the choice:
                 // with male chosen, tapping male calls isSelectMale(false) and neither gender
                 // remains.
                 if (male)
                     holder->isSelectMale(!Notifier::isMale());
                 else
                     holder->isSelectFemale(!Notifier::isFemale());
             },
         .idNumber = [holder](const QString &text) { holder->setIdNumber(text); },
         .dateOfIssue = [holder](std::optional<QDate> date) { holder->setDateOfIssue(date); },
         .placeOfIssue = [holder](const QString &text) { holder->setPlaceOfIssue(text); },
         .phone = [holder](const QString &text) { holder->setContactPhone(text); },
         .place =
             [holder](Level level, EkycIdentityForm::Place place) {
                 // These setters emit no changed(), so storing a place does not run render() by
                 // itself.
                 switch (level) {
                 case Level::province:
                     holder->setProvince(std::move(place));
                     break;
                 case Level::district:
                     holder->setDistrict(std::move(place));
                     break;
                 case Level::ward:
                     holder->setWard(std::move(place));
                     break;
                 }
             },
         .places =
             [] {
                 // Captures nothing because the places are static values. They are read on each
                 // call, so a province picked a moment ago is already included.
                 return EkycPlaces{Notifier::province(), Notifier::district(), Notifier::ward()};
             },
         // Opening a picker first clears that field's error.
         .openingPlace =
             [holder](Level level) { holder->clearError(documentInformationField(level)); },
         .contact = [holder](const QString &text) { holder->setContactAddress(text); },
         .confirm = [holder] { holder->enableContinueButton(!Notifier::isRechecked()); },
         .next = [holder] { holder->onNext(); }},
        navigation, this);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_form);
    // Connected after the form is built, since render() needs it. The direct call then shows the
    // gender and tick left from an earlier form.
    connect(notifier, &CoreChangeNotifier::changed, this, &DocumentInformationScreen::render);
    render();
}

// The notifier is still alive here, because children are deleted only in the base destructor.
// Disconnecting first keeps any signal sent during dispose() from reaching render().
DocumentInformationScreen::~DocumentInformationScreen()
{
    m_notifier->disconnect(this);
    m_notifier->dispose();
}

RoundedTovraButton *DocumentInformationScreen::continueButton() const
{
    return m_form->continueButton();
}

void DocumentInformationScreen::render()
{
    // The error set starts empty and is filled only by onNext(), so a new form shows no marks. The
    // notice appears while at least one field is still wrong, and goes once clearError() has
    // removed the last one.
    const DocumentInformationNotifier &state = *m_notifier;
    m_form->render({.nameError = state.isError(Field::name),
                    .birthDayError = state.isError(Field::birthDay),
                    .genderError = state.isError(Field::gender),
                    .idError = state.isError(Field::id),
                    .dateOfIssueError = state.isError(Field::dateOfIssue),
                    .placeOfIssueError = state.isError(Field::placeOfIssue),
                    .phoneError = state.isError(Field::phone),
                    .provinceError = state.isError(Field::province),
                    .districtError = state.isError(Field::district),
                    .wardError = state.isError(Field::ward),
                    .contactError = state.isError(Field::contact),
                    .male = DocumentInformationNotifier::isMale(),
                    .female = DocumentInformationNotifier::isFemale(),
                    .confirmed = DocumentInformationNotifier::isRechecked(),
                    .notice = state.anyError()});
}

} // namespace tovra::ekyc
