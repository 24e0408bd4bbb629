/*
 * Carries text input between a host widget's Qt events and the document. An event filter opens and
 * closes the input connection with focus, and turns typed keys and input method events into deltas
 * that the software keyboard handler applies. The document and selection are then serialized into
 * m_value, the text that answers input method queries and is sent to the platform. Composer
 * changes from elsewhere are serialized the same way. Two flags keep this loop from feeding
 * itself, one while deltas are applied and one while a composition is reset.
 */
#include "document_editor/input/document_ime_interactor.h"

#include "document_editor/core/document_composer.h"
#include "document_editor/core/document_editor.h"
#include "document_editor/core/document_layout.h"
#include "document_editor/infrastructure/floating_cursor_controller.h"
#include "document_editor/input/input_logs.h"
#include "document_editor/input/input_method_deltas.h"
#include "document_editor/input/software_keyboard_handler.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace tovra::document_editor {
namespace {

// Format characters such as the zero-width joiner belong to the text they hold together.
bool isPrintable(const QString &text)
{
    // Surrogates pass because characters beyond 16 bits, such as many emoji, arrive as two QChars
    // that isPrint rejects one by one. A single control character fails the whole text, so the
    // "\b" of Backspace is not typed.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format;
    });
}

// The keys whose shortcuts belong to the editor while it has focus.
bool isEditorShortcut(const EditorKeyEvent &event)
{
    static const int keys[] = {Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_A, Qt::Key_B, Qt::Key_I};
    return isPrimaryShortcutKeyPressed(event) &&
           std::find(std::begin(keys), std::end(keys), event.key) != std::end(keys);
}

} // namespace

// The host must not be null, as it is used at once. Without a given connection, one is made over
// the host.
DocumentImeInteractor::DocumentImeInteractor(QWidget *host, const EditContext &editContext,
                                             SoftwareKeyboardHandler &softwareKeyboardHandler,
                                             KeyboardActions keyboardActions,
                                             FloatingCursorController *floatingCursorController,
                                             bool autofocus,
                                             std::unique_ptr<TextInputConnection> connection)
    : QObject()
    , m_host(host)
    , m_editContext(editContext)
    , m_softwareKeyboardHandler(softwareKeyboardHandler)
    , m_keyboardActions(std::move(keyboardActions))
    , m_floatingCursorController(floatingCursorController)
    , m_connection(connection ? std::move(connection)
                              : std::make_unique<QtTextInputConnection>(host))
{
    host->setAttribute(Qt::WA_InputMethodEnabled, true);
    // A widget without a focus policy would not take focus from clicks or Tab; a policy the host
    // already has is kept.
    if (host->focusPolicy() == Qt::NoFocus)
        host->setFocusPolicy(Qt::StrongFocus);
    // Installed before focus is requested below, so the resulting FocusIn is seen.
    host->installEventFilter(this);
    m_selectionListener =
        m_editContext.composer.selectionNotifier().addListener([this] { onComposerChange(); });
    m_configurationListener = m_editContext.composer.imeConfigurationNotifier().addListener(
        [this] { onClientWantsDifferentImeConfiguration(); });
    if (autofocus)
        host->setFocus(Qt::OtherFocusReason);
    // Covers a host that was focused before the filter existed. If FocusIn has already attached,
    // attachToIme returns at once.
    if (host->hasFocus())
        onFocusChange(true);
}

DocumentImeInteractor::~DocumentImeInteractor()
{
    // Detaching clears the selection and so notifies the composer's listeners; they are removed
    // only afterwards, before this object goes away.
    detachFromIme();
    m_editContext.composer.imeConfigurationNotifier().removeListener(m_configurationListener);
    m_editContext.composer.selectionNotifier().removeListener(m_selectionListener);
    if (m_host)
        m_host->removeEventFilter(this);
}

bool DocumentImeInteractor::isAttachedToIme() const
{
    // The flag records that this object opened the connection; the connection itself knows whether
    // it is still the current one.
    return m_connectionOpen && m_connection->isCurrent();
}

