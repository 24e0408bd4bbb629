#pragma once

#include "widgets/controls/tap_area.h"

#include <QCoroTask>
#include <QDate>

#include <functional>
#include <optional>

class QLineEdit;

namespace tovra::ekyc {

/// A labelled, read-only date field of the identity forms; a tap opens the date picker.
class EkycInformationDatePicker final : public TapArea
{
    Q_OBJECT

public:
    /// The picker from `initial`; none when cancelled.
    using OpenPicker = std::function<QCoro::Task<std::optional<QDate>>(QDate initial)>;

    struct Args
    {
        QString label;
        std::optional<QDate> value;
        std::function<void(std::optional<QDate>)> onChanged;
        bool error = false;
        OpenPicker openPicker;
    };

    explicit EkycInformationDatePicker(Args args, QWidget *parent = nullptr);

    void setError(bool error);
    [[nodiscard]] std::optional<QDate> date() const { return m_date; }
    [[nodiscard]] QString text() const;
    /// What a tap does.
    void openPicker();

private:
    [[nodiscard]] QCoro::Task<> pick();

    Args m_args;
    std::optional<QDate> m_date;
    QWidget *m_frame = nullptr;
    QLineEdit *m_edit = nullptr;
};

} // namespace tovra::ekyc
