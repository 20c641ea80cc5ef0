// Entry point of the player module: the program asks it for a player by kind.
#include "platform/FluidSynthPlayer.h"
#include "platform/QtMediaPlayer.h"
#include "platform/ThreadedMediaPlayer.h"

extern "C" Q_DECL_EXPORT MediaPlayer *sorvelCreateMediaPlayer(int kind)
{
    // 0: chapter recordings, 1: background music.
    if (kind == 1)
        return new FluidSynthPlayer();
    // The recordings play on a thread of their own: the media backend may block.
    return new ThreadedMediaPlayer([] { return new QtMediaPlayer(); });
}
