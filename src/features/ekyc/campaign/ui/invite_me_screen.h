#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QVBoxLayout;

namespace tovra {
class ScrollPage;
}

namespace tovra::ekyc {

class InviteMeChangeNotifier;

/// The open flags after tapping step group `index`: at most one group open; a tap on a group
/// past the third changes nothing.
[[nodiscard]] std::array<bool, 3> toggledStepGroups(std::array<bool, 3> flags, int index);

/// The older invite-friends page: one campaign, the code with copy, and the friends' steps.
class InviteMeScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeaderImageHeight = 362;

    /// Takes `model`, disposed with the page.
    InviteMeScreen(InviteMeChangeNotifier *model, std::function<void()> onBack,
                   QWidget *parent = nullptr);
    ~InviteMeScreen() override;

    [[nodiscard]] const std::array<bool, 3> &openFlags() const { return m_open; }
    void tapStepGroup(int index);

private:
    void render();

    InviteMeChangeNotifier *m_model;
    ScrollPage *m_scroll = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QWidget *m_background = nullptr;
    std::array<bool, 3> m_open{true, false, false};
};

} // namespace tovra::ekyc
