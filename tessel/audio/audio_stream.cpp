// AudioStream: layer combination, group membership, completion and reset of one sound.
#include "tessel/audio/audio_stream.h"

#include "platform/engine/assert.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_stream_manager.h"
#include "tessel/pools/ipoolable.h"

namespace Tessel {
namespace {

// Clip returns a reference, so this null pointer with static lifetime serves when there is no
// source; a local one would dangle.
const std::shared_ptr<Platform::AudioClip> kNoClip;

}  // namespace

AudioStream::AudioStream(Platform::AudioSource* source) : _source(source) {}

AudioStream* AudioStream::CreateFromSource(Platform::AudioSource* source) {
    PLATFORM_ASSERT(source, "a stream needs a sound source");
    return source->GetNode().AddComponent<AudioStream>(source);
}

AudioStream::Builder AudioStream::GetBuilder(Platform::AudioSource* source) {
    // Over the stream, not the source: the stream is reset, so a loop flag or clip the caller's source
    // still holds from earlier does not carry into this sound (a looping one would never complete).
    return Builder(static_cast<IAudioStream*>(CreateFromSource(source)));
}

AudioStream::Builder AudioStream::GetBuilder() {
    if (IAudioStreamManager* manager = AudioStreamManager::Instance()) return manager->GetStreamBuilder();
    // The factory is made at boot; without it the builder is empty and plays nothing.
    Platform::Log::Error("AudioStream: there is no AudioStreamManager to take a stream from");
    return Builder(static_cast<IAudioStream*>(nullptr));
}

IAudioStream* AudioStream::Play(std::shared_ptr<Platform::AudioClip> clip, Platform::AudioSource* source,
                                std::optional<float> volume, IAudioGroup* group,
                                std::optional<std::string> id, std::optional<bool> loop,
                                std::optional<bool> mute, std::optional<bool> pause,
                                std::optional<OverrideSettingsFlag> overrideGroupFlags, Callback onComplete) {
    // The local builder owns the stream until builder.Play hands it out. Each absent argument
    // leaves the value from the stream's reset in place, such as volume 1, and a null group
    // becomes the default group in Builder::Play.
    Builder builder = source ? GetBuilder(source) : GetBuilder();
    builder.SetClip(std::move(clip));
    if (group) builder.SetGroup(group);
    if (id) builder.SetID(std::move(*id));
    if (loop) builder.SetLoop(*loop);
    if (volume) builder.SetVolume(*volume);
    if (mute) builder.SetMute(*mute);
    if (pause) builder.SetPause(*pause);
    if (overrideGroupFlags) builder.SetOverrideGroupFlags(*overrideGroupFlags);
    if (onComplete) builder.SetOnComplete(std::move(onComplete));
    return builder.Play();
}

// ---- properties --------------------------------------------------------------------------------------

bool AudioStream::Loop() const {
    const Platform::AudioSource* source = _source.Get();
    return source && source->Loop();
}

const std::shared_ptr<Platform::AudioClip>& AudioStream::Clip() const {
    const Platform::AudioSource* source = _source.Get();
    return source ? source->Clip() : kNoClip;
}

void AudioStream::SetLoop(bool loop) {
    if (Platform::AudioSource* source = _source.Get()) source->SetLoop(loop);
}

void AudioStream::SetClip(std::shared_ptr<Platform::AudioClip> clip) {
    if (Platform::AudioSource* source = _source.Get()) source->SetClip(std::move(clip));
}

// Replaces the old flags rather than adding to them, then recomputes all three aspects, since one
// call may change several. With a muted group, passing Mute makes the stream audible at once,
// unless its own layer or the master is muted.
void AudioStream::SetOverrideGroupFlags(OverrideSettingsFlag flags) {
    _overrideGroupFlags = flags;
    InternalUpdate();
}

// ---- group and layers --------------------------------------------------------------------------------

void AudioStream::SetGroup(IAudioGroup* group) {
    // The old layer is left completely before `_group` changes, because the handlers combine with
    // whatever `_group` points to. Without this, changes in the old group would still call into
    // this stream.
    if (_group) {
        IAudioSettingsLayer& layer = _group->Settings();
        layer.OnMute().Unsubscribe(this, &AudioStream::OnMute);
        layer.OnPause().Unsubscribe(this, &AudioStream::OnPause);
        layer.OnVolumeChanged().Unsubscribe(this, &AudioStream::OnVolumeChanged);
        if (auto* concrete = dynamic_cast<AudioGroup*>(_group)) concrete->Remove(this);
    }
    _group = group;
    if (_group) {
        // Add and Remove exist only on AudioGroup. Another IAudioGroup still contributes its
        // layer, but it does not list the stream through this path.
        if (auto* concrete = dynamic_cast<AudioGroup*>(_group)) concrete->Add(this);
        IAudioSettingsLayer& layer = _group->Settings();
        layer.OnMute().Subscribe(this, &AudioStream::OnMute);
        layer.OnPause().Subscribe(this, &AudioStream::OnPause);
        layer.OnVolumeChanged().Subscribe(this, &AudioStream::OnVolumeChanged);
    }
}

void AudioStream::ForgetGroup(const IAudioGroup* group) {
    // A stream that has since moved to another group keeps its link. Nothing is unsubscribed here,
    // because the layer goes away together with its group.
    if (_group == group) _group = nullptr;
}

// Can be called repeatedly: the flag and the remembered master keep each layer from being attached
// twice, which would run every handler twice per change. The group's layer is not handled here but
// in SetGroup.
void AudioStream::SubscribeSettings() {
    auto attach = [this](IAudioSettingsLayer& layer) {
        layer.OnMute().Subscribe(this, &AudioStream::OnMute);
        layer.OnPause().Subscribe(this, &AudioStream::OnPause);
        layer.OnVolumeChanged().Subscribe(this, &AudioStream::OnVolumeChanged);
    };
    if (!_ownSubscribed) {
        attach(_settings);
        _ownSubscribed = true;
    }
    // The master may appear after the stream was reset, so a later call, such as the one in
    // Builder::Play, picks it up.
    AudioSettingsManager* master = AudioSettingsManager::InstanceComponent();
    if (master && !_masterSubscribed.Is(master)) {
        attach(master->Settings());
        _masterSubscribed = master;
    }
}

void AudioStream::UnsubscribeSettings() {
    auto detach = [this](IAudioSettingsLayer& layer) {
        layer.OnMute().Unsubscribe(this, &AudioStream::OnMute);
        layer.OnPause().Unsubscribe(this, &AudioStream::OnPause);
        layer.OnVolumeChanged().Unsubscribe(this, &AudioStream::OnVolumeChanged);
    };
    if (_ownSubscribed) {
        detach(_settings);
        _ownSubscribed = false;
    }
    // Detaches from the master that was actually subscribed to, which need not be the current
    // Instance. If it is gone, there is no layer left to detach from.
    if (AudioSettingsManager* master = _masterSubscribed.Get()) detach(master->Settings());
    _masterSubscribed.Reset();
}

// ---- combination -------------------------------------------------------------------------------------

const IAudioSettingsLayer* AudioStream::GroupLayerFor(OverrideSettingsFlag bit) const {
    // Null means that the group has no say in this aspect. With flags Volume | Pause (1 | 4 = 5),
    // the Mute bit gives 5 & 2 = 0, so the group's mute still counts while its volume and pause
    // are ignored.
    if (!_group || HasOverride(_overrideGroupFlags, bit)) return nullptr;
    return &_group->Settings();
}

const IAudioSettingsLayer* AudioStream::MasterLayer() const {
    IAudioSettingsManager* master = AudioSettingsManager::Instance();
    return master ? &master->Settings() : nullptr;
}

// Multiplies the layers, and a missing one counts as 1. Own 0.5, master 0.8 and group 0.5 give
// 0.2; with the Volume override the group drops out and the result is 0.4. The master cannot be
// overridden, and the product is not clamped.
float AudioStream::CombinedVolume() const {
    float volume = _settings.Volume();
    if (const IAudioSettingsLayer* m = MasterLayer()) volume *= m->Volume();
    if (const IAudioSettingsLayer* g = GroupLayerFor(OverrideSettingsFlag::Volume)) volume *= g->Volume();
    return volume;
}

// Any muted layer mutes the sound, so unmuting the stream alone does not help while its group or
// the master is muted.
bool AudioStream::CombinedMute() const {
    bool mute = _settings.Mute();
    if (const IAudioSettingsLayer* m = MasterLayer()) mute = mute || m->Mute();
    if (const IAudioSettingsLayer* g = GroupLayerFor(OverrideSettingsFlag::Mute)) mute = mute || g->Mute();
    return mute;
}

// Pause combines like mute: the stream runs again only when no counted layer is paused.
bool AudioStream::CombinedPause() const {
    bool pause = _settings.Pause();
    if (const IAudioSettingsLayer* m = MasterLayer()) pause = pause || m->Pause();
    if (const IAudioSettingsLayer* g = GroupLayerFor(OverrideSettingsFlag::Pause))
        pause = pause || g->Pause();
    return pause;
}

void AudioStream::ApplyPause(bool pause) {
    // Recorded even without a source, since Update reads it to tell a paused sound from a finished
    // one.
    _pause = pause;
    Platform::AudioSource* source = _source.Get();
    if (!source) return;
    if (pause)
        source->Pause();
    else
        source->UnPause();
}

// Brings the source in line with all layers at once. It is needed after changes that raise no
// layer event, such as a new group or new override flags.
void AudioStream::InternalUpdate() {
    const float volume = CombinedVolume();
    const bool mute = CombinedMute();
    const bool pause = CombinedPause();
    if (Platform::AudioSource* source = _source.Get()) {
        source->SetVolume(volume);
        source->SetMute(mute);
    }
    ApplyPause(pause);
}

void AudioStream::OnVolumeChanged(float /*volume*/) {
    // The value carried belongs to one layer only. If the group goes to 0.5 while the stream's own
    // volume is 0.4 and the master's is 1, the source must get 0.2, not 0.5.
    if (Platform::AudioSource* source = _source.Get()) source->SetVolume(CombinedVolume());
}

void AudioStream::OnMute(bool /*mute*/) {
    if (Platform::AudioSource* source = _source.Get()) source->SetMute(CombinedMute());
}

void AudioStream::OnPause(bool /*pause*/) {
    ApplyPause(CombinedPause());
}

// ---- playing and completion --------------------------------------------------------------------------

void AudioStream::Play() {
    if (Platform::AudioSource* source = _source.Get()) source->Play();
}

void AudioStream::Stop() {
    if (Platform::AudioSource* source = _source.Get()) source->Stop();
    // Completes at once instead of waiting for Update, which would hold back a paused stream. The
    // list is then empty, so the next Update does not report the same end again.
    InvokeComplete();
}

void AudioStream::SetOnComplete(Callback callback) {
    // Callbacks add up and run once, in the order they were added; empty ones are skipped when the
    // sound completes.
    _onComplete.push_back(std::move(callback));
}

void AudioStream::InvokeComplete() {
    // Update comes here on every frame in which the stream is idle, so an empty list must cost
    // nothing.
    if (_onComplete.empty()) return;
    // Taken out before the calls: the first one may hand this stream to a new owner, whose callbacks
    // then belong to its next sound and must survive this pass.
    std::vector<Callback> callbacks;
    callbacks.swap(_onComplete);
    for (const Callback& callback : callbacks)
        if (callback) callback();
}

void AudioStream::Reset() {
    // Detached first, so that resetting the own layer below does not call the handlers while the
    // stream is half reset.
    UnsubscribeSettings();
    SetGroup(nullptr);
    _pause = false;
    _id.reset();
    _settings.Reset();
    // Dropped without being called: a reset is not a completion.
    _onComplete.clear();
    if (Platform::AudioSource* source = _source.Get()) {
        source->SetLoop(false);
        source->SetClip(nullptr);
        source->SetPan(0);
        source->SetHeldShare(0);
    }
    // Written directly, not through SetOverrideGroupFlags, as the single InternalUpdate at the end
    // applies everything.
    _overrideGroupFlags = OverrideSettingsFlag::None;
    SubscribeSettings();
    InternalUpdate();
}

void AudioStream::Update() {
    const Platform::AudioSource* source = _source.Get();
    // Completion is found by polling. A paused source may also report that it is not playing,
    // hence the `_pause` test; a missing source counts as finished, so waiting callbacks still
    // run.
    if (!_pause && !(source && source->IsPlaying())) InvokeComplete();
}

void AudioStream::OnDisable() {
    // A stream disabled in the middle of a sound loses its waiting callbacks and leaves its group.
    Reset();
}

void AudioStream::OnDestroy() {
    // Needed even after OnDisable, because Reset ends by subscribing again and the master can
    // outlive this stream.
    UnsubscribeSettings();
    // A stream destroyed while inactive may still be listed; a group must never list a dead stream.
    SetGroup(nullptr);
}

// ---- builder -----------------------------------------------------------------------------------------

AudioStream::Builder::Builder(Platform::AudioSource* source) : _stream(CreateFromSource(source)) {}

// Null is accepted and gives an empty builder, whose setters do nothing and whose Play returns
// null.
AudioStream::Builder::Builder(IAudioStream* stream) {
    auto* concrete = dynamic_cast<AudioStream*>(stream);
    PLATFORM_ASSERT(!stream || concrete, "a builder works on an AudioStream");
    _stream = concrete;
    if (concrete) concrete->Reset();
}

AudioStream::Builder& AudioStream::Builder::operator=(Builder&& other) noexcept {
    // Self-assignment must not dispose of the stream it is meant to keep. Otherwise the stream
    // held so far is given up first, and `other` is left empty so that its destructor returns
    // nothing.
    if (this != &other) {
        Dispose();
        _stream = std::exchange(other._stream, {});
    }
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetClip(std::shared_ptr<Platform::AudioClip> clip) {
    if (AudioStream* s = _stream.Get()) s->SetClip(std::move(clip));
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetGroup(IAudioGroup* group) {
    if (AudioStream* s = _stream.Get()) s->SetGroup(group);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetID(std::string id) {
    if (AudioStream* s = _stream.Get()) s->SetID(std::move(id));
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetLoop(bool loop) {
    if (AudioStream* s = _stream.Get()) s->SetLoop(loop);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetVolume(float volume) {
    // Goes through the layer, so while the stream is subscribed the change event updates the
    // source immediately.
    if (AudioStream* s = _stream.Get()) s->_settings.SetVolume(volume);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetMute(bool mute) {
    if (AudioStream* s = _stream.Get()) s->_settings.SetMute(mute);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetPause(bool pause) {
    if (AudioStream* s = _stream.Get()) s->_settings.SetPause(pause);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetOverrideGroupFlags(OverrideSettingsFlag flags) {
    if (AudioStream* s = _stream.Get()) s->SetOverrideGroupFlags(flags);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetOnComplete(Callback callback) {
    // On a pooled stream, the callback that returns it to the pool was added first. One added here
    // therefore runs after the return and should not rely on the stream's state.
    if (AudioStream* s = _stream.Get()) s->SetOnComplete(std::move(callback));
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetPan(float pan) {
    // Pan is not part of any layer, so InternalUpdate never rewrites it.
    if (AudioStream* s = _stream.Get())
        if (Platform::AudioSource* source = s->Source()) source->SetPan(pan);
    return *this;
}
AudioStream::Builder& AudioStream::Builder::SetHeldShare(float share) {
    if (AudioStream* s = _stream.Get())
        if (Platform::AudioSource* source = s->Source()) source->SetHeldShare(share);
    return *this;
}

IAudioStream* AudioStream::Builder::Play() {
    AudioStream* s = _stream.Get();
    // Ownership ends here; otherwise the builder's destructor would return the playing stream to
    // its pool.
    _stream.Reset();
    if (!s) return nullptr;
    if (!s->_group) {
        if (IAudioGroupManager* groups = AudioGroupManager::Instance())
            s->SetGroup(groups->DefaultGroup());
        else
            Platform::Log::Error("AudioStream: no AudioGroupManager for the default group");
    }
    s->SubscribeSettings();
    s->Play();
    // Comes after Play, so that a combined pause is applied to a source that has already been
    // started. It also brings in the layer of a group joined just above.
    s->InternalUpdate();
    return s;
}

void AudioStream::Builder::Dispose() {
    AudioStream* s = _stream.Get();
    // Emptied before Return, so a second Dispose does nothing. A stream whose node has no
    // IPoolable simply stays on its node.
    _stream.Reset();
    if (!s) return;
    if (auto* poolable = s->GetNode().GetComponent<IPoolable>()) poolable->Return();
}

}  // namespace Tessel
