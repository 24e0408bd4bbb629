#include "app/app_fonts.h"

#include "core/debug_log.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace tovra {

namespace {

const char *const kAppRobotoFolders[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF",
    "/usr/share/fonts/truetype/roboto/hinted",
    "/usr/share/fonts/truetype/roboto",
};

/// Registers the Roboto faces of the first of `folders` that has any; how many.
int registerRobotoFaces(const QStringList &folders)
{
    for (const QString &path : folders) {
        const QDir dir(path);
        int loaded = 0;
        const QStringList files = dir.entryList({QStringLiteral("Roboto-*.ttf")}, QDir::Files);
        for (const QString &file : files) {
            if (QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0)
                ++loaded;
        }
        if (loaded > 0)
            return loaded;
    }
    return 0;
}

} // namespace

int loadAppFonts(const QString &folder)
{
    QStringList folders;
    if (!folder.isEmpty())
        folders.append(folder);
    if (const QString fromEnv = qEnvironmentVariable("TOVRA_FONTS_DIR"); !fromEnv.isEmpty())
        folders.append(fromEnv);
    int loaded = registerRobotoFaces(folders);
    // Installed system-wide, the faces are already in the font database: registering each
    // file again would read all twelve before the first frame.
    if (loaded == 0)
        loaded = int(QFontDatabase::styles(QStringLiteral("Roboto")).size());
    if (loaded == 0) {
        QStringList systemFolders;
        for (const char *path : kAppRobotoFolders)
            systemFolders.append(QString::fromLatin1(path));
        loaded = registerRobotoFaces(systemFolders);
    }
    if (loaded == 0) {
        debugLog(QStringLiteral("Roboto was not found; the system font is used"));
        return 0;
    }
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
    return loaded;
}

} // namespace tovra
