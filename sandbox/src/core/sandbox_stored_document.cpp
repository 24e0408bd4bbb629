/*
 * Turns a stored document's fields into JSON text once and returns the kept text afterwards.
 */
#include "sandbox_stored_document.h"

#include "core/json/json_reader.h"

namespace tovra::sandbox {

const QByteArray &StoredDocument::fieldsJson() const
{
    if (fieldsText.isEmpty())
        fieldsText = json::writeBytes(fields);
    return fieldsText;
}

} // namespace tovra::sandbox