bool DocumentImeInteractor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_host)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        onFocusChange(true);
        // The event is only observed, so the host still does its own focus handling.
        return false;
    case QEvent::FocusOut:
        onFocusChange(false);
        return false;
    case QEvent::ShortcutOverride: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver the keys as a normal KeyPress instead of
        // triggering a matching shortcut, such as a window's own Ctrl+B.
        if (isEditorShortcut(EditorKeyEvent::fromQKeyEvent(*keyEvent))) {
            keyEvent->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        return handleKeyPress(*static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        // Releases never act, and the keyboard actions report them as handled.
        return !m_keyboardActions.empty();
    case QEvent::InputMethod:
        // What an input method commits while it is told to drop its composition is dropped too.
        if (!m_isResettingComposition)
            handleInputMethodEvent(*static_cast<QInputMethodEvent *>(event));
        event->accept();
        return true;
    case QEvent::InputMethodQuery: {
        auto *query = static_cast<QInputMethodQueryEvent *>(event);
        // One event can ask for several values as bits of a mask, and each needs its own answer. A
        // mask of 0x3 asks for ImEnabled and ImCursorRectangle together.
        for (int bit = 0; bit < 32; ++bit) {
            const auto one = Qt::InputMethodQuery(1u << bit);
            if (query->queries() & one)
                query->setValue(one, inputMethodQuery(one));
        }
        query->accept();
        return true;
    }
    default:
        return false;
    }
}

// Offers the key to the keyboard actions first, then handles Tab, plain Return and printable text,
// in that order. True keeps the event from the host; false lets it go on there.
bool DocumentImeInteractor::handleKeyPress(const QKeyEvent &event)
{
    const EditorKeyEvent keyEvent = EditorKeyEvent::fromQKeyEvent(event);
    if (!m_keyboardActions.empty() &&
        runKeyboardActions(m_keyboardActions, m_editContext, keyEvent))
        return true;
    // The steps below edit at the selection, so without one the key is left to the host; the
    // keyboard actions have had their chance by then.
    if (!m_editContext.composer.selection())
        return false;
    // Tab belongs to the editor: outside a list item it does nothing rather than take the
    // focus and the caret away.
    const bool tab = keyEvent.key == Qt::Key_Tab || keyEvent.key == Qt::Key_Backtab;
    // Shift is not tested, so Shift+Tab is swallowed as well, while Ctrl+Tab passes on.
    if (tab && !keyEvent.control && !keyEvent.alt && !keyEvent.meta)
        return true;
    // The desktop has no action button: Return is its newline action, and plain typed text is
    // what a phone's input method would have sent as an insertion.
    const bool enter = keyEvent.key == Qt::Key_Return || keyEvent.key == Qt::Key_Enter;
    if (enter && !keyEvent.shift && !keyEvent.control && !keyEvent.alt && !keyEvent.meta) {
        performAction(TextInputAction::newline);
        return true;
    }
    // AltGr arrives as Control with Alt on Windows and types a character.
    const bool altGr = keyEvent.control && keyEvent.alt;
    // Ctrl+S has Control without Alt and is refused; AltGr+E producing "€" has both and is typed.
    if (isPrintable(keyEvent.text) && ((!keyEvent.control && !keyEvent.meta) || altGr)) {
        // Typed text goes through the same deltas as an input method commit, so both share one way
        // of editing and syncing.
        updateEditingValueWithDeltas(
            deltasForInputMethodEdit(m_value, InputMethodEdit{keyEvent.text}));
        return true;
    }
    return false;
}

void DocumentImeInteractor::handleInputMethodEvent(const QInputMethodEvent &event)
{
    InputMethodEdit edit{event.commitString(), event.preeditString()};
    edit.replacementStart = event.replacementStart();
    edit.replacementLength = event.replacementLength();
    for (const auto &attribute : event.attributes()) {
        // If several cursor attributes arrive, the last one wins; other attribute types are
        // ignored.
        if (attribute.type == QInputMethodEvent::Cursor)
            edit.preeditCursor = attribute.start;
    }
    // The deltas are worked out against m_value, so it has to match the document before the event
    // is handled.
    updateEditingValueWithDeltas(deltasForInputMethodEdit(m_value, edit));
}

