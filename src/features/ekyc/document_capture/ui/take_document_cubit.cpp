/*
 * Holds the review form's state as one value: a change copies `m_state`, alters the copy and hands
 * it to `emitState`, which signals real differences only. `getDataUser` starts the flow of stored
 * records, and `onRecord` merges them under the user's unsaved edits, tracked in `m_edited`. An
 * accepted picture fills the form from the local reading, then is uploaded, and after that the
 * server's recognition adds its own fields. `next` checks the form and saves it. Work that waits
 * takes a fresh copy of the state afterwards, so edits made meanwhile survive.
 */
#include "features/ekyc/document_capture/ui/take_document_cubit.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "core/i18n.h"
#include "core/launch.h"
#include "core/rx/stream.h"
#include "features/ekyc/document_capture/domain/document_gender.h"

#include <QPointer>
#include <QRegularExpression>

namespace tovra::ekyc {

namespace {

using account::DocumentType;

// The separator depends on the chosen kind: "01/02/1990" reads for `cccd_chip`, `cccd` and
// `cmnd_12`, while the other kinds need "01-02-1990".
QString takeDocumentFrontDateFormat(DocumentType kind)
{
    return kind == DocumentType::cccd_chip || kind == DocumentType::cccd ||
                   kind == DocumentType::cmnd_12
               ? QStringLiteral("dd/MM/yyyy")
               : QStringLiteral("dd-MM-yyyy");
}

/// A recognised date; throws when it does not read in `format`.
QDate takeDocumentParseDate(const QString &text, const QString &format)
{
    // A wrong separator and an impossible day such as 31/02/1990 both give an invalid date. The
    // exception lets the callers reject the whole picture from one place.
    const QDate date = QDate::fromString(text, format);
    if (!date.isValid())
        throw std::invalid_argument("the recognised date does not read");
    return date;
}

} // namespace

bool isCapturePhoneNumber(const QString &phone)
{
    // The prefix may repeat, so a number typed with its leading 0 after "+84" passes.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\+84|84|0)+([3|5|7|8|9])+([0-9]{8})$)"));
    // The whole text must match. "+840912345678" reads as "+84", "0", "9" and "12345678". A bare
    // "912345678" fails for want of a prefix, which is why `isErrorAll` puts "+84" in front.
    return pattern.match(phone).hasMatch();
}

TakeDocumentCubit::TakeDocumentCubit(Deps deps, QObject *parent)
    : QObject(parent), m_deps(std::move(deps))
{}

TakeDocumentCubit::~TakeDocumentCubit() = default;

// Maps a stored record to a new form state. The local paths, the upload and error flags and the
// confirmation tick are not in the record and stay at their defaults, so a state taken over whole
// resets them.
TakeDocumentState TakeDocumentCubit::stateFromRecord(const account::UserBackend &record)
{
    TakeDocumentState state;
    DocumentExtractV2 data;
    // Filled by position: the order here must follow the struct's own order.
    data.front = DocumentExtractFrontV2{record.no,
                                        record.fullName,
                                        record.dateOfBirth,
                                        record.placeOfOrigin,
                                        record.placeOfResidence,
                                        record.documentType,
                                        record.dateOfExpiry};
    data.back =
        DocumentExtractBackV2{record.dateOfIssue, record.nation, record.personalIdentication,
                              record.placeOfIssue, record.religion};
    data.frontImage = record.frontImage;
    data.backImage = record.backImage;
    data.gender = documentGenderCaption(record.gender);
    state.documentExtract = std::move(data);
    // A record without a kind counts as `cccd_chip`, the same default `recordToSave` uses.
    state.documentType = record.documentType.value_or(DocumentType::cccd_chip);
    // The form holds the number without its country code, "+84912345678" as "912345678";
    // `recordToSave` puts the code back.
    state.phoneNumber = QString(record.phone).remove(QStringLiteral("+84"));
    state.province = record.province;
    state.district = record.district;
    state.ward = record.ward;
    state.contract = record.addressContact;
    return state;
}

void TakeDocumentCubit::emitState(TakeDocumentState state)
{
    // An equal state is dropped without a signal, so an edit that changes nothing causes no
    // redraw. The new state is stored before the signal, so listeners read the current one.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void TakeDocumentCubit::getDataUser()
{
    // The subscription lives as long as `m_record` holds it; `close` ends it by assigning an empty
    // one.
    m_record = m_deps.recordStream().listen(
        [this](const account::UserBackend &record) { onRecord(record); });
    m_guide = clock().singleShot(std::chrono::milliseconds(300), [this] {
        if (m_deps.openGuide)
            m_deps.openGuide();
    });
}

void TakeDocumentCubit::close()
{
    m_record = rx::Subscription();
}

void TakeDocumentCubit::onRecord(const account::UserBackend &record)
{
    TakeDocumentState fresh = stateFromRecord(record);
    // The record replaces the whole state at first and after a save; in between it must not
    // overwrite what the user corrected and has not saved yet.
    if (!m_hasRecord || m_saved) {
        // One record uses up the save mark; the records after it are merged with new edits again.
        m_edited.clear();
        m_saved = false;
    } else {
        fresh = keepEdits(std::move(fresh));
    }
    m_hasRecord = true;
    emitState(std::move(fresh));
}

// Starts from the new record and puts back what the user touched. If only the name was edited and
// a record brings another name and another number, the old name stays and the new number is taken.
TakeDocumentState TakeDocumentCubit::keepEdits(TakeDocumentState fresh) const
{
    const TakeDocumentState &old = m_state;
    const auto edited = [this](Edited field) { return m_edited.count(field) > 0; };
    // These four are kept without a mark: they describe the running session, not the stored
    // record.
    fresh.documentType = old.documentType;
    fresh.isShowError = old.isShowError;
    fresh.isUploadFront = old.isUploadFront;
    fresh.isUploadBack = old.isUploadBack;
    if (!old.documentExtract || !fresh.documentExtract)
        return fresh;
    DocumentExtractV2 &data = *fresh.documentExtract;
    const DocumentExtractV2 &was = *old.documentExtract;
    if (data.front && was.front) {
        if (edited(Edited::name))
            data.front->name = was.front->name;
        if (edited(Edited::birthDay))
            data.front->dateOfBirth = was.front->dateOfBirth;
        if (edited(Edited::id))
            data.front->nationNumber = was.front->nationNumber;
        // After a new picture the whole side is restored, single edits included, because the old
        // side already contains them. The stored picture and the local path go with it so that the
        // text and the image stay a pair.
        if (edited(Edited::front)) {
            data.front = was.front;
            data.frontImage = was.frontImage;
            fresh.frontLocalPath = old.frontLocalPath;
        }
    }
    if (data.back && was.back) {
        if (edited(Edited::dateOfIssue))
            data.back->dateOfIssue = was.back->dateOfIssue;
        if (edited(Edited::placeOfIssue))
            data.back->placeOfIssue = was.back->placeOfIssue;
        if (edited(Edited::back)) {
            data.back = was.back;
            data.backImage = was.backImage;
            fresh.backLocalPath = old.backLocalPath;
        }
    }
    if (edited(Edited::gender))
        data.gender = was.gender;
    if (edited(Edited::phone))
        fresh.phoneNumber = old.phoneNumber;
    // The four parts share one mark, since a district or ward from one source would not fit a
    // province from another.
    if (edited(Edited::address)) {
        fresh.province = old.province;
        fresh.district = old.district;
        fresh.ward = old.ward;
        fresh.contract = old.contract;
    }
    if (edited(Edited::confirm))
        fresh.enableContinueButton = old.enableContinueButton;
    return fresh;
}

void TakeDocumentCubit::changeNationType()
{
    launch(this, chooseKind());
}

QCoro::Task<> TakeDocumentCubit::chooseKind()
{
    // The cubit can be destroyed while the chooser is open; the guarded pointer tells, and nothing
    // of the object is touched after that. The callback is copied so that it outlives the cubit
    // too.
    const QPointer<TakeDocumentCubit> self(this);
    auto choose = m_deps.chooseKind;
    auto choosing = choose(m_state.documentType);
    const std::optional<DocumentType> kind = co_await std::move(choosing);
    // Closing the chooser without a choice keeps the current kind.
    if (!self || !kind)
        co_return;
    TakeDocumentState next = m_state;
    next.documentType = *kind;
    emitState(std::move(next));
}

// Takes over a front picture and what was read from it. False means nothing was changed: no state,
// no mark, no upload. Fields that were not recognised keep their earlier values.
bool TakeDocumentCubit::takeFrontCameraCompleted(QString path,
                                                 std::optional<ExtractFrontOutPut> output)
{
    if (!output)
        return false;
    // All work is on copies, so an expiry date that fails after the number was accepted leaves
    // `m_state` as it was.
    TakeDocumentState next = m_state;
    DocumentExtractV2 data = next.documentExtract.value_or(DocumentExtractV2{});
    if (data.front) {
        const QString format = takeDocumentFrontDateFormat(next.documentType);
        try {
            DocumentExtractFrontV2 front = *data.front;
            front.documentType = next.documentType;
            if (output->id)
                front.nationNumber = *output->id;
            if (output->birthDay)
                front.dateOfBirth = takeDocumentParseDate(*output->birthDay, format);
            if (output->expiry)
                front.dateOfExpiry = takeDocumentParseDate(*output->expiry, format);
            data.front = front;
        } catch (const std::invalid_argument &) {
            return false;
        }
    }
    next.frontLocalPath = path;
    next.documentExtract = std::move(data);
    // Marks the whole side, so that a record arriving during the upload does not undo the capture.
    m_edited.insert(Edited::front);
    // Comes before the upload, which copies `m_state` to raise its flag; in the other order this
    // state would overwrite that flag.
    emitState(std::move(next));
    launch(this, uploadImageToStorage(path, true));
    return true;
}

bool TakeDocumentCubit::takeBackCameraCompleted(QString path,
                                                std::optional<ExtractBackOutPut> output)
{
    if (!output)
        return false;
    TakeDocumentState next = m_state;
    if (next.documentExtract) {
        // A missing back side is created here, so the later server reading has a place to go.
        DocumentExtractBackV2 back = next.documentExtract->back.value_or(DocumentExtractBackV2{});
        // The local date is used for `cccd_chip` only; for other kinds the date is left to the
        // server reading or to the user.
        if (output->created && output->documentType == DocumentType::cccd_chip) {
            try {
                back.dateOfIssue =
                    takeDocumentParseDate(*output->created, QStringLiteral("dd/MM/yyyy"));
            } catch (const std::invalid_argument &) {
                return false;
            }
        }
        next.documentExtract->back = back;
    }
    next.backLocalPath = path;
    m_edited.insert(Edited::back);
    emitState(std::move(next));
    launch(this, uploadImageToStorage(path, false));
    return true;
}

// Runs compression, upload and recognition in turn for one side. The path is taken by value
// because the coroutine outlives its caller's arguments.
QCoro::Task<> TakeDocumentCubit::uploadImageToStorage(QString path, bool isFront)
{
    const QPointer<TakeDocumentCubit> self(this);
    {
        TakeDocumentState uploading = m_state;
        (isFront ? uploading.isUploadFront : uploading.isUploadBack) = true;
        emitState(std::move(uploading));
    }
    auto compress = m_deps.compressImage;
    auto upload = m_deps.uploadImage;
    QString stored;
    try {
        // Without a compressor the picture goes up as it is. An empty result is thrown so that it
        // ends in the same handler as a failed upload.
        const QString compressed = compress ? compress(path) : path;
        if (compressed.isEmpty())
            throw std::runtime_error("the picture could not be compressed");
        // Arguments built and the task started before the await (a temporary in the await
        // expression is destroyed twice by the compiler).
        EkycUploadImageDto dto{compressed, isFront ? EkycUploadType::front : EkycUploadType::back,
                               false};
        auto uploading = upload(std::move(dto));
        stored = co_await std::move(uploading);
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("document upload failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    // Copied again after the wait: the copy from before the upload would discard whatever the user
    // typed in between.
    TakeDocumentState next = m_state;
    (isFront ? next.isUploadFront : next.isUploadBack) = false;
    // Nothing stored is a failed upload: the side stays without a stored picture.
    if (stored.isEmpty()) {
        emitState(std::move(next));
        co_return;
    }
    // Recognition starts only once the stored picture is in the state; a failed upload has
    // returned before this.
    if (next.documentExtract)
        (isFront ? next.documentExtract->frontImage : next.documentExtract->backImage) = stored;
    emitState(std::move(next));
    if (isFront)
        co_await extractFrontFromBE();
    else
        co_await extractBackFromBE();
}

QCoro::Task<> TakeDocumentCubit::extractFrontFromBE()
{
    const QPointer<TakeDocumentCubit> self(this);
    auto extract = m_deps.extractFront;
    std::optional<DocumentExtractFront> result;
    try {
        result = co_await extract();
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("front recognition failed: ") + QString::fromUtf8(error.what()));
    }
    // A failed or empty recognition changes nothing: the user can still fill in the fields by
    // hand.
    if (!self || !result || !m_state.documentExtract || !m_state.documentExtract->front)
        co_return;
    TakeDocumentState next = m_state;
    // Completes the local reading, which supplied number and dates, with the name and both
    // addresses. No mark is needed, as the capture has marked the whole side.
    next.documentExtract->front->name = result->name;
    next.documentExtract->front->domicile = result->domicile;
    next.documentExtract->front->permanentAddress = result->permanentAddress;
    emitState(std::move(next));
}

QCoro::Task<> TakeDocumentCubit::extractBackFromBE()
{
    const QPointer<TakeDocumentCubit> self(this);
    auto extract = m_deps.extractBack;
    std::optional<DocumentExtractBack> result;
    try {
        // The back is read according to the kind chosen in the form at this moment.
        auto reading = extract(m_state.documentType);
        result = co_await std::move(reading);
    } catch (const std::exception &error) {
        debugLog(QStringLiteral("back recognition failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self || !result || !m_state.documentExtract || !m_state.documentExtract->back)
        co_return;
    TakeDocumentState next = m_state;
    DocumentExtractBackV2 &back = *next.documentExtract->back;
    // Written only when present, so that a date read locally from the card is not erased.
    if (result->dateOfIssue)
        back.dateOfIssue = *result->dateOfIssue;
    back.personalIdentification = result->personalIdentification;
    back.placeOfIssue = result->placeOfIssue;
    emitState(std::move(next));
}

// The common path for edits of front fields. Without a front side the edit is ignored and leaves
// no mark, so it cannot shield an empty field from the next record.
void TakeDocumentCubit::editFront(Edited field,
                                  const std::function<void(DocumentExtractFrontV2 &)> &change)
{
    if (!m_state.documentExtract || !m_state.documentExtract->front)
        return;
    TakeDocumentState next = m_state;
    // The change runs before this method returns, so the callers' lambdas may capture their
    // arguments by reference.
    change(*next.documentExtract->front);
    m_edited.insert(field);
    emitState(std::move(next));
}

// Works as `editFront` does, on the back side.
void TakeDocumentCubit::editBack(Edited field,
                                 const std::function<void(DocumentExtractBackV2 &)> &change)
{
    if (!m_state.documentExtract || !m_state.documentExtract->back)
        return;
    TakeDocumentState next = m_state;
    change(*next.documentExtract->back);
    m_edited.insert(field);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateFullName(const QString &name)
{
    editFront(Edited::name, [&name](DocumentExtractFrontV2 &front) { front.name = name; });
}

void TakeDocumentCubit::updateBirthDay(std::optional<QDate> date)
{
    editFront(Edited::birthDay,
              [&date](DocumentExtractFrontV2 &front) { front.dateOfBirth = date; });
}

void TakeDocumentCubit::updateID(const QString &number)
{
    editFront(Edited::id,
              [&number](DocumentExtractFrontV2 &front) { front.nationNumber = number; });
}

void TakeDocumentCubit::updateDateOfIssue(std::optional<QDate> date)
{
    editBack(Edited::dateOfIssue,
             [&date](DocumentExtractBackV2 &back) { back.dateOfIssue = date; });
}

void TakeDocumentCubit::updatePlaceOfIssue(const QString &place)
{
    editBack(Edited::placeOfIssue,
             [&place](DocumentExtractBackV2 &back) { back.placeOfIssue = place; });
}

void TakeDocumentCubit::updateGender(const QString &gender)
{
    // The gender belongs to the extraction itself, so neither card side has to be present.
    if (!m_state.documentExtract)
        return;
    TakeDocumentState next = m_state;
    next.documentExtract->gender = gender;
    m_edited.insert(Edited::gender);
    emitState(std::move(next));
}

void TakeDocumentCubit::updatePhoneNumber(const QString &phone)
{
    TakeDocumentState next = m_state;
    next.phoneNumber = phone;
    m_edited.insert(Edited::phone);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateProvince(std::optional<account::Location> province)
{
    TakeDocumentState next = m_state;
    // Another province makes the chosen district and ward meaningless, so both are cleared.
    // Picking the same province again keeps them.
    if (next.province != province) {
        next.district.reset();
        next.ward.reset();
    }
    next.province = std::move(province);
    m_edited.insert(Edited::address);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateDistrict(std::optional<account::Location> district)
{
    TakeDocumentState next = m_state;
    // Clears the ward only; the province above it still holds.
    if (next.district != district)
        next.ward.reset();
    next.district = std::move(district);
    m_edited.insert(Edited::address);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateWard(std::optional<account::Location> ward)
{
    TakeDocumentState next = m_state;
    next.ward = std::move(ward);
    m_edited.insert(Edited::address);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateContract(const QString &line)
{
    TakeDocumentState next = m_state;
    next.contract = line;
    m_edited.insert(Edited::address);
    emitState(std::move(next));
}

void TakeDocumentCubit::updateEnableContinueButton()
{
    TakeDocumentState next = m_state;
    // Each call flips the tick, so a caller must send one call per tap.
    next.enableContinueButton = !next.enableContinueButton;
    m_edited.insert(Edited::confirm);
    emitState(std::move(next));
}

// True as soon as one required value is missing or the phone does not match. The order matters:
// each optional is tested before it is read. A false result also promises `next` and
// `recordToSave` that the extraction, its front side and the birth date are there.
bool TakeDocumentCubit::isErrorAll() const
{
    const auto &data = m_state.documentExtract;
    if (!data || !data->front)
        return true;
    const DocumentExtractFrontV2 &front = *data->front;
    if (front.name.isEmpty() || !front.dateOfBirth || !data->gender || front.nationNumber.isEmpty())
        return true;
    if (!data->back || !data->back->dateOfIssue)
        return true;
    if (data->back->placeOfIssue.value_or(QString()).isEmpty() || m_state.contract.isEmpty())
        return true;
    if (!m_state.province || !m_state.district || !m_state.ward)
        return true;
    return !isCapturePhoneNumber(QStringLiteral("+84") + m_state.phoneNumber);
}

// Must be called only after `isErrorAll` returned false, since the extraction and the front are
// read without a test. Absent optional texts become empty strings.
account::UserBackend TakeDocumentCubit::recordToSave() const
{
    const DocumentExtractV2 &data = *m_state.documentExtract;
    const DocumentExtractFrontV2 &front = *data.front;
    const DocumentExtractBackV2 back = data.back.value_or(DocumentExtractBackV2{});
    account::UserBackend record;
    record.no = front.nationNumber;
    record.phone = QStringLiteral("+84") + m_state.phoneNumber;
    record.fullName = front.name;
    record.dateOfBirth = front.dateOfBirth;
    record.gender = data.gender.value_or(QString());
    record.nationality = QStringLiteral("Việt Nam");
    record.nation = back.nation.value_or(QString());
    record.religion = back.religion.value_or(QString());
    record.placeOfOrigin = front.domicile;
    record.placeOfResidence = front.permanentAddress.value_or(QString());
    record.dateOfExpiry = front.dateOfExpiry;
    record.personalIdentication = back.personalIdentification.value_or(QString());
    record.dateOfIssue = back.dateOfIssue;
    record.placeOfIssue = back.placeOfIssue.value_or(QString());
    record.frontImage = data.frontImage.value_or(QString());
    record.backImage = data.backImage.value_or(QString());
    record.addressContact = m_state.contract;
    record.province = m_state.province;
    record.district = m_state.district;
    record.ward = m_state.ward;
    record.documentType = front.documentType.value_or(DocumentType::cccd_chip);
    // Fixed here, like the nationality: neither is taken from the form.
    record.ekycStatus = account::EkycStatus::incomplete;
    return record;
}

// An incomplete form turns on the error display and stops. A complete one still has to pass the
// age test before the save is launched.
void TakeDocumentCubit::next()
{
    if (isErrorAll()) {
        TakeDocumentState shown = m_state;
        shown.isShowError = true;
        emitState(std::move(shown));
        return;
    }
    const int year = m_deps.currentYear ? m_deps.currentYear() : QDate::currentDate().year();
    // Compares calendar years: with 2025 as the current year, a birth in 2008 gives 17 and is
    // refused, one in 2007 gives 18 and passes.
    if (year - m_state.documentExtract->front->dateOfBirth->year() < 18) {
        if (m_deps.showMessage)
            m_deps.showMessage(i18n(QStringLiteral("tovra_under_18")));
        return;
    }
    launch(this, updateUserBackend(recordToSave()));
}

QCoro::Task<> TakeDocumentCubit::updateUserBackend(account::UserBackend record)
{
    const QPointer<TakeDocumentCubit> self(this);
    // Copied so that the loading display can be switched off even if the cubit is destroyed during
    // the save.
    const Deps deps = m_deps;
    if (deps.setLoading)
        deps.setLoading(true);
    // The failure is carried out of the handler, so that loading ends on both paths before an
    // error or a success is shown.
    std::exception_ptr failure;
    try {
        // Set before the await: the record the save brings back may arrive before it returns.
        m_saved = true;
        auto saving = deps.updateUserBackend(record);
        co_await std::move(saving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (deps.setLoading)
        deps.setLoading(false);
    if (!self)
        co_return;
    if (failure) {
        // No saved record will come back, so the next one must be merged with the edits instead of
        // replacing them.
        m_saved = false;
        // The retry sends the same record again, not a later state of the form.
        if (deps.showError)
            deps.showError(failure, [this, record] { launch(this, updateUserBackend(record)); });
        co_return;
    }
    if (deps.toDetectFace)
        deps.toDetectFace();
    if (deps.showSnackBar)
        deps.showSnackBar(i18n(QStringLiteral("update_information_success")));
}

} // namespace tovra::ekyc
