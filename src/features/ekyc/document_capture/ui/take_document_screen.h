#pragma once

#include <QWidget>

#include <functional>

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::ekyc {

class EkycIdCard;
class EkycKindRow;
class TakeDocumentNotifier;

/// The route "/ekyc/take_document": the stored sides of the document, its kind, the guide
/// and Continue to the review form. Owns its state holder.
class TakeDocumentScreen final : public QWidget
{
    Q_OBJECT

public:
    TakeDocumentScreen(TakeDocumentNotifier *notifier, std::function<void()> openGuide,
                       std::function<void()> onBack, QWidget *parent = nullptr);
    ~TakeDocumentScreen() override;

    [[nodiscard]] TakeDocumentNotifier *notifier() const { return m_notifier; }
    [[nodiscard]] EkycIdCard *card(bool front) const { return front ? m_front : m_back; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }

private:
    void render();

    TakeDocumentNotifier *m_notifier;
    EkycKindRow *m_kind = nullptr;
    EkycIdCard *m_front = nullptr;
    EkycIdCard *m_back = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
