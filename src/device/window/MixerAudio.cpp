/*
 * Plays audio sources through SDL_mixer, on one of its channels or on its single music stream.
 * play offers a looping, woken source to stream first and falls back to a channel; until open has
 * succeeded it only queues woken sources in pending_, which open then starts. owners_ and
 * musicOwners_ record which source holds what, so that stop, muteChanged and forget can find its
 * sound. These tables hold plain pointers, so a woken source must be passed to forget before it is
 * destroyed.
 */
#include "device/window/MixerAudio.h"

#include <filesystem>

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "device/ClipName.h"
#include "device/window/Mixer.h"
#include "engine/audio/AudioSource.h"

namespace device {

MixerAudio::~MixerAudio() { close(); }

bool MixerAudio::open(const std::string& folder, std::string* error) {
    if (open_) return true;
    folder_ = folder;
    if (!mix::load(error)) return false;
    if (mix::OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = Mix_GetError();
        return false;
    }
    mix::AllocateChannels(channels);
    // Set before the queue is played, because play would otherwise put each source back into
    // pending_.
    open_ = true;
    for (engine::AudioSource* source : std::exchange(pending_, {})) play(*source);
    return true;
}

void MixerAudio::close() {
    if (!open_) return;
    // Channels are halted before their chunks are freed, and both chunks and music go before the
    // device closes.
    mix::HaltChannel(-1);
    stopMusic();
    for (auto& [clip, c] : chunks_)
        if (c) mix::FreeChunk(c);
    chunks_.clear();
    std::fill(owners_.begin(), owners_.end(), nullptr);
    mix::CloseAudio();
    open_ = false;
}

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
    const auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!safeClipName(clip)) {
        log_.warning("audio clip \"" + clip + "\": not a clip name; it stays silent");
    } else {
        c = mix::LoadWAV(path(clip).c_str());
        // Taking an error code keeps exists from throwing; it only picks which warning is logged.
        std::error_code missing;
        if (!c && !std::filesystem::exists(path(clip), missing))
            log_.warning("audio clip \"" + clip + "\": " + path(clip) + " does not exist; it stays silent");
        else if (!c)
            log_.warning("audio clip \"" + clip + "\": cannot read " + path(clip) + ": " + Mix_GetError());
    }
    // A failed clip is stored as null too, so it is neither read nor reported again until close
    // clears the table.
    chunks_.emplace(clip, c);
    return c;
}

// An owner entry outlives its sound, so the channel must also still be playing to count. The -1
// for "none" is also what PlayChannel takes as "any free channel", and play passes it straight on.
int MixerAudio::channelOf(const engine::AudioSource& source) const {
    for (int ch = 0; ch < channels; ++ch)
        if (owners_[static_cast<std::size_t>(ch)] == &source && mix::Playing(ch)) return ch;
    return -1;
}