QVariant DocumentImeInteractor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method's surrounding text leaves out what it is still composing.
    const TextRange composing = m_value.composing;
    const int composingLength = composing.isValid() ? composing.end - composing.start : 0;
    // Maps an offset in the full text to one in the text without the composition. With composing 6
    // to 9, offset 4 stays 4, offsets 7 and 9 both give 6, and offset 12 gives 9.
    const auto withoutComposing = [&](int offset) {
        if (composingLength == 0 || offset <= composing.start)
            return offset;
        return std::max(composing.start, offset - composingLength);
    };
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImEnterKeyType:
        return int(Qt::EnterKeyReturn);
    // For "hello wor" with "wor" being composed, this answers "hello ".
    case Qt::ImSurroundingText:
        return composingLength == 0
                   ? m_value.text
                   : m_value.text.left(composing.start) + m_value.text.mid(composing.end);
    case Qt::ImCursorPosition:
        // An unset selection can hold a negative offset, which is answered as 0.
        return withoutComposing(std::max(m_value.selection.extentOffset, 0));
    case Qt::ImAnchorPosition:
        return withoutComposing(std::max(m_value.selection.baseOffset, 0));
    // Cut from the full text, so the offsets are used without the mapping above.
    case Qt::ImCurrentSelection:
        return m_value.selection.isValid()
                   ? m_value.text.mid(m_value.selection.start(),
                                      m_value.selection.end() - m_value.selection.start())
                   : QString();
    // The caret is at the selection's extent; its rectangle is moved from document to host
    // coordinates, where Qt expects it. Without a layout, selection or position rectangle the
    // answer is an empty one.
    case Qt::ImCursorRectangle: {
        const auto *layout = m_editContext.documentLayout();
        const auto &selection = m_editContext.composer.selection();
        if (!layout || !selection)
            return QRectF();
        const auto rect = layout->getRectForPosition(selection->extent);
        if (!rect)
            return QRectF();
        return QRectF(layout->getAncestorOffsetFromDocumentOffset(rect->topLeft(), m_host),
                      rect->size());
    }
    default:
        return {};
    }
}

void DocumentImeInteractor::onFocusChange(bool hasFocus)
{
    if (hasFocus) {
        imeLog(LogLevel::fine, QStringLiteral("Gained focus"));
        attachToIme();
    } else {
        imeLog(LogLevel::fine, QStringLiteral("Lost focus"));
        detachFromIme();
    }
}

void DocumentImeInteractor::attachToIme()
{
    // Focus and composer changes both lead here, so a second call must do nothing.
    if (m_connectionOpen)
        return;
    imeLog(LogLevel::fine, QStringLiteral("Attaching TextInputClient to TextInput"));
    m_connection->open(createInputConfiguration());
    // Set before the sync, because setCurrentTextEditingValue sends nothing while the flag is off.
    m_connectionOpen = true;
    syncImeWithDocumentAndComposer();
    m_connection->show();
    // Sent unconditionally: the sync skips sending when there is no selection or the value equals
    // the last one sent, yet a newly opened connection still needs the text.
    m_connection->setEditingState(m_value);
    imeLog(LogLevel::fine,
           QStringLiteral("Is attached to input client? ") +
               (isAttachedToIme() ? QStringLiteral("true") : QStringLiteral("false")));
}

void DocumentImeInteractor::detachFromIme()
{
    if (!m_connectionOpen)
        return;
    imeLog(LogLevel::fine, QStringLiteral("Detaching TextInputClient from TextInput."));
    // Closed before the selection is cleared: clearing it calls back here.
    m_connectionOpen = false;
    // Losing focus therefore also removes the document's selection.
    m_editContext.composer.clearSelection();
    m_connection->close();
}

