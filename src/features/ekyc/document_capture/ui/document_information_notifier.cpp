/*
 * Completes a recognised document with the user's edits, validates it and saves it as an identity
 * record. The constructor fills each field from the document first and the current record second.
 * Identity fields live in the notifier and are also copied into the document, which writeBack()
 * passes to the capture flow; gender, contact values and the tick live in one static object shared
 * by successive forms. onNext() gathers the errors, checks the age and starts save(), which sends
 * recordToSave() and then moves on. Call clear() to make the next form start without the shared
 * values.
 */
#include "features/ekyc/document_capture/ui/document_information_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/ui/take_document_cubit.h"
#include "features/ekyc/document_capture/ui/take_document_notifier.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

// At most one of male and female is true: the constructor matches a single text, and each
// selection clears the other flag. Both false means no choice yet.
struct DocumentInformationValues
{
    bool male = false;
    bool female = false;
    QString contact;
    QString phone;
    bool rechecked = false;
    DocumentInformationNotifier::Place province;
    DocumentInformationNotifier::Place district;
    DocumentInformationNotifier::Place ward;
};

DocumentInformationValues &documentInformationValues()
{
    // Built on the first call and kept until the program ends. Callers get a reference, so their
    // writes are seen by every later form.
    static DocumentInformationValues values;
    return values;
}

QString documentInformationOr(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

} // namespace

// Values taken from the record go into the members but not into m_document. If only the record has
// a name, fullName() returns it while documentExtract() still lacks it until setFullName() runs.
DocumentInformationNotifier::DocumentInformationNotifier(DocumentExtractV2 document, Deps deps,
                                                         QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps)), m_document(std::move(document))
{
    const account::UserBackend record = m_deps.currentRecord.value_or(account::UserBackend{});
    const DocumentExtractFrontV2 front = m_document.front.value_or(DocumentExtractFrontV2{});
    const DocumentExtractBackV2 back = m_document.back.value_or(DocumentExtractBackV2{});
    m_frontImage =
        documentInformationOr(m_document.frontImage.value_or(QString()), record.frontImage);
    m_backImage = documentInformationOr(m_document.backImage.value_or(QString()), record.backImage);
    m_name = documentInformationOr(front.name, record.fullName);
    m_id = documentInformationOr(front.nationNumber, record.no);
    m_place = documentInformationOr(back.placeOfIssue.value_or(QString()), record.placeOfIssue);
    m_birth = front.dateOfBirth ? front.dateOfBirth : record.dateOfBirth;
    m_issue = back.dateOfIssue ? back.dateOfIssue : record.dateOfIssue;
    // The expiry date has no setter, so what is chosen here is what recordToSave() sends.
    m_expiry = front.dateOfExpiry ? front.dateOfExpiry : record.dateOfExpiry;

    // Only gaps are filled, so what the user entered in an earlier form wins. With female already
    // chosen, a document that says "Nam" changes nothing.
    DocumentInformationValues &values = documentInformationValues();
    if (!values.male && !values.female) {
        // Lower case makes "Nam" and "NAM" equal. Any other text leaves both flags false, and
        // onNext() then reports the gender as missing.
        const QString gender = m_document.gender.value_or(QString()).toLower();
        values.male = gender == QStringLiteral("nam");
        values.female = gender == QStringLiteral("nữ");
    }
    if (values.contact.isEmpty())
        values.contact = record.addressContact;
    // The shared phone is kept without "+84", and onNext() and recordToSave() put it back:
    // "+84900000000" becomes "900000000" here. The removal works on a copy, so the record keeps
    // its full number.
    if (values.phone.isEmpty())
        values.phone = QString(record.phone).remove(QStringLiteral("+84"));
    if (!values.province)
        values.province = record.province;
    if (!values.district)
        values.district = record.district;
    if (!values.ward)
        values.ward = record.ward;
}

bool DocumentInformationNotifier::isMale()
{
    return documentInformationValues().male;
}
bool DocumentInformationNotifier::isFemale()
{
    return documentInformationValues().female;
}
bool DocumentInformationNotifier::isRechecked()
{
    return documentInformationValues().rechecked;
}
QString DocumentInformationNotifier::contactAddress()
{
    return documentInformationValues().contact;
}
QString DocumentInformationNotifier::contactPhone()
{
    return documentInformationValues().phone;
}
DocumentInformationNotifier::Place DocumentInformationNotifier::province()
{
    return documentInformationValues().province;
}
DocumentInformationNotifier::Place DocumentInformationNotifier::district()
{
    return documentInformationValues().district;
}
DocumentInformationNotifier::Place DocumentInformationNotifier::ward()
{
    return documentInformationValues().ward;
}