int MixerAudio::volume(const engine::AudioSource& source) const {
    const bool audible = !silenced_ && !source.mute();
    // Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90.
    // Out-of-range volumes are clamped first.
    return audible ? static_cast<int>(std::clamp(source.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f) : 0;
}

void MixerAudio::applyVolume(int channel, const engine::AudioSource& source) const {
    mix::Volume(channel, volume(source));
}

void MixerAudio::applyMusicVolume() const {
    // The stream has one volume for all its owners: with one at 0.5 and another muted, the values
    // are 64 and 0, and the music plays at 64.
    int loudest = 0;
    for (const auto* owner : musicOwners_) loudest = std::max(loudest, volume(*owner));
    mix::VolumeMusic(loudest);
}

void MixerAudio::stopMusic() {
    // The owners and clip name are cleared even when no music is loaded, so this may be called in
    // any state.
    musicOwners_.clear();
    musicClip_.clear();
    if (!music_) return;
    mix::HaltMusic();
    mix::FreeMusic(music_);
    music_ = nullptr;
}

void MixerAudio::leaveStream(const engine::AudioSource& source) {
    const auto it = std::find(musicOwners_.begin(), musicOwners_.end(), &source);
    if (it == musicOwners_.end()) return;
    musicOwners_.erase(it);
    // The last owner to leave ends the music; otherwise the volume is worked out again, as the
    // loudest may have left.
    if (musicOwners_.empty()) stopMusic();
    else applyMusicVolume();
}

// Plays a looping source on the music stream: joins it when it streams the same clip,
// starts it when it is free (or only this source's); false when the source should take a
// channel instead.
bool MixerAudio::stream(engine::AudioSource& source) {
    // A sole owner that plays again restarts the stream, perhaps with a new clip. When others
    // share it, the music runs on undisturbed and the source is listed just once.
    const bool mine = musicOwners_.size() == 1 && musicOwners_.front() == &source;
    if (music_ && !mine && musicClip_ == source.clip) {
        if (std::find(musicOwners_.begin(), musicOwners_.end(), &source) == musicOwners_.end())
            musicOwners_.push_back(&source);
        applyMusicVolume();
        return true;
    }
    if (music_ && !mine) return false;
    // Reached only when the stream is free or belongs to this source alone, so no other source
    // loses its music.
    stopMusic();
    if (!safeClipName(source.clip)) return false;  // the channel path reports it
    music_ = mix::LoadMUS(path(source.clip).c_str());
    if (!music_) return false;
    musicClip_ = source.clip;
    musicOwners_ = {&source};
    // Set before the music starts, so that it does not begin at the volume of whatever streamed
    // last.
    applyMusicVolume();
    if (mix::PlayMusic(music_, -1) != 0) {
        stopMusic();
        return false;
    }
    return true;
}

void MixerAudio::play(engine::AudioSource& source) {
    if (!open_) {
        // Only a woken source tells us when it goes away; any other is not kept for later.
        if (source.hasWoken() && std::find(pending_.begin(), pending_.end(), &source) == pending_.end())
            pending_.push_back(&source);
        return;
    }
    // Only woken sources may stream, since musicOwners_ keeps their address until stop or forget
    // removes it.
    if (source.loop && source.hasWoken() && stream(source)) return;
    Mix_Chunk* c = chunk(source.clip);
    if (!c) return;
    // Playing a source again restarts it on its channel.
    int channel = channelOf(source);
    if (channel >= 0) mix::HaltChannel(channel);
    channel = mix::PlayChannel(channel, c, source.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this sound is dropped
    // A mixer channel keeps its volume from one sound to the next, so it is set on each play.
    applyVolume(channel, source);
    // Drops entries left from sounds that have ended: a source that finished on channel 2 and now
    // starts on channel 0 must own only channel 0.
    for (auto& owner : owners_)
        if (owner == &source) owner = nullptr;
    // Only a woken source tells us when it goes away; any other plays unowned to its end.
    owners_[static_cast<std::size_t>(channel)] = source.hasWoken() ? &source : nullptr;
}

void MixerAudio::stop(engine::AudioSource& source) {
    // Also cancels a start still waiting for the device to open.
    std::erase(pending_, &source);
    if (!open_) return;
    leaveStream(source);
    if (const int channel = channelOf(source); channel >= 0) mix::HaltChannel(channel);
}

void MixerAudio::muteChanged(engine::AudioSource& source) {
    if (!open_) return;
    if (std::find(musicOwners_.begin(), musicOwners_.end(), &source) != musicOwners_.end()) applyMusicVolume();
    if (const int channel = channelOf(source); channel >= 0) applyVolume(channel, source);
}

void MixerAudio::forget(engine::AudioSource& source) {
    std::erase(pending_, &source);
    if (open_) leaveStream(source);
    // Goes by owners_ alone, unlike channelOf, because a finished sound still leaves its source's
    // address there. If it stayed, a later source at the same address could be taken for the
    // owner.
    for (int ch = 0; ch < channels; ++ch) {
        auto& owner = owners_[static_cast<std::size_t>(ch)];
        if (owner != &source) continue;
        if (open_) mix::HaltChannel(ch);
        owner = nullptr;
    }
}

void MixerAudio::setSilenced(bool silenced) {
    // Kept even while the device is closed, as volume reads it for whatever starts after opening.
    silenced_ = silenced;
    if (!open_) return;
    applyMusicVolume();
    for (int ch = 0; ch < channels; ++ch)
        if (const auto* owner = owners_[static_cast<std::size_t>(ch)]; owner && mix::Playing(ch))
            applyVolume(ch, *owner);
}

void MixerAudio::setPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        // Channels and the music stream pause separately in the mixer; -1 means every channel.
        mix::Pause(-1);
        mix::PauseMusic();
    } else {
        mix::Resume(-1);
        mix::ResumeMusic();
    }
}

}  // namespace device