// Follows the selection: none closes the connection, one without a connection opens it, and one
// with a connection sends the text again.
void DocumentImeInteractor::onComposerChange()
{
    const auto &selection = m_editContext.composer.selection();
    imeLog(LogLevel::fine, QStringLiteral("Document composer (") +
                               (selection ? selection->toString() : QStringLiteral("none")) +
                               QStringLiteral(") changed."));
    if (!selection) {
        detachFromIme();
    } else if (m_connectionOpen) {
        // One edit may change the composer several times; updateEditingValueWithDeltas syncs once
        // at the end instead.
        if (m_isApplyingDeltas)
            return;
        m_connection->show();
        imeLog(LogLevel::fine,
               QStringLiteral("Document composer changed while attached to IME. "
                              "Re-serializing the document and sending to the IME."));
        // A desktop input method cannot be told where its composing text went: the text stays
        // as typed and the composition ends, or the next step would replace other text.
        const bool wasComposing = m_value.composing.isValid() && !m_value.composing.isCollapsed();
        // Passing nullopt would keep the old composing range, so an ended composition needs the
        // explicit empty one. The sync overwrites m_value, which is why wasComposing is read
        // before it.
        syncImeWithDocumentAndComposer(wasComposing ? std::optional<TextRange>(TextRange::empty())
                                                    : std::nullopt);
        if (wasComposing) {
            // The composed text is already in the document, so a commit sent in answer to the
            // reset would insert it twice. The flag covers only events that arrive during the
            // call.
            m_isResettingComposition = true;
            m_connection->resetComposition();
            m_isResettingComposition = false;
        }
    } else {
        attachToIme();
    }
}

void DocumentImeInteractor::onClientWantsDifferentImeConfiguration()
{
    // Nothing to update; the next attach builds its configuration afresh.
    if (!m_connectionOpen)
        return;
    imeLog(LogLevel::fine,
           QStringLiteral("Updating IME to use new config with action button: newline"));
    m_connection->updateConfiguration(createInputConfiguration());
}

TextInputConfiguration DocumentImeInteractor::createInputConfiguration() const
{
    TextInputConfiguration configuration;
    if (m_host) {
        const QPalette palette = m_host->palette();
        // Lightness runs from 0 to 255, so a window colour of #202020, at 32, asks for a dark
        // keyboard.
        configuration.darkKeyboard = palette.color(QPalette::Window).lightness() < 128;
    }
    return configuration;
}

// Applies the deltas to the document through the keyboard handler, then rebuilds m_value from the
// result and tells the input method what the document really holds.
void DocumentImeInteractor::updateEditingValueWithDeltas(const TextEditingDeltas &deltas)
{
    imeLog(LogLevel::fine, QStringLiteral("Received edit deltas from platform: %1 deltas")
                               .arg(qsizetype(deltas.size())));
    for (const auto &delta : deltas)
        imeLog(LogLevel::fine, toString(delta));
    // The last delta is read below, which an empty list does not have.
    if (deltas.empty())
        return;

    const TextEditingValue before = m_value;
    {
        // Cleared on every way out, or the editor would stop talking to the input method.
        struct ApplyingDeltas
        {
            bool &flag;
            explicit ApplyingDeltas(bool &f) : flag(f) { flag = true; }
            ~ApplyingDeltas() { flag = false; }
        } applying(m_isApplyingDeltas);
        m_softwareKeyboardHandler.applyDeltas(deltas);
    }
    // Runs after the flag is cleared, as otherwise the new value would be stored but not sent. The
    // last delta carries the composing range that holds once all of them are applied.
    syncImeWithDocumentAndComposer(composingOf(deltas.back()));

    const bool changedText = std::any_of(deltas.cbegin(), deltas.cend(),
                                         [](const auto &delta) { return !isNonTextUpdate(delta); });
    // The document may turn an edit down: the input method then believes in "abc" while the value
    // is still "ab". As that equals the last value sent, the sync has skipped it, so it is sent
    // here regardless.
    if (changedText && m_value == before) {
        imeLog(LogLevel::fine,
               QStringLiteral("Sending forceful update to IME because our local TextEditingValue "
                              "didn't change, but the IME may have"));
        if (m_connectionOpen)
            m_connection->setEditingState(m_value);
        m_lastValueSentToPlatform = m_value;
    }
}

