#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace tovra {

struct TextStyle;

/// The labelled rounded input of the sign-in and registration forms. Its validity is decided
/// when the focus leaves a non-empty field; while invalid it shows the error line and tints the
/// prefix icon. A hidden-text field has an eye button that shows or hides the text.
class RoundedTextFormField final : public QWidget
{
    Q_OBJECT

public:
    enum class KeyboardType : quint8 { text, emailAddress, visiblePassword, number, phone };
    enum class InputAction : quint8 { next, done };

    struct Args
    {
        QString errorText;
        QString header;
        KeyboardType keyboardType = KeyboardType::text;
        std::function<void(const QString &)> onChanged;
        std::function<void(const QString &)> onSubmitted;
        QString hint;
        QIcon prefixIcon;
        InputAction inputAction = InputAction::next;
        std::function<bool(const QString &)> validator;
        bool autocorrect = true;
        QStringList autofills;
        bool autofocus = false;
        std::optional<QFont> headerStyle;
        QString initialValue;
        bool isShowTextError = false;
        bool obscureText = false;
    };

    explicit RoundedTextFormField(Args args, QWidget *parent = nullptr);

    /// The parent rebuilt the field with new parameters.
    void setArgs(Args args);

    [[nodiscard]] bool isValid() const { return m_valid; }
    [[nodiscard]] bool isTextHidden() const { return m_passwordWisible; }
    [[nodiscard]] bool hasEyeButton() const { return m_eye != nullptr; }
    [[nodiscard]] bool isErrorShown() const;
    [[nodiscard]] QLineEdit *lineEdit() const { return m_edit; }
    [[nodiscard]] QString text() const;
    /// Presses the eye button as a tap would.
    void toggleEye();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusChanged(bool hasFocus);
    void render();

    Args m_args;
    bool m_valid = true;
    bool m_passwordWisible = false;
    QLabel *m_header = nullptr;
    QLineEdit *m_edit = nullptr;
    QLabel *m_error = nullptr;
    QAction *m_prefix = nullptr;
    QAction *m_eye = nullptr;
};

} // namespace tovra
