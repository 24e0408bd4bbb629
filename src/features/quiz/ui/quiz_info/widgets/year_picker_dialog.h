#pragma once

#include "widgets/dialogs/dialog_card.h"

#include <QDate>

#include <functional>
#include <optional>

class QListWidget;

namespace tovra::quiz {

/// The years 1900 to `lastYear`, under a header band; picking one closes the dialog after
/// handing it on. `selected` outside the list marks none and leaves the list at its end.
class YearPickerDialog final : public DialogCard
{
    Q_OBJECT

public:
    YearPickerDialog(int lastYear, QDate selected, std::function<void(int year)> onPicked,
                     QWidget *parent = nullptr);

    [[nodiscard]] QListWidget *years() const { return m_years; }
    void pick(int year);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void(int)> m_onPicked;
    QListWidget *m_years = nullptr;
    QDate m_selected;
};

} // namespace tovra::quiz
