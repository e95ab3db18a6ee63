/*
 * Gives each sound source that plays a numbered voice and passes its requests on to the page's
 * Module.audio. A new number is taken for each start, and voices_ keeps it for woken sources, so
 * that later stop and mute calls find the voice by the source's address. Until clipsMade is
 * called, a looping source starts without a check of its clip; that call then checks the sources
 * still held.
 */
#include "device/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "device/ClipName.h"
#include "engine/audio/AudioSource.h"

namespace device {

namespace {

EM_JS(int, audioHas, (const char* clip), { return Module.audio.has(UTF8ToString(clip)) ? 1 : 0; });
EM_JS(void, audioPlay, (int voice, const char* clip, int loop, float volume),
      { Module.audio.play(voice, UTF8ToString(clip), loop !== 0, volume); });
EM_JS(void, audioStop, (int voice), { Module.audio.stop(voice); });
EM_JS(void, audioVolume, (int voice, float volume), { Module.audio.volume(voice, volume); });
EM_JS(int, audioPlaying, (int voice), { return Module.audio.playing(voice) ? 1 : 0; });
EM_JS(void, audioSilence, (int on), { Module.audio.silence(on !== 0); });
EM_JS(void, audioPause, (int on), { Module.audio.pause(on !== 0); });
EM_JS(void, audioRefresh, (), { Module.audio.refresh(); });

}  // namespace

WebAudio::~WebAudio() {
    for (const auto& [source, voice] : voices_) audioStop(voice);
}

float WebAudio::volumeOf(const engine::AudioSource& source) const {
    return source.mute() ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f);
}

void WebAudio::warnMissing(const std::string& clip) {
    // Looking up a new clip adds it as false, so each name is logged once, however often it is
    // played.
    if (!warned_[clip]) log_.warning("audio clip \"" + clip + "\": not among the clips the game makes; it stays silent");
    warned_[clip] = true;
}

void WebAudio::play(engine::AudioSource& source) {
    if (!safeClipName(source.clip)) {
        warnMissing(source.clip);
        return;
    }
    // Too early to tell a missing clip from one not made yet, so a one-shot is dropped without a
    // warning.
    if (!clipsMade_ && !source.loop) return;
    if (clipsMade_ && !audioHas(source.clip.c_str())) {
        warnMissing(source.clip);
        return;
    }
    // Playing a source again restarts it. Only a woken source tells us when it goes away;
    // any other plays unowned to its end.
    stop(source);
    const int voice = nextVoice_++;
    audioPlay(voice, source.clip.c_str(), source.loop ? 1 : 0, volumeOf(source));
    // The key is a plain pointer: the entry must go, through stop or forget, before the source
    // does, or clipsMade would read a dead object.
    if (source.hasWoken()) voices_[&source] = voice;
}

void WebAudio::stop(engine::AudioSource& source) {
    const auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    audioStop(it->second);
    voices_.erase(it);
}

void WebAudio::muteChanged(engine::AudioSource& source) {
    const auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    // A voice that has played to its end leaves its entry behind; it is dropped here instead of
    // having its volume set.
    if (!audioPlaying(it->second)) {
        voices_.erase(it);
        return;
    }
    audioVolume(it->second, volumeOf(source));
}

void WebAudio::forget(engine::AudioSource& source) { stop(source); }

void WebAudio::clipsMade() {
    clipsMade_ = true;
    // Comes before the loop, so that audioHas answers for the clips just made.
    audioRefresh();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (audioHas(it->first->clip.c_str())) {
            ++it;
            continue;
        }
        warnMissing(it->first->clip);
        audioStop(it->second);
        it = voices_.erase(it);
    }
}

void WebAudio::setSilenced(bool silenced) { audioSilence(silenced ? 1 : 0); }

void WebAudio::setPaused(bool paused) { audioPause(paused ? 1 : 0); }

}  // namespace device