// Also resets the tick and the gender. It emits no changed(), and the identity fields of a form
// that is still open stay as they are.
void DocumentInformationNotifier::clear()
{
    documentInformationValues() = DocumentInformationValues{};
}

QString DocumentInformationNotifier::gender() const
{
    if (isMale())
        return QStringLiteral("Nam");
    if (isFemale())
        return QStringLiteral("Nữ");
    return {};
}

bool DocumentInformationNotifier::isError(Field field) const
{
    return m_errors.count(field) > 0;
}

bool DocumentInformationNotifier::anyError() const
{
    return !m_errors.empty();
}

void DocumentInformationNotifier::writeBack()
{
    TakeDocumentNotifier::setCurrentDocument(m_document);
}

// Updates the member that validation and saving read, then the document copy. The setter emits no
// changed(), so an error mark from onNext() stays until clearError() or the next onNext().
void DocumentInformationNotifier::setFullName(const QString &name)
{
    m_name = name;
    // Creates an empty front if there is none, since the next line writes through it. An existing
    // front keeps its other fields.
    m_document.front = m_document.front.value_or(DocumentExtractFrontV2{});
    m_document.front->name = name;
    writeBack();
}

void DocumentInformationNotifier::setBirthDay(std::optional<QDate> date)
{
    m_birth = date;
    m_document.front = m_document.front.value_or(DocumentExtractFrontV2{});
    m_document.front->dateOfBirth = date;
    writeBack();
}

void DocumentInformationNotifier::setIdNumber(const QString &number)
{
    m_id = number;
    m_document.front = m_document.front.value_or(DocumentExtractFrontV2{});
    m_document.front->nationNumber = number;
    writeBack();
}

void DocumentInformationNotifier::setDateOfIssue(std::optional<QDate> date)
{
    m_issue = date;
    m_document.back = m_document.back.value_or(DocumentExtractBackV2{});
    m_document.back->dateOfIssue = date;
    writeBack();
}

void DocumentInformationNotifier::setPlaceOfIssue(const QString &place)
{
    m_place = place;
    m_document.back = m_document.back.value_or(DocumentExtractBackV2{});
    m_document.back->placeOfIssue = place;
    writeBack();
}

void DocumentInformationNotifier::setContactPhone(const QString &phone)
{
    documentInformationValues().phone = phone;
}

void DocumentInformationNotifier::setContactAddress(const QString &address)
{
    documentInformationValues().contact = address;
}

void DocumentInformationNotifier::setProvince(Place place)
{
    documentInformationValues().province = std::move(place);
}

void DocumentInformationNotifier::setDistrict(Place place)
{
    documentInformationValues().district = std::move(place);
}

void DocumentInformationNotifier::setWard(Place place)
{
    documentInformationValues().ward = std::move(place);
}

// `selected` is the wanted state, not a toggle: the caller passes the negated current value. False
// leaves neither gender chosen.
void DocumentInformationNotifier::isSelectMale(bool selected)
{
    DocumentInformationValues &values = documentInformationValues();
    values.male = selected;
    values.female = false;
    if (selected)
        m_document.gender = QStringLiteral("Nam");
    Q_EMIT changed();
}

void DocumentInformationNotifier::isSelectFemale(bool selected)
{
    DocumentInformationValues &values = documentInformationValues();
    values.female = selected;
    values.male = false;
    if (selected)
        m_document.gender = QStringLiteral("Nữ");
    Q_EMIT changed();
}

void DocumentInformationNotifier::enableContinueButton(bool rechecked)
{
    // Without a real change there is no signal, so the screen is not rendered for nothing.
    if (documentInformationValues().rechecked == rechecked)
        return;
    documentInformationValues().rechecked = rechecked;
    Q_EMIT changed();
}

void DocumentInformationNotifier::clearError(Field field)
{
    // erase() returns 0 when the field had no error, and then no signal is sent.
    if (m_errors.erase(field) > 0)
        Q_EMIT changed();
}

