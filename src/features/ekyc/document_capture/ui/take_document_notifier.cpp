/*
 * Holds the data of the document page in one process-wide set of values and turns the page's taps
 * into navigation. Account records arrive through the stream subscribed in the constructor, are
 * merged into the shared values by onRecord, and reach listeners through the changed signal.
 * Because the values are static, a new notifier starts with what an earlier one left, until
 * clear() resets them. The notifier must be disposed before it goes away, so that the delayed
 * guide does not open.
 */
#include "features/ekyc/document_capture/ui/take_document_notifier.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/ekyc/document_capture/domain/document_gender.h"
#include "features/ekyc/document_capture/navigation/document_capture_navigators.h"
#include "features/ekyc/document_capture/ui/widgets/ekyc_id_card.h"

#include <QPointer>

namespace tovra::ekyc {

namespace {

struct TakeDocumentValues
{
    QString frontImage;
    QString backImage;
    std::optional<account::DocumentType> documentType;
    std::optional<DocumentExtractV2> current;
};

// A function-local static is built on the first call and lives until the program ends. Its
// construction is thread-safe, but reads and writes through the returned reference take no lock,
// so callers have to stay on one thread.
TakeDocumentValues &takeDocumentValues()
{
    static TakeDocumentValues values;
    return values;
}

} // namespace

// The kind is copied as an optional, so a record without one gives a document without one; the
// cmnd fallback is applied only to the separately stored kind. The designated initializers must
// keep the declaration order of their structs.
DocumentExtractV2 documentFromRecord(const account::UserBackend &record)
{
    DocumentExtractV2 document;
    document.front = DocumentExtractFrontV2{.nationNumber = record.no,
                                            .name = record.fullName,
                                            .dateOfBirth = record.dateOfBirth,
                                            .domicile = record.placeOfOrigin,
                                            .permanentAddress = record.placeOfResidence,
                                            .documentType = record.documentType,
                                            .dateOfExpiry = record.dateOfExpiry};
    document.back = DocumentExtractBackV2{.dateOfIssue = record.dateOfIssue,
                                          .nation = record.nation,
                                          .personalIdentification = record.personalIdentication,
                                          .placeOfIssue = record.placeOfIssue,
                                          .religion = record.religion};
    document.frontImage = record.frontImage;
    document.backImage = record.backImage;
    document.gender = documentGenderCaption(record.gender);
    return document;
}

TakeDocumentNotifier::TakeDocumentNotifier(Deps deps, QObject *parent)
    : CoreChangeNotifier(parent), m_deps(std::move(deps))
{
    listenStream(
        m_deps.records.listen([this](const account::UserBackend &record) { onRecord(record); }));
    // The guide opens by itself 300 ms after construction. The handle is kept so that dispose()
    // can cancel it: a page closed after 200 ms would otherwise still open the guide 100 ms later.
    m_guide = clock().singleShot(std::chrono::milliseconds(300), [this] {
        if (m_deps.navigator)
            m_deps.navigator->openGuide();
    });
}

QString TakeDocumentNotifier::frontImage()
{
    return takeDocumentValues().frontImage;
}

QString TakeDocumentNotifier::backImage()
{
    return takeDocumentValues().backImage;
}

account::DocumentType TakeDocumentNotifier::documentType()
{
    return takeDocumentValues().documentType.value_or(account::DocumentType::cmnd);
}

std::optional<DocumentExtractV2> TakeDocumentNotifier::currentDocument()
{
    return takeDocumentValues().current;
}

void TakeDocumentNotifier::setCurrentDocument(DocumentExtractV2 document)
{
    takeDocumentValues().current = std::move(document);
}

void TakeDocumentNotifier::clear()
{
    takeDocumentValues() = TakeDocumentValues{};
}

// Tests the path derived from the stored value, not the value itself, which is the same path the
// card is given to show.
bool TakeDocumentNotifier::hasImageFront() const
{
    return !ekycCardStoragePath(frontImage()).isEmpty();
}

bool TakeDocumentNotifier::hasImageBack() const
{
    return !ekycCardStoragePath(backImage()).isEmpty();
}

void TakeDocumentNotifier::onRecord(const account::UserBackend &record)
{
    // An empty image in a later record does not erase a side already known, while a non-empty one
    // replaces it.
    TakeDocumentValues &values = takeDocumentValues();
    if (!record.frontImage.isEmpty())
        values.frontImage = record.frontImage;
    if (!record.backImage.isEmpty())
        values.backImage = record.backImage;
    // Only the first record after a clear() fills the document and kind. Later records leave both
    // alone, so edits from the review form and a kind picked by the user survive a record update.
    if (!values.current) {
        values.current = documentFromRecord(record);
        values.documentType = record.documentType.value_or(account::DocumentType::cmnd);
    }
    Q_EMIT changed();
}

void TakeDocumentNotifier::openCamera(bool)
{
    if (m_deps.fromAccount) {
        if (m_deps.showMessage)
            m_deps.showMessage(i18n(QStringLiteral("take_document_not_supported")));
        return;
    }
    if (m_deps.navigator)
        m_deps.navigator->start(false);
}

void TakeDocumentNotifier::openChooseTypeDocument()
{
    launch(this, chooseType());
}

QCoro::Task<> TakeDocumentNotifier::chooseType()
{
    TakeDocumentNavigator *navigator = m_deps.navigator;
    if (!navigator)
        co_return;
    // The page can be destroyed while the chooser is open, so the guard is checked after the await
    // and before any member is touched. An empty choice keeps the previous kind and emits nothing.
    const QPointer<TakeDocumentNotifier> self(this);
    auto choosing = navigator->openChooseTypeNation(documentType());
    const std::optional<account::DocumentType> chosen = co_await std::move(choosing);
    if (!self || !chosen)
        co_return;
    takeDocumentValues().documentType = chosen;
    Q_EMIT changed();
}

void TakeDocumentNotifier::onNext()
{
    if (m_deps.fromAccount) {
        if (m_deps.closePage)
            m_deps.closePage();
        return;
    }
    // Outside the account flow, going on needs both sides and a document; if one is missing the
    // press does nothing.
    const auto document = currentDocument();
    if (isEnableNextButton() && document && m_deps.navigator)
        m_deps.navigator->toDocumentInformation(*document);
}

void TakeDocumentNotifier::dispose()
{
    m_guide.cancel();
    CoreChangeNotifier::dispose();
}

} // namespace tovra::ekyc
