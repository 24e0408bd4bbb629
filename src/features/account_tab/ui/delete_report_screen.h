#pragma once

#include "features/account_tab/domain/delete_reasons.h"

#include <QWidget>

class QPlainTextEdit;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::account_tab {

class SettingViewModel;
struct AccountTabHooks;

/// The deletion request: the reasons ticked in order, the text of "Khác", and the
/// confirmation before it is sent.
class DeleteReportScreen final : public QWidget
{
    Q_OBJECT

public:
    DeleteReportScreen(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                       QWidget *parent = nullptr);
    ~DeleteReportScreen() override;

    [[nodiscard]] const QList<ReasonDelete> &selected() const { return m_selected; }
    [[nodiscard]] QString otherText() const;
    [[nodiscard]] RoundedTovraButton *confirmButton() const { return m_confirm; }
    void tapReason(ReasonDelete reason);
    void setOtherText(const QString &text);
    void confirm();

private:
    void render();

    SettingViewModel *m_viewModel;
    QList<ReasonDelete> m_selected;
    QWidget *m_reasons;
    QPlainTextEdit *m_other;
    RoundedTovraButton *m_confirm;
};

} // namespace tovra::account_tab