// Runs all checks before stopping, so every wrong field is marked at once. Later steps rely on the
// birth date having passed.
void DocumentInformationNotifier::onNext()
{
    const DocumentInformationValues &values = documentInformationValues();
    m_errors.clear();
    const std::pair<Field, bool> checks[] = {
        {Field::name, m_name.isEmpty()},
        {Field::birthDay, !m_birth},
        {Field::gender, gender().isEmpty()},
        {Field::id, m_id.isEmpty()},
        {Field::dateOfIssue, !m_issue},
        {Field::placeOfIssue, m_place.isEmpty()},
        {Field::contact, values.contact.isEmpty()},
        {Field::province, !values.province},
        {Field::district, !values.district},
        {Field::ward, !values.ward},
        {Field::phone, !isCapturePhoneNumber(QStringLiteral("+84") + values.phone)}};
    for (const auto &[field, wrong] : checks) {
        if (wrong)
            m_errors.insert(field);
    }
    // Emitted even when nothing is wrong, so that marks from the previous attempt disappear.
    Q_EMIT changed();
    if (anyError())
        return;
    const int year = m_deps.currentYear ? m_deps.currentYear() : QDate::currentDate().year();
    // Only calendar years count: with 2024 as the current year, 2007 gives 17 and stops, while
    // 2006 gives 18 and goes on, whatever the month.
    if (year - m_birth->year() < 18) {
        if (m_deps.showMessage)
            m_deps.showMessage(i18n(QStringLiteral("tovra_under_18")));
        return;
    }
    launch(this, save());
}

// Combines the edited members, the shared contact values and details found only in the document.
// Nation, religion, origin and residence have no fallback to the current record and are empty when
// the document lacks them.
account::UserBackend DocumentInformationNotifier::recordToSave() const
{
    const DocumentInformationValues &values = documentInformationValues();
    const DocumentExtractFrontV2 front = m_document.front.value_or(DocumentExtractFrontV2{});
    const DocumentExtractBackV2 back = m_document.back.value_or(DocumentExtractBackV2{});
    account::UserBackend record;
    record.no = m_id;
    record.phone = QStringLiteral("+84") + values.phone;
    record.fullName = m_name;
    record.dateOfBirth = m_birth;
    record.gender = gender();
    record.nationality = QStringLiteral("Việt Nam");
    record.nation = back.nation.value_or(QString());
    record.religion = back.religion.value_or(QString());
    record.placeOfOrigin = front.domicile;
    record.placeOfResidence = front.permanentAddress.value_or(QString());
    record.dateOfExpiry = m_expiry;
    record.personalIdentication = back.personalIdentification.value_or(QString());
    record.dateOfIssue = m_issue;
    record.placeOfIssue = m_place;
    record.frontImage = m_frontImage;
    record.backImage = m_backImage;
    record.addressContact = values.contact;
    record.ekycStatus = account::EkycStatus::incomplete;
    record.province = values.province;
    record.district = values.district;
    record.ward = values.ward;
    record.documentType = front.documentType;
    return record;
}

// The form may be closed while the request runs. The coroutine therefore works on its own copies
// of the callbacks and the record, and touches the notifier again only after checking `self`.
QCoro::Task<> DocumentInformationNotifier::save()
{
    const QPointer<DocumentInformationNotifier> self(this);
    const Deps deps = m_deps;
    const account::UserBackend record = recordToSave();
    if (deps.setLoading)
        deps.setLoading(true);
    // The exception is kept for later so that the loading state is cleared on success and failure
    // alike. An empty updateUserBackend also ends up here, as calling it throws.
    std::exception_ptr failure;
    try {
        auto saving = deps.updateUserBackend(record);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the `self` check, so the loading state ends even if the form has gone.
    if (deps.setLoading)
        deps.setLoading(false);
    if (!self)
        co_return;
    if (failure) {
        if (deps.showError)
            deps.showError(failure, [this] { launch(this, save()); });
        co_return;
    }
    // Looks at the record handed over when the form was created: with a face photo the user
    // returns to onboarding, otherwise face detection comes next.
    const bool hasFace = deps.currentRecord && !deps.currentRecord->facePhoto.isEmpty();
    if (hasFace) {
        if (deps.backToOnboarding)
            deps.backToOnboarding();
    } else if (deps.toDetectFace) {
        deps.toDetectFace();
    }
    // Uses the local `deps`, so the message still appears if the navigation above destroyed the
    // notifier.
    if (deps.showSnackBar)
        deps.showSnackBar(i18n(QStringLiteral("update_information_success")));
}

} // namespace tovra::ekyc