void DocumentImeInteractor::updateEditingValue(const TextEditingValue &value)
{
    imeLog(LogLevel::fine,
           QStringLiteral("Received new TextEditingValue from OS: ") + value.toString());
    // Replaces only the local value; the document is not edited.
    m_value = value;
}

void DocumentImeInteractor::performAction(TextInputAction action)
{
    m_softwareKeyboardHandler.performAction(action);
}

void DocumentImeInteractor::updateFloatingCursor(FloatingCursorDragState state,
                                                 const QPointF &offset)
{
    if (!m_floatingCursorController)
        return;
    // Ending the drag clears the offset; every other state passes it on.
    if (state == FloatingCursorDragState::end)
        m_floatingCursorController->setOffset(std::nullopt);
    else
        m_floatingCursorController->setOffset(offset);
}

void DocumentImeInteractor::connectionClosed()
{
    imeLog(LogLevel::fine, QStringLiteral("IME connection closed"));
    // Unlike detachFromIme, this keeps the selection, so the next composer change that still has
    // one attaches again.
    m_connectionOpen = false;
}

void DocumentImeInteractor::syncImeWithDocumentAndComposer(
    std::optional<TextRange> desiredComposingRange)
{
    const auto &selection = m_editContext.composer.selection();
    // With no selection to serialize, m_value stays as it was.
    if (!selection)
        return;
    auto serialization =
        std::make_unique<DocumentImeSerializer>(m_editContext.editor.document(), *selection);
    TextRange composing = desiredComposingRange.value_or(m_value.composing);
    // The previous serialization is still in m_serialization here, so the two can be compared
    // before it is replaced. When a leading placeholder disappears, the text moves left and the
    // composing range has to follow: with a placeholder of two characters, 3 to 6 would become 1
    // to 4.
    const bool placeholderWentAway = m_serialization && m_serialization->didPrependPlaceholder() &&
                                     !serialization->didPrependPlaceholder();
    if (placeholderWentAway && composing.start >= 0 && composing.end >= 0) {
        const int shift = int(DocumentImeSerializer::kPlaceholder.size());
        composing =
            TextRange{std::max(composing.start - shift, 0), std::max(composing.end - shift, 0)};
    }
    m_serialization = std::move(serialization);
    TextEditingValue value = m_serialization->toTextEditingValue();
    value.composing = composing;
    setCurrentTextEditingValue(std::move(value));
}

void DocumentImeInteractor::setCurrentTextEditingValue(TextEditingValue value)
{
    const int length = int(value.text.size());
    TextRange &composing = value.composing;
    // Forces the range into the text, the end first because the start is limited by it. In a text
    // of 5 characters, 3 to 9 becomes 3 to 5, a reversed 4 to 2 becomes 2 to 2, and -1 to -1
    // becomes a collapsed 0 to 0.
    if (!composing.isValid() || !composing.isNormalized() || composing.end > length) {
        composing.end = std::min(std::max(composing.end, 0), length);
        composing.start = std::max(std::min(composing.start, composing.end), 0);
    }
    // Stored even when nothing is sent below, because queries and the next deltas read it.
    m_value = std::move(value);
    if (m_isApplyingDeltas) {
        imeLog(LogLevel::fine,
               QStringLiteral("Ignoring new TextEditingValue because we're applying deltas"));
        return;
    }
    // Sending an unchanged value would only disturb the input method.
    if (m_value == m_lastValueSentToPlatform) {
        imeLog(LogLevel::fine,
               QStringLiteral("Ignoring new TextEditingValue because it's the same as the existing "
                              "one: ") +
                   m_value.toString());
        return;
    }
    imeLog(LogLevel::fine,
           QStringLiteral("Sending new text editing value to OS: ") + m_value.toString());
    if (m_connectionOpen)
        m_connection->setEditingState(m_value);
    // Recorded even without a connection; attachToIme does not consult it when it sends the first
    // value.
    m_lastValueSentToPlatform = m_value;
}

} // namespace tovra::document_editor
