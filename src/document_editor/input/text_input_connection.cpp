/*
 * Forwards the editor's requests to the application-wide QInputMethod, which asks the focused
 * widget for its state instead of being handed it. Apart from opening and showing, calls reach the
 * input method only while this connection is open and its host has focus, so an unfocused editor
 * does not disturb another field's input.
 */
#include "document_editor/input/text_input_connection.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QWidget>

namespace tovra::document_editor {

void QtTextInputConnection::open(const TextInputConfiguration &configuration)
{
    m_configuration = configuration;
    m_open = true;
    if (m_host)
        m_host->setAttribute(Qt::WA_InputMethodEnabled, true);
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

bool QtTextInputConnection::isCurrent() const
{
    // The QPointer turns null when the host is destroyed, so a connection that outlives its widget
    // stops being current.
    return m_open && m_host && m_host->hasFocus();
}

void QtTextInputConnection::show()
{
    QGuiApplication::inputMethod()->show();
}

// The value goes unused, because the update makes Qt query the widget for it.
void QtTextInputConnection::setEditingState(const TextEditingValue &)
{
    if (isCurrent())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void QtTextInputConnection::updateConfiguration(const TextInputConfiguration &configuration)
{
    m_configuration = configuration;
    if (isCurrent())
        QGuiApplication::inputMethod()->update(Qt::ImHints | Qt::ImEnterKeyType);
}

void QtTextInputConnection::resetComposition()
{
    if (isCurrent())
        QGuiApplication::inputMethod()->reset();
}

void QtTextInputConnection::close()
{
    m_open = false;
}

} // namespace tovra::document_editor
