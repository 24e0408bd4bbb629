#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::ekyc {

class EkycIdCard;
class EkycKindRow;
class TakeDocumentCubit;

/// The second-generation capture: the card kind, both sides with their upload state, the
/// guide, and Continue to the confirmation form once both sides are stored. Owns the visit's
/// capture state, which its camera pages and form share.
class TakeDocumentV2Screen final : public QWidget
{
    Q_OBJECT

public:
    TakeDocumentV2Screen(TakeDocumentCubit *cubit, NavigationServiceType &navigation,
                         QWidget *parent = nullptr);
    ~TakeDocumentV2Screen() override;

    /// Pushes the screen with a new capture state built from the identity registry.
    static void create(NavigationServiceType &navigation);

    [[nodiscard]] TakeDocumentCubit *cubit() const { return m_cubit; }
    [[nodiscard]] EkycIdCard *card(bool front) const { return front ? m_front : m_back; }
    [[nodiscard]] RoundedTovraButton *continueButton() const { return m_continue; }

private:
    void render();

    TakeDocumentCubit *m_cubit;
    NavigationServiceType &m_navigation;
    EkycKindRow *m_kindRow = nullptr;
    EkycIdCard *m_front = nullptr;
    EkycIdCard *m_back = nullptr;
    RoundedTovraButton *m_continue = nullptr;
};

} // namespace tovra::ekyc
