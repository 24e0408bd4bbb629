// The system audio player where nothing can play: Qt Multimedia would end the process.
#include "platform/audio/audio_player.h"
#include "support/run_task.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace tovra {
namespace {

TEST(SystemAudioPlayer, WithoutAMultimediaBackEndTheNarrationFailsAndTheAppGoesOn)
{
    qputenv("QT_MEDIA_BACKEND", "none-such");
    auto player = createSystemAudioPlayer();
    EXPECT_THROW(test::runTask(player->setUrl(QStringLiteral("file:///lesson.mp3"))),
                 std::runtime_error);
    test::runTask(player->setVolume(1.0));
    test::runTask(player->play());
    test::runTask(player->seek(1000));
    test::runTask(player->stop());
    qunsetenv("QT_MEDIA_BACKEND");
}

} // namespace
} // namespace tovra
