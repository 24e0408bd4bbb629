#pragma once

#include <QString>

#include <stdexcept>

namespace tovra::document_editor {

/// A failure of an editor model operation; `what()` is the message text in UTF-8.
class EditorException : public std::runtime_error
{
public:
    explicit EditorException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}

    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tovra::document_editor
