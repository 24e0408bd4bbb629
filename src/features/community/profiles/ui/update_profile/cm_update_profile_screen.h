#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace tovra {
class PlatformSwitch;
}

namespace tovra::community {

class CmUpdateProfileViewModel;

/// Edits the own community profile: nickname, favourite industries, public statistics.
class CmUpdateProfileScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit CmUpdateProfileScreen(std::unique_ptr<CmUpdateProfileViewModel> viewModel,
                                   QWidget *parent = nullptr);
    /// With a new view model of the community registry.
    [[nodiscard]] static CmUpdateProfileScreen *create();

    [[nodiscard]] CmUpdateProfileViewModel &viewModel() const { return *m_viewModel; }
    [[nodiscard]] QLineEdit *nicknameField() const { return m_field; }
    /// The error under the field, empty when none shows.
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] PlatformSwitch *publicSwitch() const { return m_switch; }
    [[nodiscard]] QWidget *saveButton() const { return m_save; }
    [[nodiscard]] QWidget *industryArea() const { return m_industries; }

private:
    void build();
    void render();
    void renderIndustries();

    CmUpdateProfileViewModel *m_viewModel = nullptr;
    QLineEdit *m_field = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_error = nullptr;
    PlatformSwitch *m_switch = nullptr;
    QWidget *m_industries = nullptr;
    QWidget *m_save = nullptr;
    bool m_typed = false;
    int m_shownIndustries = -1;
};

} // namespace tovra::community
