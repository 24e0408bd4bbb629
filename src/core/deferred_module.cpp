#include "core/deferred_module.h"

#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <stdexcept>

namespace tovra {

void *deferredModuleEntry(const QString &path, const char *entry)
{
    // Workers may ask first; the modules stay loaded for the rest of the run.
    static QMutex lock;
    static QHash<QString, std::shared_ptr<QLibrary>> modules;
    const QMutexLocker hold(&lock);
    std::shared_ptr<QLibrary> &module = modules[path];
    if (!module)
        module = std::make_shared<QLibrary>(path);
    void *symbol = reinterpret_cast<void *>(module->resolve(entry));
    if (!symbol)
        throw std::runtime_error("the module " + path.toStdString() +
                                 " does not load: " + module->errorString().toStdString());
    return symbol;
}

} // namespace tovra
