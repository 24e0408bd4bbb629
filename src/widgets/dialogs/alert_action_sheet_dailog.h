#pragma once

#include "widgets/dialogs/alert_action_sheet_action.h"

#include <QWidget>

#include <vector>

class QPushButton;

namespace tovra {

/// The material action sheet: a white card of entry buttons at the bottom and, apart, a card
/// with the cancel entry. A tap outside the buttons closes it without running anything.
class AlertActionSheetDailog final : public QWidget
{
    Q_OBJECT

public:
    AlertActionSheetDailog(std::vector<AlerActionSheetAction> actions,
                           AlerActionSheetAction cancelAction, QWidget *parent = nullptr);

    /// The entry buttons in display order, the cancel button last.
    [[nodiscard]] const std::vector<QPushButton *> &buttons() const { return m_buttons; }

private:
    QWidget *buildCard(const std::vector<AlerActionSheetAction> &entries);
    void press(const AlerActionSheetAction &entry);

    std::vector<AlerActionSheetAction> m_actions;
    AlerActionSheetAction m_cancel;
    std::vector<QPushButton *> m_buttons;
};

} // namespace tovra
