/*
 * Puts plain text on the system clipboard and reads it back through Qt. Writing happens at once;
 * reading is queued on the application object, and the clipboard is looked at when that queued
 * call runs, not when the read was requested.
 */
#include "document_editor/default_editor/editor_clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

namespace tovra::document_editor {

namespace {

class SystemClipboard final : public EditorClipboard
{
public:
    void setPlainText(const QString &text) override
    {
        if (auto *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }

    void readPlainText(std::function<void(std::optional<QString>)> done) override
    {
        // Delivered from the event loop, as an asynchronous platform read would be.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done)] {
                // The clipboard needs a GUI application, so under a plain QCoreApplication the
                // cast gives null and the read answers none.
                auto *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                      ? QGuiApplication::clipboard()
                                      : nullptr;
                if (!clipboard) {
                    done(std::nullopt);
                    return;
                }
                const QString text = clipboard->text();
                // Only a null string counts as no text; an empty one that is not null is still
                // delivered.
                done(text.isNull() ? std::nullopt : std::optional<QString>(text));
            },
            Qt::QueuedConnection);
    }
};

} // namespace

std::unique_ptr<EditorClipboard> makeSystemClipboard()
{
    return std::make_unique<SystemClipboard>();
}

} // namespace tovra::document_editor
