# The narration player; its Qt Multimedia backend is the module tovra_audio.
list(APPEND TOVRA_PART_SOURCES
        audio/audio_player.cpp audio/audio_player.h audio/audio_backend.h)
