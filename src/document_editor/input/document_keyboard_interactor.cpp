/*
 * Passes key presses and releases that reach the host widget through the list of keyboard actions,
 * using an event filter installed for the interactor's lifetime.
 */
#include "document_editor/input/document_keyboard_interactor.h"

#include <QKeyEvent>
#include <QWidget>

namespace tovra::document_editor {

DocumentKeyboardInteractor::DocumentKeyboardInteractor(QWidget *host,
                                                       const EditContext &editContext,
                                                       KeyboardActions keyboardActions,
                                                       bool autofocus)
    : QObject()
    , m_host(host)
    , m_editContext(editContext)
    , m_keyboardActions(std::move(keyboardActions))
{
    // A focus policy the host already has is kept.
    if (host->focusPolicy() == Qt::NoFocus)
        host->setFocusPolicy(Qt::StrongFocus);
    host->installEventFilter(this);
    if (autofocus)
        host->setFocus(Qt::OtherFocusReason);
}

DocumentKeyboardInteractor::~DocumentKeyboardInteractor()
{
    // The guarded pointer is null if the host was destroyed first.
    if (m_host)
        m_host->removeEventFilter(this);
}

bool DocumentKeyboardInteractor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto keyEvent = EditorKeyEvent::fromQKeyEvent(*static_cast<QKeyEvent *>(event));
    // The result becomes the filter's answer: true stops the key here, false lets the host handle
    // it as usual.
    return runKeyboardActions(m_keyboardActions, m_editContext, keyEvent);
}

} // namespace tovra::document_editor
