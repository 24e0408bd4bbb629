#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace tovra::ekyc {

/// The border of the identity forms' fields: radius 12, the error colour while `error`.
[[nodiscard]] QString ekycInformationFieldStyle(bool error, bool disabled = false);

/// A labelled text field of the identity forms. Takes its value once, at creation; reports
/// every edit, and that first value, through `onChanged`.
class EkycInformationTextField final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString label;
        /// Fixed text at the field's start ("+84").
        QString prefix;
        QString value;
        QString placeholder;
        std::function<void(const QString &)> onChanged;
        bool error = false;
        bool numeric = false;
    };

    explicit EkycInformationTextField(Args args, QWidget *parent = nullptr);

    void setError(bool error);
    [[nodiscard]] bool isError() const { return m_error; }
    [[nodiscard]] QLineEdit *lineEdit() const { return m_edit; }

private:
    QWidget *m_frame = nullptr;
    QLineEdit *m_edit = nullptr;
    bool m_error = false;
};

} // namespace tovra::ekyc
