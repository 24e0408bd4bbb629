#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/clock.h"
#include "core/rx/stream.h"
#include "features/account/data/user_backend.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"

#include <functional>

namespace tovra::ekyc {

class TakeDocumentNavigator;

/// The first-generation document page: the record's stored sides, the chosen kind and the way
/// on to the review form. Its values outlive the page until the checklist closes.
class TakeDocumentNotifier final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    struct Deps
    {
        TakeDocumentNavigator *navigator = nullptr;
        rx::Stream<account::UserBackend> records;
        /// Opened from the account: Continue only closes the page.
        bool fromAccount = false;
        std::function<void()> closePage;
        std::function<void(QString)> showMessage;
    };

    explicit TakeDocumentNotifier(Deps deps, QObject *parent = nullptr);

    [[nodiscard]] static QString frontImage();
    [[nodiscard]] static QString backImage();
    [[nodiscard]] static account::DocumentType documentType();
    [[nodiscard]] static std::optional<DocumentExtractV2> currentDocument();
    /// The review form's edits write the current document back.
    static void setCurrentDocument(DocumentExtractV2 document);
    /// Back to none when the checklist closes.
    static void clear();

    [[nodiscard]] bool hasImageFront() const;
    [[nodiscard]] bool hasImageBack() const;
    [[nodiscard]] bool isEnableNextButton() const { return hasImageFront() && hasImageBack(); }

    /// The desktop has no camera of this page's own: during verification the capture of the
    /// second generation (with its picture files) takes the photos; from the account a
    /// verified document is not captured again, and only a message says so.
    void openCamera(bool front);
    void openChooseTypeDocument();
    void onNext();
    void dispose() override;

private:
    void onRecord(const account::UserBackend &record);
    [[nodiscard]] QCoro::Task<> chooseType();

    Deps m_deps;
    TimerHandle m_guide;
};

/// The document the first generation builds from a record.
[[nodiscard]] DocumentExtractV2 documentFromRecord(const account::UserBackend &record);

} // namespace tovra::ekyc
