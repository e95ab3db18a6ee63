/*
 * Plays the clips of audio sources on a fixed set of SDL_mixer channels. A play request loads the
 * clip's WAV once, starts it on a channel and records the source as that channel's owner;
 * stopping, muting and silencing later find the channel through that record. Owner entries outlive
 * their sounds, so they count only while the channel is playing. A source must be forgotten before
 * it is destroyed, since the owners are plain pointers.
 */
#include "device/MixerAudio.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace device {

namespace {

// Clip names are asset paths like "sfx/lose": no absolute paths, no way out of the folder.
bool safeClip(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string::npos) return false;
    // rfind from position 0 tests the prefix only: "../x" and "sfx/../x" are refused, while
    // "sfx/a..b" passes.
    return clip != ".." && clip.rfind("../", 0) != 0 && clip.find("/../") == std::string::npos;
}

}  // namespace

MixerAudio::~MixerAudio() { close(); }

bool MixerAudio::open(const std::string& folder, std::string* error) {
    if (open_) return true;
    folder_ = folder;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = Mix_GetError();
        return false;
    }
    Mix_AllocateChannels(channels);
    open_ = true;
    return true;
}

void MixerAudio::close() {
    if (!open_) return;
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
    std::fill(owners_.begin(), owners_.end(), nullptr);
    Mix_CloseAudio();
    open_ = false;
}

// A refused or unreadable clip is cached as null too, so its warning is logged once and the disk
// isn't tried again until close empties the cache.
Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    const auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!safeClip(clip)) {
        log_.warning("audio clip \"" + clip + "\": not a clip name; it stays silent");
    } else {
        const std::string path = folder_ + "/" + clip + ".wav";
        c = Mix_LoadWAV(path.c_str());
        // With an error code, exists returns false instead of throwing.
        std::error_code missing;
        if (!c && !std::filesystem::exists(path, missing))
            log_.warning("audio clip \"" + clip + "\": " + path + " does not exist; it stays silent");
        else if (!c)
            log_.warning("audio clip \"" + clip + "\": cannot read " + path + ": " + Mix_GetError());
    }
    chunks_.emplace(clip, c);
    return c;
}

int MixerAudio::channelOf(const engine::AudioSource& source) const {
    for (int ch = 0; ch < channels; ++ch)
        if (owners_[static_cast<std::size_t>(ch)] == &source && Mix_Playing(ch)) return ch;
    return -1;
}

void MixerAudio::applyVolume(int channel, const engine::AudioSource& source) const {
    const bool audible = !silenced_ && !source.mute();
    const float volume = std::clamp(source.volume, 0.0f, 1.0f);
    // Rounds to the mixer's 0 to 128 scale: a volume of 0.7 gives 89.6 + 0.5, cut to 90.
    Mix_Volume(channel, audible ? static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f) : 0);
}

void MixerAudio::play(engine::AudioSource& source) {
    if (!open_) return;
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    // Playing a source again restarts it on its channel.
    int channel = channelOf(source);
    if (channel >= 0) Mix_HaltChannel(channel);
    // A channel of -1 lets the mixer pick a free one; a loop count of -1 repeats until halted, 0
    // plays once.
    channel = Mix_PlayChannel(channel, c, source.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    // A channel keeps the volume of its previous sound, so each start sets it anew.
    applyVolume(channel, source);
    // Drops the source's entry on any earlier channel, so it owns one at most.
    for (auto& owner : owners_)
        if (owner == &source) owner = nullptr;
    // Only a woken source tells us when it goes away; any other plays unowned to its end.
    owners_[static_cast<std::size_t>(channel)] = source.hasWoken() ? &source : nullptr;
}

void MixerAudio::stop(engine::AudioSource& source) {
    if (!open_) return;
    if (const int channel = channelOf(source); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::muteChanged(engine::AudioSource& source) {
    if (!open_) return;
    if (const int channel = channelOf(source); channel >= 0) applyVolume(channel, source);
}

// Clears the entry even when the sound has ended or the device is closed, so no pointer to the
// source remains.
void MixerAudio::forget(engine::AudioSource& source) {
    for (int ch = 0; ch < channels; ++ch) {
        auto& owner = owners_[static_cast<std::size_t>(ch)];
        if (owner != &source) continue;
        if (open_) Mix_HaltChannel(ch);
        owner = nullptr;
    }
}

void MixerAudio::setSilenced(bool silenced) {
    // Stored even while closed, so sounds started after opening obey it.
    silenced_ = silenced;
    if (!open_) return;
    for (int ch = 0; ch < channels; ++ch)
        if (const auto* owner = owners_[static_cast<std::size_t>(ch)]; owner && Mix_Playing(ch))
            applyVolume(ch, *owner);
}

void MixerAudio::setPaused(bool paused) {
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace device
