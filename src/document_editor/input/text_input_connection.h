#pragma once

#include "document_editor/input/text_editing_value.h"

#include <QPointer>

class QWidget;

namespace tovra::document_editor {

/// What the editor asks of the platform's input method.
struct TextInputConfiguration
{
    bool multiline = true;
    TextInputAction inputAction = TextInputAction::newline;
    bool darkKeyboard = false;
    bool sentenceCapitalization = true;
    bool enableDeltaModel = true;
    bool smartDashes = true;
    bool smartQuotes = true;

    bool operator==(const TextInputConfiguration &) const = default;
};

/// The editor's connection to the platform's input method.
class TextInputConnection
{
public:
    virtual ~TextInputConnection() = default;

    virtual void open(const TextInputConfiguration &configuration) = 0;
    /// True while this connection is open and the input method's current one.
    [[nodiscard]] virtual bool isCurrent() const = 0;
    virtual void show() = 0;
    virtual void setEditingState(const TextEditingValue &value) = 0;
    virtual void updateConfiguration(const TextInputConfiguration &configuration) = 0;
    /// Ends the input method's composition without committing it.
    virtual void resetComposition() = 0;
    virtual void close() = 0;
};

/// Qt's input method pulls its state from the focused widget; the connection tells it when the
/// widget's answers have changed.
class QtTextInputConnection final : public TextInputConnection
{
public:
    explicit QtTextInputConnection(QWidget *host) : m_host(host) {}

    void open(const TextInputConfiguration &configuration) override;
    [[nodiscard]] bool isCurrent() const override;
    void show() override;
    void setEditingState(const TextEditingValue &value) override;
    void updateConfiguration(const TextInputConfiguration &configuration) override;
    void resetComposition() override;
    void close() override;
    [[nodiscard]] const TextInputConfiguration &configuration() const { return m_configuration; }

private:
    QPointer<QWidget> m_host;
    TextInputConfiguration m_configuration;
    bool m_open = false;
};

} // namespace tovra::document_editor
