#pragma once

#include "core/bases/core_navigator.h"
#include "features/account/data/document_type.h"
#include "features/ekyc/document_capture/domain/document_extract_v2.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::ekyc {

/// The entry into the document capture and the sheets both generations share.
class TakeDocumentNavigator : public CoreNavigator<bool>
{
public:
    /// `start`: a flag of false opens the second generation; none or true the first one's route.
    virtual void startAndReplace() = 0;
    /// The kind the user picks; none when the sheet closes without a choice.
    [[nodiscard]] virtual QCoro::Task<std::optional<account::DocumentType>>
    openChooseTypeNation(account::DocumentType selected) = 0;
    virtual void openGuide() = 0;
    virtual void toDocumentInformation(DocumentExtractV2 document) = 0;
};

class DocumentInformationNavigator : public CoreNavigator<DocumentExtractV2>
{
public:
    virtual void toDetectFace() = 0;
    virtual void backToOnboarding() = 0;
};

class DetectFaceNavigator : public CoreNavigator<std::monostate>
{
public:
    virtual void startWithPreviousIsOnboarding() = 0;
    virtual void toAnswersQuestion() = 0;
    virtual void backToOnboarding() = 0;
};

/// What the capture steps' navigators share: the service and the way back to the checklist.
class DocumentCaptureRouteNavigator
{
public:
    explicit DocumentCaptureRouteNavigator(NavigationServiceType &navigation)
        : m_navigation(navigation)
    {}

protected:
    void popToOnboarding();
    [[nodiscard]] NavigationServiceType &navigation() const { return m_navigation; }

private:
    NavigationServiceType &m_navigation;
};

class TakeDocumentNavigatorImpl final : public TakeDocumentNavigator,
                                        private DocumentCaptureRouteNavigator
{
public:
    explicit TakeDocumentNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<bool> argument = {}) override;
    void startAndReplace() override;
    QCoro::Task<std::optional<account::DocumentType>>
    openChooseTypeNation(account::DocumentType selected) override;
    void openGuide() override;
    void toDocumentInformation(DocumentExtractV2 document) override;
};

class DocumentInformationNavigatorImpl final : public DocumentInformationNavigator,
                                               private DocumentCaptureRouteNavigator
{
public:
    explicit DocumentInformationNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<DocumentExtractV2> argument = {}) override;
    void toDetectFace() override;
    void backToOnboarding() override { popToOnboarding(); }
};

class DetectFaceNavigatorImpl final : public DetectFaceNavigator,
                                      private DocumentCaptureRouteNavigator
{
public:
    explicit DetectFaceNavigatorImpl(NavigationServiceType &navigation);
    void start(std::optional<std::monostate> argument = {}) override;
    /// Pushes the step and drops every route above "/onboarding".
    void startWithPreviousIsOnboarding() override;
    void toAnswersQuestion() override;
    void backToOnboarding() override { popToOnboarding(); }
};

} // namespace tovra::ekyc
